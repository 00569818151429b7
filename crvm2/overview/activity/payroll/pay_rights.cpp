#include "crvm2/overview/activity/payroll/pay_rights.h"

#include "crvdata/USERFILE.h"
#include "platform/crvdata/globals/globals.h"

namespace crvm2::payroll {

PayRights readPayRights()
{
    using namespace crvdata;
    PayRights r;
    if (USERFILE.open() != 0)
        return r;
    USERFILE.clear();
    USR.UserID = USERID;
    if (USERFILE.fetch(USERFILE.KeyUserID) == 0) {
        r.pay = USR.PRAmounts == 1;
        r.executive = USR.PRExecutive == 1;
    }
    USERFILE.close();
    return r;
}

} // namespace crvm2::payroll
