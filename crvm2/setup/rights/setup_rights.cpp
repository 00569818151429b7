#include "crvm2/setup/rights/setup_rights.h"

#include "crvdata/USERFILE.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::setup {

using namespace crvdata;

bool hasSetupRight(SetupRight right)
{
    if (USERFILE.open() != 0)
        return false;
    const USERFILE_Record saved = USR;
    USERFILE.clear();
    USR.UserID = USERID;
    const bool found = !USERID.blank() && USERFILE.fetch(USERFILE.KeyUserID) == 0;
    const uint8_t granted = right == SetupRight::Setup ? USR.SETUPACCESS : USR.PAYROLLSETUPACCESS;
    USR = saved;
    USERFILE.close();
    return found && granted != 0;
}

bool checkSetupRight(SetupRight right, const std::string& windowTitle)
{
    if (hasSetupRight(right))
        return true;
    crv::message("You do not have the right to open " + windowTitle + ".|Ask the administrator to grant " +
                     (right == SetupRight::Setup ? "setup access." : "payroll setup access."),
                 "Access Denied", crv::Icon::Exclamation);
    return false;
}

} // namespace crvm2::setup
