#pragma once
// The company the program works on: its data folder, made into an empty company when the folder is new.
#include <filesystem>
#include <string>

namespace host {

// Opens folder as the company for every thread (crvdata::openCompanyFolder), with this
// station's settings of that company ("CNSetup.ini", "Corvana.ini" ...) in a private folder of
// their own: $XDG_CONFIG_HOME/corvana/companies/<stationFolderName>. An empty text, or the
// reason it could not. made: whether the folder was new and is now an empty company.
std::string openDataFolder(const std::string& folder, bool& made);
// The name of a company's settings folder: the data folder's name and a hash of its full path.
std::filesystem::path stationFolderName(const std::string& folder);
// Whether folder is one the program would make into a new company (it does not exist yet).
bool isNewCompanyFolder(const std::string& folder);
// A company just made has nobody who may set it up: its maker becomes its first user, with
// every right. "" or why not.
std::string addFirstUser(const std::string& user);
// The user a new company's maker becomes when the command line names none.
inline constexpr const char* kFirstUser = "ADM";
// Signs on as one of the company's users: "" or why not (no such user, a file error).
std::string signOn(const std::string& user);
// With no user named, a company of one user signs on as that user: "" when the company has
// none or several, so nobody is signed on.
std::string soleUser();

// The main window's title: the open company's name, "Corvana" when it has none.
std::string companyTitle();
// Whether this station asks for the company overview when the program starts (the overview's
// "Open Company Overview Window at Startup"; ticked until the station unticks it).
bool overviewAtStartup();
// The logo the company shows in its title bar (its second settings record); blank for none.
std::string companyLogo();

} // namespace host
