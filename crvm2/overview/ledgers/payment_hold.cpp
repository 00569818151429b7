#include "crvm2/overview/ledgers/payment_hold.h"

#include "crvdata/APINV.h"
#include "crvdata/APVENDOR.h"
#include "crvm2/overview/ledgers/ar_invoice_view.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/transaction.h"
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
std::string failure() { return crv::data::error() + " (" + std::to_string(crv::data::errorCode()) + ")"; }

// Opens the file for the walk and closes it again only when this call opened it.
struct Opened {
    crv::data::File& f;
    bool mine;
    explicit Opened(crv::data::File& f) : f(f), mine(!f.isOpen()) { if (mine) f.open(); }
    ~Opened() { if (mine) f.close(); }
};
} // namespace

bool holdHighlightedInvoice(bool viewOnly)
{
    if (viewOnly || API.HoldPayment != 0)
        return true;
    OvHoldPlaced = 0;
    HoldReason.clear();
    const uint32_t id = API.InvoiceID;
    OVHoldPayment();
    if (OvHoldPlaced != 1)
        return true;
    Opened file(APINV);
    // The dialog ran other code on this thread: read the invoice again before changing it.
    APINV.clear();
    API.InvoiceID = id;
    if (APINV.fetch(APINV.KeyInvoiceID) != 0) {
        crv::message(failure() + " Saving APInv", "", crv::Icon::Exclamation);
        return false;
    }
    if (API.HoldPayment != 0) // held meanwhile at another station
        return true;
    API.HoldPayment = 1;
    API.HoldReason = HoldReason;
    if (APINV.put() != 0) {
        crv::message(failure() + " Saving APInv", "", crv::Icon::Exclamation);
        return false;
    }
    return true;
}

bool setPaymentHolds(bool viewOnly, const std::vector<uint32_t>& ids, uint8_t hold, uint32_t vendorId,
                     const std::function<bool(size_t)>& afterEach)
{
    if (viewOnly)
        return true;
    Opened invoices(APINV), vendors(APVENDOR);
    if (crv::data::logout(2, APINV, APVENDOR) != 0) {
        crv::message(failure() + " Starting the hold", "", crv::Icon::Exclamation);
        return false;
    }
    auto abandon = [](const std::string& why) {
        const std::string text = why + failure();
        (void)crv::data::rollback();
        crv::message(text + "|No invoice was changed.", "", crv::Icon::Exclamation);
        return false;
    };
    for (size_t i = 0; i < ids.size(); ++i) {
        APINV.clear();
        API.InvoiceID = ids[i];
        if (APINV.fetch(APINV.KeyInvoiceID) != 0)
            return abandon("Reading APInv: ");
        if (API.HoldPayment != hold) {
            API.HoldPayment = hold;
            if (APINV.put() != 0)
                return abandon("Saving APInv: ");
        }
        if (afterEach && !afterEach(i)) {
            (void)crv::data::rollback();
            return false;
        }
    }
    if (vendorId) {
        APVENDOR.clear();
        APV.VendorID = vendorId;
        if (APVENDOR.fetch(APVENDOR.KeyVendorID) != 0)
            return abandon("Reading APVendor: ");
        if (APV.HoldPayment != hold) {
            APV.HoldPayment = hold;
            if (APVENDOR.put() != 0)
                return abandon("Saving APVendor: ");
        }
    }
    if (crv::data::commit() != 0) {
        crv::message(failure() + " Saving the holds|No invoice was changed.", "", crv::Icon::Exclamation);
        return false;
    }
    return true;
}

} // namespace ledgers
} // namespace crvm2
