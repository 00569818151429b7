#include "crvm2/maintenance/postinglog/ach_rights.h"

#include "crvdata/USERFILE.h"
#include "crvm2/frame/pay_rights.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::postinglog {

using namespace crvdata;

bool mayReadAchLines()
{
    if (readPayRights().pay)
        return true;
    crv::message("User access level is insufficient for viewing employee payment information.", "Access Denied",
                 crv::Icon::Exclamation);
    return false;
}

bool mayChangeAchLines()
{
    if (!readPayRights().pay || USERFILE.open() != 0)
        return false;
    const USERFILE_Record saved = USR;
    USERFILE.clear();
    USR.UserID = USERID;
    const bool granted = USERFILE.fetch(USERFILE.KeyUserID) == 0 && USR.PAYROLLSETUPACCESS != 0;
    USR = saved;
    USERFILE.close();
    return granted;
}

} // namespace crvm2::postinglog
