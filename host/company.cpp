#include "host/company.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "crvdata/SYSTEMS2.h"
#include "crvdata/USERFILE.h"
#include "platform/crvdata/company_open.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/services/ini_class.h"
#include "platform/runtime/data/errors.h"

namespace host {
namespace fs = std::filesystem;

namespace {

// The user's configuration folder: $XDG_CONFIG_HOME, else ~/.config, else (no home at all) a
// folder of the user's own in the temporary folder, as the secret store's.
fs::path configFolder()
{
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config && fs::path(config).is_absolute())
        return config;
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".config";
    std::error_code ec;
    return fs::temp_directory_path(ec) / ("corvana-" + std::to_string(::getuid()));
}

// FNV-1a: the same name for the same folder in every build and run.
uint64_t folderHash(const std::string& text)
{
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

} // namespace

fs::path stationFolderName(const std::string& folder)
{
    std::error_code ec;
    fs::path dir = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    if (ec) dir = fs::absolute(folder, ec).lexically_normal();
    std::string base = dir.filename().string();
    if (base.empty()) base = "company";
    for (char& c : base)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') c = '_';
    if (base[0] == '.') base[0] = '_';
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(folderHash(dir.string())));
    return base.substr(0, 40) + "-" + hash;
}

bool isNewCompanyFolder(const std::string& folder)
{
    std::error_code ec;
    return !fs::exists(fs::symlink_status(folder, ec));
}

std::string openDataFolder(const std::string& folder, bool& made)
{
    made = false;
    // The station's settings of each company in a folder of their own, so that a choice made
    // in one company (a statement format, a layout) never opens the next company on it.
    const fs::path settings = configFolder() / "corvana" / "companies" / stationFolderName(folder);
    std::error_code ec;
    fs::create_directories(settings, ec);
    if (ec) return "the settings folder " + settings.string() + ": " + ec.message();
    // Private, and this user's own: a folder someone else made for it is not used.
    for (const fs::path& p : {settings.parent_path().parent_path(), settings}) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || st.st_uid != ::getuid() || !S_ISDIR(st.st_mode))
            return "the settings folder " + p.string() + " is not a folder of this user's own";
        fs::permissions(p, fs::perms::owner_all, fs::perm_options::replace, ec);
        if (ec) return "the settings folder " + p.string() + ": " + ec.message();
    }
    const bool fresh = isNewCompanyFolder(folder);
    std::string why = crvdata::openCompanyFolder(folder, settings.string());
    made = fresh && why.empty();
    return why;
}

std::string addFirstUser(const std::string& user)
{
    using namespace crvdata;
    if (user.empty() || user.size() > USERID.size())
        return "a user id has 1 to " + std::to_string(USERID.size()) + " characters: " + user;
    if (USERFILE.open()) return "cannot open the company's users: " + crv::data::errorWithCode();
    USERFILE.clear();
    // Every right the user record holds is a byte flag, 1 granted; new rights come with the schema.
    const crv::data::FileDesc& d = USERFILE.desc();
    for (uint16_t i = 0; i < d.fieldCount; ++i)
        if (d.fields[i].kind == crv::Kind::Byte)
            std::memset(static_cast<char*>(USERFILE.record()) + d.fields[i].offset, 1, d.fields[i].size * d.fields[i].dim);
    USR.RecordID = 1;
    USR.UserID = user;
    const int e = USERFILE.add();
    const std::string why = e ? crv::data::errorWithCode() : std::string();
    USERFILE.close();
    if (e) return "cannot add the company's first user " + user + ": " + why;
    return {};
}

std::string soleUser()
{
    using namespace crvdata;
    if (USERFILE.open()) return {};
    std::string only;
    int users = 0;
    USERFILE.set(USERFILE.KeyUserID);
    while (users < 2 && USERFILE.next() == 0)
        if (++users == 1) only = std::string(USR.UserID.clip());
    USERFILE.close();
    return users == 1 ? only : std::string();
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

std::string companyLogo()
{
    if (crvdata::SYSTEMS2.open()) return {};
    crvdata::SYSTEMS2.set();
    std::string logo;
    if (crvdata::SYSTEMS2.next() == 0) logo = std::string(crvdata::SYS2.LogoFile.clip());
    crvdata::SYSTEMS2.close();
    return logo;
}

bool overviewAtStartup()
{
    crv::IniClass ini;
    ini.init(std::filesystem::path(std::string(crvdata::INIPATH.clip())) / "CNSetup.ini");
    return ini.fetch("Wexmoor Corvana", "OverviewOnStartup", "1") == "1";
}

} // namespace host
