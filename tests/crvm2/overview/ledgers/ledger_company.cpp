#include "ledger_company.h"

#include <cstdlib>
#include <filesystem>

#include "crvdata/APINV.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"
#include "crvdata/ARINVREC.h"
#include "crvdata/ARRCPT.h"
#include "crvdata/SYSTEMS.h"
#include "crvdata/catalog.h"
#include "crvm2/frame/clipboard_menu.h"
#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/kits/previewer/printing.h"
#include "platform/runtime/report/page_queue.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/platform/crvdata/open_company.h"

namespace ledtest {
namespace {

using namespace crvdata;

crv::Number num(const char* text) { return *crv::Number::parse(text); }

template <class Fill>
void row(crv::data::File& f, Fill fill)
{
    ASSERT_EQ(f.open(), 0) << f.name();
    f.clear();
    fill();
    ASSERT_EQ(f.add(), 0) << f.name();
    f.close();
}

struct Inv {
    uint32_t id, customer;
    const char* no;
    int dueDaysAgo;
    const char *amount, *retention = "0", *reconciled = "0", *retentionReconciled = "0", *discount = "0";
    const char* status = "O";
    int voided = 0;
};

void invoice(const Inv& v)
{
    row(ARINV, [&] {
        ARI.InvoiceID = v.id;
        ARI.CustomerID = v.customer;
        ARI.InvoiceNo = v.no;
        ARI.PayStatusFlag = v.status;
        ARI.Posted = 1;
        ARI.VOIDED = v.voided;
        ARI.FPPosted = 18;
        ARI.InvoiceDate = daysAgo(v.dueDaysAgo + 30);
        ARI.DueDate = daysAgo(v.dueDaysAgo);
        ARI.Amount = num(v.amount);
        ARI.Retention = num(v.retention);
        ARI.AmountReconciled = num(v.reconciled);
        ARI.RetentionReconciled = num(v.retentionReconciled);
        ARI.DiscountReconciled = num(v.discount);
    });
}

void applied(uint32_t invoiceId, uint32_t receipt, const char* amount, const char* retention)
{
    row(ARINVREC, [&] {
        ARIR.InvoiceID = invoiceId;
        ARIR.ReceiptNumber = receipt;
        ARIR.AmountReceived = num(amount);
        ARIR.RetentionReceived = num(retention);
    });
}

void receipt(uint32_t number, uint32_t customer, const char* amount, const char* retention, int misc = 0)
{
    row(ARRCPT, [&] {
        ARR.ReceiptNumber = number;
        ARR.CustomerID = customer;
        ARR.FPPosted = 18;
        ARR.ReceiptDate = daysAgo(3);
        ARR.Amount = num(amount);
        ARR.RetentionPaid = num(retention);
        ARR.MiscReceipt = uint8_t(misc);
        ARR.Posted = 1;
    });
}

void customer(uint32_t id, const char* name, const char* email, const char* contact)
{
    row(ARCUST, [&] {
        ARC.CustomerID = id;
        ARC.CustomerName = name;
        ARC.Email = email;
        ARC.Contact = contact;
        ARC.Phone = "(555) 010-0" + std::to_string(id);
        ARC.Address = std::to_string(id) + " Main Street";
        ARC.City = "Harbor";
        ARC.State = "WA";
        ARC.Zip = "98001";
    });
}

struct ApInv {
    uint32_t id, vendor;
    const char* no;
    int dueDaysAgo;
    const char *approved, *payments = "0", *retention = "0", *taken = "0";
    const char* status = "O";
    int posted = 1, hold = 0;
};

void apInvoice(const ApInv& v)
{
    row(APINV, [&] {
        API.InvoiceID = v.id;
        API.VendorID = v.vendor;
        API.InvoiceNo = v.no;
        API.PayStatusFlag = v.status;
        API.Posted = uint8_t(v.posted);
        API.HoldPayment = uint8_t(v.hold);
        API.FPPosted = 18;
        API.InvoiceDate = daysAgo(v.dueDaysAgo + 30);
        API.DueDate = daysAgo(v.dueDaysAgo);
        API.ApprovedAmount = num(v.approved);
        API.Payments = num(v.payments);
        API.Retention = num(v.retention);
        API.DiscountTaken = num(v.taken);
    });
}

void vendor(uint32_t id, const char* name, const char* type)
{
    row(APVENDOR, [&] {
        APV.VendorID = id;
        APV.VendorName = name;
        APV.Type = type;
        APV.Phone = "(555) 020-0" + std::to_string(id);
        APV.Address = std::to_string(id) + " Mill Road";
        APV.State = "WA";
        APV.Zip = "98002";
    });
}

} // namespace

void writeLedgerCompany(bool withDiscount)
{
    row(SYSTEMS, [] {
        SYS.AgingPeriod1 = 30;
        SYS.AgingPeriod2 = 60;
        SYS.AgingPeriod3 = 90;
        SYS.AgingPeriod4 = 120;
        SYS.AgingPeriod5 = 150;
        SYS.CURRENTFISCALPERIOD = 18;
        SYS.CompanyName = "Harbor Builders";
    });
    customer(1, "Alder Homes", "pat@alder.example", "Pat Alder");
    customer(2, "O'Brien Builders", "obrien.example", "");
    customer(3, "Paid Up Ltd", "", "");
    // Alder: one invoice at each edge of the periods, a credit, and a receipt partly applied.
    invoice({101, 1, "A-101", 0, "1000.00"});                           // due today: current
    invoice({102, 1, "A-102", 30, "500.00"});                           // first period's last day
    invoice({103, 1, "A-103", 31, "300.00"});                           // second period's first day
    invoice({104, 1, "A-104", 200, "200.00"});                          // fifth period
    invoice({105, 1, "A-105", 10, "-150.00"});                          // a credit, first period
    invoice({106, 1, "A-106", 45, "2000.00", "200.00", "700.00", "50.00"}); // 1,150.00 second period
    invoice({107, 1, "A-107", 100, "400.00"});                          // fourth period
    invoice({108, 1, "A-108", 75, "250.00"});                           // third period
    receipt(1, 1, "1000.00", "100.00");
    applied(106, 1, "700.00", "50.00");
    receipt(2, 1, "500.00", "0", 1); // miscellaneous: ignored
    // O'Brien: retention alone, a voided invoice still open.
    invoice({201, 2, "B-201", 20, "1000.00", "100.00", "900.00"});
    receipt(3, 2, "900.00", "0");
    applied(201, 3, "900.00", "0");
    invoice({203, 2, "B-203", -5, "100.00", "0", "0", "0", "0", "O", 1});
    if (withDiscount) {
        invoice({202, 2, "B-202", 95, "800.00", "0", "500.00", "0", "20.00"}); // 280.00 fourth period
        receipt(4, 2, "500.00", "0");
        applied(202, 4, "500.00", "0");
    }
    // Paid Up: nothing open.
    invoice({301, 3, "C-301", 60, "700.00", "0", "700.00", "0", "0", "P"});
    receipt(5, 3, "700.00", "0");
    applied(301, 5, "700.00", "0");

    // Payables: Birch at the edges of the periods, O'Neil with an invoice on hold.
    vendor(10, "Birch Supply", "V");
    vendor(11, "O'Neil Electric", "S");
    vendor(12, "Quiet Vendor", "V");
    apInvoice({1001, 10, "V-1001", 0, "600.00"});                          // due today: current
    apInvoice({1002, 10, "V-1002", 30, "400.00", "0", "40.00"});           // 360.00 due, 1-30
    apInvoice({1003, 10, "V-1003", 31, "300.00", "100.00", "0", "10.00"}); // 190.00 due, 31-60
    apInvoice({1004, 10, "V-1004", 5, "250.00", "0", "0", "0", "U", 0});  // unposted: aged, not listed
    apInvoice({1005, 10, "V-1005", 45, "500.00", "500.00", "0", "0", "P"}); // paid
    apInvoice({1006, 10, "V-1006", 140, "100.00", "150.00"});              // overpaid: -50.00, 121+
    apInvoice({1101, 11, "E-1101", 95, "800.00", "0", "0", "0", "O", 1, 1}); // 91-120, on hold
    apInvoice({1102, 11, "E-1102", 100, "200.00"});                         // 91-120
    crv::test::reopenAsProgram();
}

void LedgerTest::SetUp()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    crvdata::registerAllFiles();
    crv::setTestClock(testToday(), 1);
    company = std::make_unique<crv::test::TempCompany>();
    crvdata::resetGlobals();
    crv::test::openAsProgram(company->path());
    crvdata::CLOSEALL = 0;
    crvm2::OvFigures = {};
    crvm2::OvAgingPeriods = {};
    crv::report::setReportTempFolder(std::filesystem::path(company->path()) / "pages");
    crv::previewer::clearPrintLog();
    crvdata::USERID = "ADM";
    crvm2::installClipboardMenu();
}

void LedgerTest::TearDown()
{
    crvm2::removeClipboardMenu();
    crv::report::setReportTempFolder({});
    company.reset();
    crv::clearTestClock();
}

void LedgerTest::run(crv::Script script, const std::function<void()>& proc)
{
    crv::HeadlessDisplay hd(std::move(script));
    crv::runMain(proc);
    hd.check();
    readings = hd.readings();
}

std::string LedgerTest::reading(const std::string& name) const
{
    for (auto& [n, text] : readings)
        if (n == name)
            return text;
    return "<no reading " + name + ">";
}

} // namespace ledtest
