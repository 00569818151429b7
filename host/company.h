#pragma once
// The company the program works on: its data folder, made into an empty company when the folder is new.
#include <string>

namespace host {

// Opens folder as the company for every thread (crvdata::openCompanyFolder), with this
// station's settings in the folder the program runs from. An empty text, or the reason it could not.
std::string openDataFolder(const std::string& folder);
// Signs on as one of the company's users: "" or why not (no such user, a file error).
std::string signOn(const std::string& user);

// The main window's title: the open company's name, "Corvana" when it has none.
std::string companyTitle();
// The logo the company shows in its title bar (its second settings record); blank for none.
std::string companyLogo();

} // namespace host
