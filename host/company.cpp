#include "host/company.h"

#include <filesystem>

#include "crvdata/USERFILE.h"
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
    // Only a folder that does not exist yet becomes a new company: an existing one without a
    // company would otherwise open as a company whose figures are all zero.
    const bool fresh = !fs::exists(fs::symlink_status(dir, ec));
    if (!fresh && !fs::is_directory(dir, ec)) return dir.string() + " is not a folder";
    if (!fresh && !fs::exists(fs::symlink_status(dir / "company.db", ec)))
        return dir.string() + " holds no company (no company.db); name a folder that does not exist yet to make a new company";
    fs::path ini = fs::current_path(ec);
    // The globals are fixed-width: a longer path would point somewhere else.
    if (dir.string().size() > crvdata::DATAPATH.size()) return "the data folder's path is longer than 250 characters";
    if (ini.string().size() > crvdata::INIPATH.size()) return "the current folder's path is longer than 250 characters";

    crvdata::registerAllFiles(); // a new folder gains every table, an old one the missing ones
    if (fresh ? crv::data::createCompany(dir.string()) : crv::data::openCompany(dir.string()))
        return std::string(fresh ? "cannot make a company in " : "cannot open the company in ") + dir.string() + ": " +
               crv::data::errorWithCode();
    crvdata::DATAPATH = dir.string();
    crvdata::INIPATH = ini.string(); // the station's settings live where the program runs
    if (crvdata::loadCompanyGlobals())
        return "cannot read the company settings in " + dir.string() + ": " + crv::data::errorWithCode();
    return {};
}

std::string signOn(const std::string& user)
{
    if (user.size() > crvdata::USERID.size()) return "no user " + user + " in this company";
    if (crvdata::USERFILE.open()) return "cannot read the company's users: " + crv::data::errorWithCode();
    crvdata::USERFILE.clear();
    crvdata::USR.UserID = user;
    const bool found = crvdata::USERFILE.fetch(crvdata::USERFILE.KeyUserID) == 0;
    crvdata::USERFILE.close();
    if (!found) return "no user " + user + " in this company";
    crvdata::USERID = user;
    return {};
}

std::string companyTitle()
{
    std::string name(crvdata::COMPANYNAME.clip());
    return name.empty() ? "Corvana" : name;
}

} // namespace host
