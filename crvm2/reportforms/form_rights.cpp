#include "crvm2/reportforms/form_rights.h"

#include "crvm2/frame/module_files.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::reportforms {

using namespace crvdata;

FormRights readFormRights()
{
    FormRights r;
    crv::FileManager* users = moduleFile("USERFILE");
    if (!users || users->open() != 0)
        return r;
    const USERFILE_Record saved = USR;
    USERFILE.clear();
    USR.UserID = USERID;
    r.found = users->tryFetch(USERFILE.KeyUserID) == 0;
    if (r.found)
        r.user = USR;
    USR = saved;
    users->close();
    return r;
}

std::string wageRefusal(const USERFILE_Record& user)
{
    std::string who = crv::clip(user.FirstName.str());
    const std::string last = crv::clip(user.LastName.str());
    who += (who.empty() || last.empty() ? "" : " ") + last;
    if (who.empty())
        who = crv::clip(user.UserID.str());
    if (who.empty())
        who = "This user";
    return who + " does not have access to view employee wage rates.  The selected report could potentially contain "
                 "such information, so this report cannot be run by this user.";
}

bool passesWageCheck(const FormRights& rights, const ReportType* type)
{
    if (!type || !type->wage || rights.wages())
        return true;
    FormRights named = rights;
    if (!rights.found)
        named.user.UserID = USERID;
    crv::message(wageRefusal(named.user), "Insufficient Access Level.", crv::Icon::Information);
    return false;
}

bool passesTypeAccess(const FormRights& rights, const ReportType* type)
{
    if (rights.found && mayUseType(type, rights.user))
        return true;
    crv::message("This user does not have access to the selected report type.", "Insufficient Access Level",
                 crv::Icon::Exclamation);
    return false;
}

} // namespace crvm2::reportforms
