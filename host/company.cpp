#include "host/company.h"

#include <filesystem>

#include "crvdata/SYSTEMS2.h"
#include "crvdata/USERFILE.h"
#include "platform/crvdata/company_open.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/errors.h"

namespace host {

std::string openDataFolder(const std::string& folder)
{
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    if (ec) return "the current folder: " + ec.message();
    return crvdata::openCompanyFolder(folder, here.string()); // the station's settings live where the program runs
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
