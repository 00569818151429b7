// The latest documents of one ledger, newest first, each opening its own read-only view:
// receivables invoices and receipts, payables invoices and payments, paychecks, equipment usage.
#include "crvdata/APINV.h"
#include "crvdata/APINVPMT.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"
#include "crvdata/ARRCPT.h"
#include "crvdata/EQHEADER.h"
#include "crvdata/EQLOG.h"
#include "crvdata/PREMP.h"
#include "crvdata/PRTRANS.h"
#include "crvm2/overview/activity/cash/cash.h"
#include "crvm2/overview/activity/cash/cash_parts.h"
#include "crvm2/overview/activity/cash/recent_rows.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/dashboard/money.h"
#include "crvm2/overview/ledgers/drill_parts.h"
#include "crvm2/overview/ledgers/ledger_files.h"
#include "platform/crvdata/globals/globals.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

// The record buffers are the calling thread's: each manager names its file anew on every use.
crv::FileManager& arrcptFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return ARRCPT; }, "ARRcpt");
    return m;
}
crv::FileManager& apinvpmtFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return APINVPMT; }, "APInvPmt");
    return m;
}
crv::FileManager& prtransFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return PRTRANS; }, "PRTrans");
    return m;
}
struct ReceiptRows : crv::BrowseClass {
    using BrowseClass::BrowseClass;
    crv::Str<50> payer;
    void setQueueRecord() override { payer = cash::receiptPayer(); }
};

struct PayrollRows : crv::BrowseClass {
    using BrowseClass::BrowseClass;
    cash::PayRights rights;
    Money TotalHours, TotalEarnings, NetPay;
    void setQueueRecord() override
    {
        const cash::PayrollFigures f = cash::payrollFigures(rights);
        TotalHours = f.hours;
        TotalEarnings = f.earnings;
        NetPay = f.netPay;
    }
};

struct EquipmentRows : crv::BrowseClass {
    using BrowseClass::BrowseClass;
    crv::Str<40> EquipmentLogDistribution;
    void setQueueRecord() override { EquipmentLogDistribution = cash::equipmentLogDistribution(); }
};

// Re-reads the party a row names, so the view finds it whatever the list's join left.
template <class Read>
std::function<void()> reading(Read read)
{
    return [read] { read(); };
}

void readCustomer(uint32_t id)
{
    ARCUST.clear();
    ARC.CustomerID = id;
    if (id == 0 || ARCUST.fetch(ARCUST.KeyCustomerID) != 0)
        ARCUST.clear();
}

void readVendor()
{
    APVENDOR.clear();
    APV.VendorID = API.VendorID;
    if (APVENDOR.fetch(APVENDOR.KeyVendorID) != 0)
        APVENDOR.clear();
}

} // namespace

