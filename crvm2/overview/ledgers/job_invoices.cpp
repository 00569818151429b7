#include "crvdata/ARINV.h"
#include "crvm2/frame/send_to_buttons.h"
#include "crvm2/overview/ledgers/ar_invoice_view.h"
#include "crvm2/overview/ledgers/ar_invoice_files.h"
#include "crvm2/overview/ledgers/job_invoices.h"
#include "crvm2/frame/column_fit.h"
#include "crvm2/frame/header_sort.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

constexpr int kCheckIcon = 1, kVoidIcon = 2;

struct JobInvoiceList : crv::BrowseClass {
    crv::Decimal<15, 2> openAmount, openRetention, totalOrig, totalOrigRet;
    int32_t icon = 0;
    crv::Str<10> job;
    int totals[2] = {0, 0};
    using BrowseClass::BrowseClass;

    void setQueueRecord() override
    {
        icon = ARI.VOIDED == 0 ? kCheckIcon : kVoidIcon;
        const ledgers::ArInvoiceFigures f = ledgers::arInvoiceFigures();
        openAmount = f.open;
        openRetention = f.openRetention;
    }
    // The totals of the rows under the list: the whole list, not only the page it shows.
    void resetFromView() override
    {
        crv::Number orig, ret;
        if (!ledgers::eachJobInvoice(job, [&] {
                orig = orig + ARI.Amount;
                ret = ret + ARI.Retention;
            }))
            return; // a failed read keeps the totals it had
        totalOrig = orig;
        totalOrigRet = ret;
        for (int f : totals)
            if (f)
                manager().window().display(f);
    }
};

} // namespace

namespace ledgers {

bool eachJobInvoice(const crv::Str<10>& job, const std::function<void()>& visit)
{
    // The list's own buffer is left where it was: the walk reads through a saved record.
    ARINV_Record saved = ARI;
    ARINV.clear();
    ARI.JobID = job;
    ARINV.set(ARINV.KeyJobID, ARINV.KeyJobID);
    int e;
    while ((e = ARINV.next()) == 0 && ARI.JobID == job)
        visit();
    ARI = saved;
    return e == 0 || e == 33;
}

} // namespace ledgers

void OVBrowseARInv()
{
    crv::WindowManager w("OVBrowseARInv", "Open Accounts Receivable Invoices");
    w.addFile(ledgers::drill::ARINVFiles());
    w.addFile(ledgers::drill::ARCUSTFiles());
    w.addFile(ledgers::drill::JCHEADERFiles());
    JobInvoiceList b(w, ledgers::drill::ARINVFiles());
    b.job = JOBFIELD;
    crv::Window& win = w.window();
    const int list = b.list({{"", {}, "", 12, 'L', ref(b.icon)},
                             {"Rec #", ref(ARI.InvoiceID), "n_7", 34, 'R'},
                             {"Invoice #", ref(ARI.InvoiceNo), "s10", 50},
                             {"Date", ref(ARI.InvoiceDate), "d1b", 44, 'R'},
                             {"FP", ref(ARI.FPPostedLabel), "s5", 28},
                             {"Orig. Amount", ref(ARI.Amount), "n19.2b", 64, 'R'},
                             {"Open Amount", ref(b.openAmount), "n-19.2b", 64, 'R'},
                             {"Orig. Retention", ref(ARI.Retention), "n19.2b", 64, 'R'},
                             {"Open Retention", ref(b.openRetention), "n-19.2b", 64, 'R'}});
    win.ctl(list).label = "?BROWSE:1";
    b.sortOrders({{"", ARINV.KeyJobID, {}, crv::Locator::None}});
    // The job goes in as a value of the key range, never into filter text.
    b.range(ref(ARI.JobID), ref(b.job));
    HeaderSortClass sort(win);
    sort.init(b);
    w.addService(sort);
    crvm2::ColumnFitClass fit(win);
    fit.addListBox(list, b.rows());
    w.addService(fit);

    // The open totals are a snapshot of the job's invoices as the window opens.
    struct OpenTotals : crv::WindowService {
        crv::Str<10> job;
        crv::Decimal<15, 2> amount, retention;
        void opened(crv::WindowManager& m) override
        {
            crv::Number a, r;
            ledgers::eachJobInvoice(job, [&] {
                a = a + ARI.Amount - ARI.AmountReconciled - ARI.DiscountReconciled;
                r = r + ARI.Retention - ARI.RetentionReconciled - ARI.RetentionBillingsApplied;
            });
            amount = a;
            retention = r;
            m.window().display();
        }
    } open;
    open.job = b.job;
    w.addService(open);
    crv::Decimal<15, 2>& totalOpen = open.amount;
    crv::Decimal<15, 2>& totalOpenRet = open.retention;
    win.prompt("Totals:");
    b.totals[0] = win.string({ref(b.totalOrig), "?TOTALORIGAMOUNT"}, "@n-19.2");
    win.string({ref(totalOpen), "?TOTALOPENAMOUNT"}, "@n-19.2");
    b.totals[1] = win.string({ref(b.totalOrigRet), "?TOTALORIGRET"}, "@n-19.2b");
    win.string({ref(totalOpenRet), "?TOTALOPENRET"}, "@n-19.2b");
    win.image("void.ico");
    win.prompt("Invoice has been Voided");
    const int sendTo = SendToButtons::button(win);
    win.ctl(sendTo).label = "?SENDTO";
    SendToButtons sender;
    sender.add(sendTo, b);
    w.addService(sender);
    b.changeButton = win.button("&View Invoice");
    win.ctl(b.changeButton).label = "?CHANGE:2";
    b.updateForm(1);
    w.procedure(1, OVViewARInv);
    const int closeAll = win.button("Close &All");
    win.ctl(closeAll).label = "?CLOSEALL";
    b.closeButton = win.button("&Close");
    win.ctl(b.closeButton).isCancel = true;
    w.helpButton = win.button("Help");
    w.helpTopic = "OVBrowseARInv";
    w.helpPage = "html/OV_Accounts_Receivable.htm#ov_open_account_recievable_invoices";
    if (OvHideCloseAll == 1)
        win.ctl(closeAll).hide = true;
    if (OPENMAX == 1 && MAXHEIGHT > 0)
        win.height = MAXHEIGHT;

    struct CloseAllButton : crv::WindowService {
        int feq;
        explicit CloseAllButton(int f) : feq(f) {}
        int takeEvent(crv::WindowManager& m) override
        {
            if (m.event() == crv::event::Accepted && m.field() == feq) {
                startCloseAll();
                return crv::level::Notify;
            }
            return crv::level::Benign;
        }
    } closing(closeAll);
    w.addService(closing);
    w.run();
}

} // namespace crvm2
