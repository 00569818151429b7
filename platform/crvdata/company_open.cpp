#include "platform/crvdata/company_open.h"

#include <filesystem>

#include "crvdata/catalog.h"
#include "platform/crvdata/earlier_forms.h"
#include "platform/crvdata/globals/company_globals.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/company.h"
#include "platform/runtime/data/errors.h"

namespace crvdata {
namespace fs = std::filesystem;

std::string openCompanyFolder(const std::string& folder, const std::string& iniFolder)
{
    std::error_code ec;
    const fs::path dir = fs::absolute(folder, ec);
    if (ec)
        return "the data folder " + folder + ": " + ec.message();
    const fs::path ini = fs::absolute(iniFolder, ec);
    if (ec)
        return "the settings folder " + iniFolder + ": " + ec.message();
    // Only a folder that does not exist yet becomes a new company: an existing one without a
    // company would otherwise open as a company whose figures are all zero.
    const bool fresh = !fs::exists(fs::symlink_status(dir, ec));
    if (!fresh && !fs::is_directory(dir, ec))
        return dir.string() + " is not a folder";
    if (!fresh && !fs::exists(fs::symlink_status(dir / "company.db", ec)))
        return dir.string() +
               " holds no company (no company.db); name a folder that does not exist yet to make a new company";
    // The globals are fixed-width: a longer path would point somewhere else.
    if (dir.string().size() > DATAPATH.size())
        return "the data folder's path is longer than 250 characters";
    if (ini.string().size() > INIPATH.size())
        return "the settings folder's path is longer than 250 characters";

    registerAllFiles(); // a new folder gains every table, an old one the missing ones
    registerEarlierForms();
    if (fresh ? crv::data::createCompany(dir.string()) : crv::data::openCompany(dir.string()))
        return std::string(fresh ? "cannot make a company in " : "cannot open the company in ") + dir.string() +
               ": " + crv::data::errorWithCode();
    DATAPATH = dir.string();
    INIPATH = ini.string();
    if (loadCompanyGlobals())
        return "cannot read the company settings in " + dir.string() + ": " + crv::data::errorWithCode();
    return {};
}

} // namespace crvdata
