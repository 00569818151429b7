#pragma once
// Opening a company data folder, the one way the program and its tests do it.
#include <string>

namespace crvdata {

// Opens folder as the company for every thread, made into an empty company when the folder
// does not exist yet; sets DATAPATH to it and INIPATH to iniFolder (this station's settings),
// and loads the company's settings into their mirrors. An empty text, or the reason it could
// not; a folder that cannot be opened leaves the open company, DATAPATH and INIPATH as they were.
std::string openCompanyFolder(const std::string& folder, const std::string& iniFolder);

} // namespace crvdata
