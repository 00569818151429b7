#include "crvm2/frame/pay_rights.h"

#include "crvdata/USERFILE.h"
#include "platform/crvdata/globals/globals.h"

namespace crvm2 {

PayRights readPayRights()
{
    using namespace crvdata;
    PayRights r;
    if (USERFILE.open() != 0)
        return r;
    const USERFILE_Record saved = USR;
    USERFILE.clear();
    USR.UserID = USERID;
    if (USERFILE.fetch(USERFILE.KeyUserID) == 0) {
        r.pay = USR.PRAmounts == 1;
        r.executive = USR.PRExecutive == 1;
    }
    USR = saved;
    USERFILE.close();
    return r;
}

} // namespace crvm2
