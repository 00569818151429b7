#pragma once
// The company the program works on: its data folder, made into an empty company when the folder is new.
#include <filesystem>
#include <string>

namespace host {

// Opens folder as the company for every thread (crvdata::openCompanyFolder), with this
// station's settings of that company ("CNSetup.ini", "Corvana.ini" ...) in a private folder of
// their own: $XDG_CONFIG_HOME/corvana/companies/<stationFolderName>. An empty text, or the
// reason it could not.
std::string openDataFolder(const std::string& folder);
// The name of a company's settings folder: the data folder's name and a hash of its full path.
std::filesystem::path stationFolderName(const std::string& folder);
// Signs on as one of the company's users: "" or why not (no such user, a file error).
std::string signOn(const std::string& user);

// The main window's title: the open company's name, "Corvana" when it has none.
std::string companyTitle();
// The logo the company shows in its title bar (its second settings record); blank for none.
std::string companyLogo();

} // namespace host
