#include "host/company.h"

#include <cstring>
#include <filesystem>

#include "crvdata/SYSTEMS2.h"
#include "crvdata/USERFILE.h"
#include "platform/crvdata/company_open.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/errors.h"

namespace host {

bool isNewCompanyFolder(const std::string& folder)
{
    std::error_code ec;
    return !std::filesystem::exists(std::filesystem::symlink_status(folder, ec));
}

std::string openDataFolder(const std::string& folder, bool& made)
{
    made = false;
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    if (ec) return "the current folder: " + ec.message();
    const bool fresh = isNewCompanyFolder(folder);
    std::string why = crvdata::openCompanyFolder(folder, here.string()); // the station's settings live where the program runs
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

} // namespace host
