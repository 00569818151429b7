#include "host/company.h"

#include <filesystem>

#include "crvdata/catalog.h"
#include "platform/crvdata/globals/company_globals.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/company.h"
#include "platform/runtime/data/errors.h"

namespace host {
namespace fs = std::filesystem;

std::string openDataFolder(const std::string& folder)
{
    std::error_code ec;
    fs::path dir = fs::absolute(folder, ec);
    if (ec) return "the data folder " + folder + ": " + ec.message();
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) return dir.string() + " is not a folder";
    fs::create_directories(dir, ec);
    if (ec) return "cannot make the data folder " + dir.string() + ": " + ec.message();
    fs::path ini = fs::current_path(ec);
    // The globals are fixed-width: a longer path would point somewhere else.
    if (dir.string().size() > crvdata::DATAPATH.size()) return "the data folder's path is longer than 250 characters";
    if (ini.string().size() > crvdata::INIPATH.size()) return "the current folder's path is longer than 250 characters";

    crvdata::registerAllFiles(); // a new folder gains every table, an old one the missing ones
    if (int err = crv::data::openCompany(dir.string()))
        return "cannot open the company in " + dir.string() + ": " + crv::data::error() + " (" + std::to_string(err) + ")";
    crvdata::DATAPATH = dir.string();
    crvdata::INIPATH = ini.string(); // the station's settings live where the program runs
    if (int err = crvdata::loadCompanyGlobals())
        return "cannot read the company settings in " + dir.string() + ": " + crv::data::error() + " (" + std::to_string(err) + ")";
    return {};
}

std::string companyTitle()
{
    std::string name(crvdata::COMPANYNAME.clip());
    return name.empty() ? "Corvana" : name;
}

} // namespace host
