// The payables test list window: the per-invoice and per-vendor lists with their totals.
#include "crvm2/overview/balance/backup/test_list.h"

#include "platform/framework/window/window_manager.h"

namespace crvm2 {

crv::QueueFields queueFields(TestInvoiceRow& r)
{
    return {{"TQVENDOR", crv::ref(r.TQVENDOR)}, {"TQINVOICE", crv::ref(r.TQINVOICE)}, {"TQTRADE", crv::ref(r.TQTRADE)},
            {"TQRET", crv::ref(r.TQRET)},       {"TQSUB", crv::ref(r.TQSUB)}};
}
crv::QueueFields queueFields(TestVendorRow& r)
{
    return {{"VTQVENDOR", crv::ref(r.VTQVENDOR)}, {"VTQTRADE", crv::ref(r.VTQTRADE)}, {"VTQSUB", crv::ref(r.VTQSUB)},
            {"VTQRET", crv::ref(r.VTQRET)}};
}
crv::QueueFields queueFields(VendorRow& r)
{
    return {{"VQVENDORID", crv::ref(r.VQVENDORID)}, {"VQTRADE", crv::ref(r.VQTRADE)}, {"VQSUB", crv::ref(r.VQSUB)},
            {"VQRET", crv::ref(r.VQRET)}};
}

namespace {

class TestListWindow : public crv::WindowManager {
public:
    TestListWindow() : WindowManager("BrowseTestQ", "Caption")
    {
        crv::Window& w = window();
        w.width = 320;
        w.height = 262;
        // The amount columns take 15 digits: the totals of a large company's open invoices.
        const int invoices = w.list({}, "40R(2)|M~Vendor~L@n13@40R(2)|M~Invoice~L@n13@72R(2)|M~Trade~L@n-21.2@"
                                        "72R(2)|M~Ret~L@n-21.2@72R(2)|M~Sub~L@n-21.2@",
                                    &TestQ);
        label(invoices, "?LIST1", 6, 6, 308, 110);
        const int amt = w.string({crv::ref(TQTOTALAMT), "TQTOTALAMT"}, "n-21.2");
        label(amt, "?TQTOTALAMT", 86, 120, 72, 10);
        const int sub = w.string({crv::ref(TQTOTALSUB), "TQTOTALSUB"}, "n-21.2");
        label(sub, "?TQTOTALSUB", 6 + 308 - 2 - 72, 120, 72, 10); // the last column runs to the list's edge
        const int ret = w.string({crv::ref(TQTOTALRET), "TQTOTALRET"}, "n-21.2");
        label(ret, "?TQTOTALRET", 158, 120, 72, 10);
        const int vendors = w.list({}, "44R(2)|M~Vendor~L@n13@84R(2)|M~Trade~L@n-21.2@84R(2)|M~Sub~L@n-21.2@"
                                       "84R(2)|M~Ret~L@n-21.2@",
                                   &VendorTestQ);
        label(vendors, "?LIST2", 6, 136, 308, 98);
        close_ = w.button("Close");
        label(close_, "?BUTTON1", 264, 240, 50, 15);
    }

    int takeAccepted() override
    {
        if (field() == close_)
            close();
        return WindowManager::takeAccepted();
    }

private:
    void label(int feq, const char* name, int x, int y, int width, int height)
    {
        window().ctl(feq).label = name;
        window().place(feq, x, y, width, height);
    }
    int close_ = 0;
};

} // namespace

void BrowseTestQ()
{
    TestListWindow w;
    w.run();
}

} // namespace crvm2
