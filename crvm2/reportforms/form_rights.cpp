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

bool passesWageCheck(const FormRights& rights, const ReportType* type)
{
    if (!type || !type->wage || rights.wages())
        return true;
    crv::message(crv::clip(rights.user.FirstName.str()) + " " + crv::clip(rights.user.LastName.str()) +
                     " does not have access to view employee wage rates.  The selected report " +
                     "could potentially contain such information, so this report cannot be run by this user.",
                 "Insufficient Access Level.", crv::Icon::Information);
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
