// Payment holds on payables invoices and vendors, and the dialog that asks a single hold's
// reason. Each record is written on its own: a write that fails is reported where it fails and
// the walk goes on; nothing written is undone.
#include "crvm2/overview/ledgers/holds.h"

#include <string>

#include "crvdata/APINV.h"
#include "crvdata/APVENDOR.h"
#include "crvm2/overview/ledgers/ap_open.h"
#include "crvm2/overview/ledgers/ar_invoice_view.h"
#include "crvm2/overview/ledgers/holds_values.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/data/file.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

void OVHoldPayment()
{
    struct HoldWindow : crv::WindowManager {
        int place = 0, cancel = 0;
        using WindowManager::WindowManager;
        int takeAccepted() override
        {
            if (field() == place) {
                window().update();
                OvHoldPlaced = 1;
                close();
            } else if (field() == cancel) {
                close();
            }
            return WindowManager::takeAccepted();
        }
    } w("OVHoldPayment", "Placing a Payment Hold");
    crv::Window& win = w.window();
    win.prompt("Reason for Hold");
    const int reason = win.entry({ref(HoldReason), "?HoldReason"}, "@s30");
    w.remembered.push_back(reason);
    w.place = win.button("Place Hold");
    win.ctl(w.place).isDefault = true;
    w.cancel = win.button("Cancel");
    win.ctl(w.cancel).isCancel = true;
    w.run();
}

namespace ledgers {

namespace {

void fileError(const std::string& operation) { crv::message(crv::data::error() + " " + operation, "", crv::Icon::None); }

bool open() { return !ledgers::apAmountDue().isZero() || !ledgers::apRetentionOpen().isZero(); }

// Opens the file for the change and closes it again only when this call opened it.
struct Opened {
    crv::data::File& f;
    bool mine;
    explicit Opened(crv::data::File& f) : f(f), mine(!f.isOpen()) { if (mine) f.open(); }
    ~Opened() { if (mine) f.close(); }
};

} // namespace

bool holdInvoice(bool on)
{
    Opened file(APINV);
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
        // The hold window ran other code on this thread: the invoice is read again before writing.
        APINV.clear();
        API.InvoiceID = id;
        if (APINV.fetch(APINV.KeyInvoiceID) != 0) {
            fileError("Saving APInv");
            return false;
        }
        if (API.HoldPayment != 0) // held meanwhile at another station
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
    Opened file(APINV);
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
    Opened invoices(APINV), vendors(APVENDOR);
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

} // namespace ledgers
} // namespace crvm2
