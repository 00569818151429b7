#include "crvm2/projectdocs/user_names.h"

#include "crvdata/USERFILE.h"
#include "crvm2/projectdocs/project_files.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/layout.h"

namespace crvm2::projectdocs {

using namespace crvdata;

namespace {
// The name fields are looked up by name: the user record may not carry them.
std::string field(const char* name)
{
    const int f = crv::data::findField(USERFILE.desc(), name);
    return f < 0 ? std::string() : std::string(crv::clipView(crv::data::fieldRef(USERFILE.desc(), USERFILE.record(), uint16_t(f)).text()));
}
std::string fullName() { return field("FirstName") + " " + field("LastName"); }
} // namespace

std::string signedOnUserName()
{
    if (userfileFiles().open() != 0)
        return {};
    USERFILE.clear();
    USR.UserID = USERID;
    const bool found = userfileFiles().tryFetch(USERFILE.KeyUserID) == 0;
    std::string name = found ? fullName() : std::string();
    userfileFiles().close();
    return crv::clipView(name) == "" ? std::string() : name;
}

void eachUserName(const std::function<void(const std::string&)>& f)
{
    if (userfileFiles().open() != 0)
        return;
    USERFILE.set();
    while (USERFILE.next() == 0)
        f(fullName());
    userfileFiles().close();
}

} // namespace crvm2::projectdocs