void OVViewRecentAR()
{
    ledgers::LedgerFiles files({&ARCUST, &APVENDOR, &APINV, &PREMP, &EQHEADER});
    ledgers::ChainWindow w("OVViewRecentAR", "Recent ");
    crv::Window& win = w.window();
    win.icon = "clock.ico";
    win.resizable = true;
    win.width = 560;
    win.height = 268;
    using ledgers::at;

    const int sheet = at(win, win.sheet(), 4, 4, 552, 240);
    win.ctl(sheet).label = "?SHEET1";
    win.inside(sheet);
    const int tabs[6] = {win.tab("Invoices"), win.tab("Receipts"), win.tab("Invoices"), win.tab("Payments"),
                         win.tab("Timesheet Postings and Paychecks"), win.tab("Equipment Log Entries")};
    for (int i = 0; i < 6; ++i) {
        win.ctl(tabs[i]).label = "?TAB" + std::to_string(i + 1);
        win.ctl(tabs[i]).hide = true;
    }
    cash::ListServices services(w);
    const int lx = 10, ly = 22, lw = 540, lh = 196, by = 224;
    crv::WindowResizeClass resizer;
    using crv::Anchor;
    resizer.setStrategy(sheet, Anchor::Both, Anchor::Both);
    auto place = [&](crv::BrowseClass& b, int list, const char* label) {
        win.ctl(list).label = label;
        at(win, list, lx, ly, lw, lh);
        resizer.setStrategy(list, Anchor::Both, Anchor::Both);
        services.add(b);
    };
    auto button = [&](const char* text, const char* label) {
        const int f = at(win, win.button(text), lx, by, 100, 14);
        win.ctl(f).label = label;
        resizer.setStrategy(f, Anchor::Near, Anchor::Far);
        return f;
    };

    win.inside(tabs[0]);
    crv::BrowseClass arInvoices(w, ledgers::arinvFiles());
    arInvoices.join(ARCUST, ARCUST.KeyCustomerID, {"ARI:CustomerID"});
    place(arInvoices,
          arInvoices.list({{"Customer", ref(ARI.CustomerID), "n_6b", 38, 'R'},
                           {"", ref(ARC.CustomerName), "s50", 160},
                           {"Invoice Number", ref(ARI.InvoiceNo), "s10", 60},
                           {"Invoice Date", ref(ARI.InvoiceDate), "d1b", 50, 'R'},
                           {"Due Date", ref(ARI.DueDate), "d1b", 50, 'R'},
                           {"Amount", ref(ARI.Amount), "n-19.2b", 70, 'R'}}),
          "?LIST");
    arInvoices.sortOrders({{"", {}, {}, crv::Locator::None, "-ARI:InvoiceID"}});
    cash::drillDown(w, arInvoices, button("&View Highlighted Invoice", "?CHANGEINVOICE"), 1, "OVVIEWARINV",
                    [] { readCustomer(ARI.CustomerID); });

    win.inside(tabs[1]);
    ReceiptRows receipts(w, arrcptFiles());
    receipts.join(ARCUST, ARCUST.KeyCustomerID, {"ARR:CustomerID"});
    place(receipts,
          receipts.list({{"Customer", ref(ARR.CustomerID), "n_6b", 38, 'R'},
                         {"", ref(receipts.payer), "s50", 160},
                         {"Date", ref(ARR.ReceiptDate), "d1b", 50, 'R'},
                         {"Amount", ref(ARR.Amount), "n-19.2b", 70, 'R'},
                         {"Check Number", ref(ARR.CheckNumber), "s15", 70},
                         {"Deposit Ref", ref(ARR.DepositRef), "s8", 50}}),
          "?LIST:2");
    receipts.sortOrders({{"", {}, {}, crv::Locator::None, "-ARR:ReceiptNumber"}});
    cash::drillDown(w, receipts, button("&View Highlighted Receipt", "?CHANGERECEIPT"), 2, "OVVIEWARRCPT",
                    [] { readCustomer(ARR.CustomerID); });

    win.inside(tabs[2]);
    crv::BrowseClass apInvoices(w, ledgers::apinvFiles());
    apInvoices.join(APVENDOR, APVENDOR.KeyVendorID, {"API:VendorID"});
    place(apInvoices,
          apInvoices.list({{"Vendor", ref(API.VendorID), "n_6b", 38, 'R'},
                           {"", ref(APV.VendorName), "s50", 150},
                           {"Invoice Number", ref(API.InvoiceNo), "s30", 90},
                           {"Invoice Date", ref(API.InvoiceDate), "d1b", 50, 'R'},
                           {"Due Date", ref(API.DueDate), "d1b", 50, 'R'},
                           {"Amount", ref(API.ApprovedAmount), "n-19.2b", 70, 'R'}}),
          "?LIST:3");
    apInvoices.sortOrders({{"", {}, {}, crv::Locator::None, "-API:InvoiceID"}});
    cash::drillDown(w, apInvoices, button("&View Highlighted Invoice", "?CHANGEAPINVOICE"), 3, "OVVIEWAPINV",
                    [] { readVendor(); });

    win.inside(tabs[3]);
    crv::BrowseClass payments(w, apinvpmtFiles());
    payments.join(APINV, APINV.KeyInvoiceID, {"APIP:InvoiceID"});
    payments.join(APVENDOR, APVENDOR.KeyVendorID, {"API:VendorID"});
    place(payments,
          payments.list({{"Vendor", ref(API.VendorID), "n_6b", 38, 'R'},
                         {"", ref(APV.VendorName), "s50", 150},
                         {"Invoice Number", ref(API.InvoiceNo), "s30", 90},
                         {"Payment Date", ref(APIP.PaidDate), "d1b", 50, 'R'},
                         {"Check Number", ref(APIP.CheckNo), "s15", 60},
                         {"Amount Paid", ref(APIP.AmountPaid), "n-19.2b", 70, 'R'}}),
          "?LIST:4");
    payments.sortOrders({{"", {}, {}, crv::Locator::None, "-APIP:RecordID"}});
    // The payment opens the invoice it paid.
    cash::drillDown(w, payments, button("&View Highlighted Invoice", "?CHANGEPAYMENT"), 4, "OVVIEWAPINV", [] {
        APINV.clear();
        API.InvoiceID = APIP.InvoiceID;
        if (APINV.fetch(APINV.KeyInvoiceID) != 0)
            APINV.clear();
        readVendor();
    });

    win.inside(tabs[4]);
    PayrollRows paychecks(w, prtransFiles());
    const bool payroll = OvViewKind == "PR";
    if (payroll)
        paychecks.rights = cash::payRights();
    paychecks.join(PREMP, PREMP.KeyEmployeeID, {"PRTR:EmployeeID"});
    place(paychecks,
          paychecks.list({{"Employee", ref(PRTR.EmployeeID), "n_6b", 38, 'R'},
                          {"", ref(PRE.FullName), "s50", 150},
                          {"Period End", ref(PRTR.PeriodEndDate), "d1b", 46, 'R'},
                          {"Check Date", ref(PRTR.CheckDate), "d1b", 46, 'R'},
                          {"Check No", ref(PRTR.CheckNo), "s15", 50},
                          {"Total Hours", ref(paychecks.TotalHours), "n-19.2b", 50, 'R'},
                          {"Total Earnings", ref(paychecks.TotalEarnings), "n-19.2b", 60, 'R'},
                          {"Net Pay", ref(paychecks.NetPay), "n-19.2b", 60, 'R'}}),
          "?LIST:5");
    paychecks.sortOrders({{"", {}, {}, crv::Locator::None, "-PRTR:TransID,+PRE:LastName,+PRE:FirstName"}});
    paychecks.bindFilter("USR:PRExecutive", ref(paychecks.rights.executive));
    paychecks.setFilter("(USR:PRExecutive=1 OR (USR:PRExecutive=0 AND PRE:Executive=0))");
    cash::drillDown(w, paychecks, button("&View Highlighted Transaction", "?CHANGEPR"), 5, "OVVIEWPRTRANS", [] {
        PREMP.clear();
        PRE.EmployeeID = PRTR.EmployeeID;
        if (PREMP.fetch(PREMP.KeyEmployeeID) != 0)
            PREMP.clear();
    });

    win.inside(tabs[5]);
    EquipmentRows equipment(w, cash::eqlogFiles());
    equipment.join(EQHEADER, EQHEADER.KeyEquipmentID, {"EQL:EquipmentID"});
    place(equipment,
          equipment.list({{"Equipment", ref(EQL.EquipmentID), "s10", 44},
                          {"", ref(EQH.Description), "s40", 120},
                          {"Date", ref(EQL.Date), "d1", 40, 'R'},
                          {"Quantity", ref(EQL.Units), "n-19.2", 56, 'R'},
                          {"Unit", ref(EQH.UsageUnit), "s5", 24},
                          {"Amount", ref(EQL.AdjustedAmount), "n-19.2", 64, 'R'},
                          {"Distribution", ref(equipment.EquipmentLogDistribution), "s40", 150}}),
          "?LIST:6");
    equipment.sortOrders({{"", {}, {}, crv::Locator::None, "-EQL:JournalNumber"}});
    cash::drillDown(w, equipment, button("&View Highlighted Log Entry", "?CHANGE"), 6, OVViewEQLog, [] {
        EQHEADER.clear();
        EQH.EquipmentID = EQL.EquipmentID;
        if (EQHEADER.fetch(EQHEADER.KeyEquipmentID) != 0)
            EQHEADER.clear();
    });
    win.inside(0);
    services.install();

    const int close = at(win, win.button("&Close"), win.width - 62, 250, 56, 14);
    win.ctl(close).label = "?CLOSE";
    win.ctl(close).isCancel = true;
    for (crv::BrowseClass* b : {&arInvoices, static_cast<crv::BrowseClass*>(&receipts), &apInvoices, &payments,
                                static_cast<crv::BrowseClass*>(&paychecks), static_cast<crv::BrowseClass*>(&equipment)})
        b->closeButton = close;

    // The kind shows its own tabs and caption; any other shows none.
    const struct {
        const char* kind;
        const char* caption;
        std::vector<int> shown;
    } kinds[] = {{"AR", "Recent Accounts Receivable Transactions", {0, 1}},
                 {"AP", "Recent Accounts Payable Transactions", {2, 3}},
                 {"PR", "Recent Payroll Transactions", {4}},
                 {"EQ", "Recent Equipment Log Transactions", {5}}};
    for (const auto& k : kinds) {
        if (OvViewKind != k.kind)
            continue;
        win.title = k.caption;
        for (int i : k.shown)
            win.ctl(tabs[i]).hide = false;
        win.ctl(sheet).selected = size_t(k.shown.front() + 1);
        break;
    }
    resizer.setStrategy(close, Anchor::Far, Anchor::Far);
    cash::openTall(win, resizer);
    w.addService(resizer);
    w.run();
}

} // namespace crvm2
