#include "crvm2/overview/activity/cash/recent_rows.h"

#include "crvm2/frame/pay_rights.h"

#include "crvdata/ARCUST.h"
#include "crvdata/ARRCPT.h"
#include "crvdata/EQLOG.h"
#include "crvdata/PRTRANS.h"
#include "platform/crvdata/globals/globals.h"

namespace crvm2::cash {

using namespace crvdata;

std::string receiptPayer()
{
    return ARR.CustomerID == 0 ? ARR.MiscSource.str() : ARC.CustomerName.str();
}

PayRights payRights()
{
    const crvm2::PayRights rights = crvm2::readPayRights();
    return {uint8_t(rights.pay ? 1 : 0), uint8_t(rights.executive ? 1 : 0)};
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
    if (EQL.DetailType == "G/L Account" || EQL.DetailType == "G/L")
        d = "Account " + std::string(EQL.GLAccount.view());
    else if (EQL.DetailType == "Job")
        d = "Job " + EQL.JobID.str() + " " + std::string(EQL.CostCode.view());
    else if (EQL.DetailType == "Equipment")
        d = "Equipment " + EQL.ChargedEquipmentID.str() + " " + std::string(EQL.Category.view());
    else if (EQL.DetailType == "Maintenance")
        d = "Maintenance Category " + std::string(EQL.Category.view());
    return d; // the list's text of 40 cuts it
}

} // namespace crvm2::cash
