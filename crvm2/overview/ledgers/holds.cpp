#include "crvm2/overview/ledgers/holds.h"

#include <string>

#include "crvdata/APINV.h"
#include "crvdata/APVENDOR.h"
#include "crvm2/overview/ledgers/ap_open.h"
#include "crvm2/overview/ledgers/ar_invoice_view.h"
#include "crvm2/overview/ledgers/holds_values.h"
#include "platform/runtime/data/file.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::ledgers {

using namespace crvdata;

namespace {

void fileError(const std::string& operation) { crv::message(crv::data::error() + " " + operation, "", crv::Icon::None); }

bool open() { return !ledgers::apAmountDue().isZero() || !ledgers::apRetentionOpen().isZero(); }

} // namespace

bool holdInvoice(bool on)
{
    if (APINV.fetch(APINV.KeyInvoiceID) != 0)
        return false;
    if (on) {
        if (API.HoldPayment != 0)
            return false;
        OvHoldPlaced = 0;
        HoldReason.clear();
        const uint32_t id = API.InvoiceID;
        OVHoldPayment();
        if (OvHoldPlaced != 1)
            return false;
        // The hold window may have moved the buffer: the invoice is read again before writing.
        APINV.clear();
        API.InvoiceID = id;
        if (APINV.fetch(APINV.KeyInvoiceID) != 0)
            return false;
        API.HoldPayment = 1;
        API.HoldReason = HoldReason;
    } else {
        if (API.HoldPayment == 0)
            return false;
        API.HoldPayment = 0;
    }
    if (APINV.put() != 0) {
        fileError("Saving APInv");
        return false;
    }
    return true;
}

void holdListed(const std::vector<int64_t>& positions, bool on)
{
    for (int64_t at : positions) {
        if (APINV.reget(at) != 0 || (API.HoldPayment != 0) == on)
            continue;
        API.HoldPayment = on ? 1 : 0;
        if (APINV.put() != 0)
            fileError("Saving View:APInv");
    }
}

void holdAllOfVendor(uint32_t vendorId, bool on)
{
    std::vector<int64_t> positions;
    APINV.clear();
    API.VendorID = vendorId;
    APINV.set(APINV.KeyVendorID, APINV.KeyVendorID);
    while (APINV.next() == 0 && API.VendorID == vendorId)
        if ((API.HoldPayment != 0) != on && open())
            positions.push_back(APINV.position());
    holdListed(positions, on);
    APVENDOR.clear();
    APV.VendorID = vendorId;
    if (APVENDOR.fetch(APVENDOR.KeyVendorID) == 0 && (APV.HoldPayment != 0) != on) {
        APV.HoldPayment = on ? 1 : 0;
        if (APVENDOR.put() != 0)
            fileError("Saving APVendor");
    }
}

} // namespace crvm2::ledgers
