#include "crvm2/overview/ledgers/ap_open.h"

#include <algorithm>
#include <cstdlib>

#include "crvdata/APINV.h"
#include "crvdata/APLIMITS.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/file.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvap/crvap.h"

namespace crvm2::ledgers {

using namespace crvdata;

Money apAmountDue()
{
    Money m;
    m.setRaw(API.ApprovedAmount.raw() - API.Retention.raw() - API.Payments.raw() - API.DiscountTaken.raw());
    return m;
}

Money apRetentionOpen()
{
    Money m;
    m.setRaw(API.Retention.raw() - API.RetentionBillingsApplied.raw());
    return m;
}

int apBucket(crv::Date due, crv::Date today)
{
    const int32_t d = due, t = today;
    if (d >= t)
        return 0;
    return d >= t - 30 ? 1 : d >= t - 60 ? 2 : d >= t - 90 ? 3 : d >= t - 120 ? 4 : 5;
}

VendorAging vendorAging(uint32_t vendorId, crv::Date today)
{
    VendorAging a;
    APINV.clear();
    API.VendorID = vendorId;
    APINV.set(APINV.KeyVendorID, APINV.KeyVendorID);
    while (APINV.next() == 0 && API.VendorID == vendorId) {
        if (API.ApprovedAmount == API.Payments)
            continue;
        const Money due = apAmountDue();
        add(a.total, due);
        // Only what is not yet due is current here: an invoice due today is in 1-30 days.
        const int b = API.DueDate > today ? 0 : std::max(apBucket(API.DueDate, today), 1);
        add(b == 0 ? a.current : a.aging[size_t(b - 1)], due);
    }
    return a;
}

namespace {

void fileError(const std::string& operation) { crv::message(crv::data::error() + " " + operation, "", crv::Icon::None); }

} // namespace

void printApAging(const std::string& question, const std::function<void()>& fill)
{
    if (APLIMITS.open() != 0) {
        fileError("Opening APLimits");
        return;
    }
    const int32_t kept = APL.LimitID;
    const int choice =
        crv::message(question, "Select a Printing Procedure", crv::Icon::Printer, "&Print Now|&View Limits|&Cancel");
    if (choice == 1) {
        APLIMITS.clear();
        if (APLIMITS.primeAutoInc() != 0) {
            fileError("Autoincrementing APLimits");
        } else {
            APL.Report = "Posted Invoice Analysis";
            APL.ReportTitle = "Accounts Payable Overview";
            APL.UserID = USERID.view();
            APL.PayStatusOpen = 1;
            APL.PayStatusReady = 1;
            fill();
            // A record that is not on file is neither printed nor deleted.
            if (APLIMITS.add() != 0) {
                fileError("Inserting APLimits");
            } else {
                REPORTFILTER = std::to_string(APL.LimitID);
                crvap::PRINTAPAGINGSTANDARD();
                APLIMITS.clear();
                APL.LimitID = int32_t(std::strtol(std::string(REPORTFILTER.clip()).c_str(), nullptr, 10));
                if (APLIMITS.fetch(APLIMITS.KeyLimitID) != 0 || APLIMITS.remove() != 0)
                    fileError("Deleting APLimits");
            }
        }
    } else if (choice == 2) {
        crvap::BROWSEAPAGINGLIMITS();
    }
    if (choice == 1 || choice == 2) {
        APLIMITS.clear();
        APL.LimitID = kept;
        if (kept && APLIMITS.fetch(APLIMITS.KeyLimitID) != 0)
            APLIMITS.clear();
    }
    if (GLO_PRINTPREVIEW == 0)
        GLO_PRINTPREVIEW = 1;
    APLIMITS.close();
}

} // namespace crvm2::ledgers
