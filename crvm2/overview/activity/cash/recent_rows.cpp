#include "crvm2/overview/activity/cash/recent_rows.h"

#include "crvdata/ARCUST.h"
#include "crvdata/ARRCPT.h"
#include "crvdata/EQLOG.h"
#include "crvdata/PRTRANS.h"
#include "crvdata/USERFILE.h"
#include "platform/crvdata/globals/globals.h"

namespace crvm2::cash {

using namespace crvdata;

std::string receiptPayer()
{
    return ARR.CustomerID == 0 ? ARR.MiscSource.str() : ARC.CustomerName.str();
}

PayRights payRights()
{
    PayRights r;
    if (USERFILE.open() != 0)
        return r;
    USERFILE.clear();
    USR.UserID = USERID;
    if (USERFILE.fetch(USERFILE.KeyUserID) == 0) {
        r.amounts = USR.PRAmounts == 1;
        r.executive = USR.PRExecutive == 1;
    }
    USERFILE.close();
    return r;
}

PayrollFigures payrollFigures(const PayRights& rights)
{
    PayrollFigures f;
    f.hours.setRaw(PRTR.RegHours.raw() + PRTR.OvtHours.raw() + PRTR.PremiumHours.raw());
    if (rights.amounts) {
        f.earnings.setRaw(PRTR.RegEarnings.raw() + PRTR.OvtEarnings.raw() + PRTR.PremiumEarnings.raw());
        f.netPay = PRTR.NetPay;
    }
    return f;
}

std::string equipmentLogDistribution()
{
    std::string d;
    if (EQL.DetailType == "G/L Account")
        d = "Account " + std::string(EQL.GLAccount.view());
    else if (EQL.DetailType == "Job")
        d = "Job " + EQL.JobID.str() + " " + std::string(EQL.CostCode.view());
    else if (EQL.DetailType == "Equipment")
        // The entry's layout keeps no id of the equipment charged: only its category shows.
        d = "Equipment  " + std::string(EQL.Category.view());
    else if (EQL.DetailType == "Maintenance")
        d = "Maintenance Category " + std::string(EQL.Category.view());
    return d; // the list's text of 40 cuts it
}

} // namespace crvm2::cash
