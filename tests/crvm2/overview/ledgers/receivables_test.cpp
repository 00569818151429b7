// The receivables drill-downs: their figures against an independent SQL computation over the
// ledger company, and against the company overview's own figures for the same day.
#include <functional>
#include <sstream>

#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"
#include "crvdata/ARINVREC.h"
#include "crvdata/ARRCPT.h"
#include "platform/runtime/window/threads.h"
#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/dashboard/refresh.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/dashboard/window/overview_window.h"
#include "crvm2/overview/ledgers/ledgers.h"
#include "ledger_company.h"
#include "list_rows.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/picture.h"
#include "sql.h"

namespace {

using namespace ledtest;

using Receivables = LedgerTest;

// The open net amount of an invoice by the invoice's own reconciled fields and its bucket by due
// date (0 current, 1 to 5), in SQL: the invoice lists' rule.
const char* kOpenInvoices =
    "WITH o AS (SELECT CustomerID c, DueDate d, Amount - (AmountReconciled + DiscountReconciled) - "
    "(Retention - RetentionReconciled - RetentionBillingsApplied) net, "
    "Retention - RetentionReconciled - RetentionBillingsApplied ret FROM ARINV), "
    "b AS (SELECT c, net, ret, CASE WHEN d >= %T THEN 0 WHEN d >= %T - 30 THEN 1 WHEN d >= %T - 60 THEN 2 "
    "WHEN d >= %T - 90 THEN 3 WHEN d >= %T - 120 THEN 4 ELSE 5 END k FROM o) ";

// The company overview's rules in SQL: an open invoice's net (amount less retention, less what
// its applications received net of retention) by due date, and a receipt (not voided, not
// miscellaneous) less what its applications received, taken off by its receipt date; buckets 0
// (current) to 5, and the open retention of each.
const char* kOwed =
    "WITH i AS (SELECT CustomerID c, DueDate d, (Amount - Retention) - COALESCE((SELECT SUM(AmountReceived - "
    "RetentionReceived) FROM ARINVREC a WHERE a.InvoiceID = v.InvoiceID), 0) net, CASE WHEN Retention <> 0 THEN "
    "Retention - COALESCE((SELECT SUM(RetentionReceived) FROM ARINVREC a WHERE a.InvoiceID = v.InvoiceID), 0) - "
    "RetentionBillingsApplied ELSE 0 END ret FROM ARINV v WHERE UPPER(PayStatusFlag) = 'O'), "
    "r AS (SELECT CustomerID c, ReceiptDate d, -((Amount - RetentionPaid) - COALESCE((SELECT SUM(AmountReceived - "
    "RetentionReceived) FROM ARINVREC a WHERE a.ReceiptNumber = t.ReceiptNumber), 0)) net, -(RetentionPaid - "
    "COALESCE((SELECT SUM(RetentionReceived) FROM ARINVREC a WHERE a.ReceiptNumber = t.ReceiptNumber), 0)) ret "
    "FROM ARRCPT t WHERE VoidID = 0 AND MiscReceipt = 0), o AS (SELECT * FROM i UNION ALL SELECT * FROM r), "
    "b AS (SELECT c, net, ret, CASE WHEN d >= %T THEN 0 WHEN d >= %T - 30 THEN 1 WHEN d >= %T - 60 THEN 2 "
    "WHEN d >= %T - 90 THEN 3 WHEN d >= %T - 120 THEN 4 ELSE 5 END k FROM o) ";

std::string sqlOf(std::string q)
{
    const std::string t = std::to_string(int32_t(testToday()));
    for (size_t at; (at = q.find("%T")) != std::string::npos;)
        q.replace(at, 2, t);
    return q;
}

// Unapplied receipts per customer, in SQL.
int64_t unapplied(const ovtest::Sql& sql, int customer)
{
    return sql.one(sqlOf("SELECT COALESCE(SUM((r.Amount - r.RetentionPaid) - COALESCE((SELECT SUM(AmountReceived - "
                         "RetentionReceived) FROM ARINVREC a WHERE a.ReceiptNumber = r.ReceiptNumber), 0)), 0) "
                         "FROM ARRCPT r WHERE r.MiscReceipt = 0 AND r.CustomerID = " + std::to_string(customer)));
}

// A customer owing nothing but retention, whom no aging flag marks.
void addRetentionOnlyCustomer()
{
    using namespace crvdata;
    crv::runMain([] {
        ARCUST.open();
        ARCUST.clear();
        ARC.CustomerID = 4;
        ARC.CustomerName = "Retainage Only";
        ASSERT_EQ(ARCUST.add(), 0);
        ARCUST.close();
        ARINV.open();
        ARINV.clear();
        ARI.InvoiceID = 401;
        ARI.CustomerID = 4;
        ARI.InvoiceNo = "D-401";
        ARI.PayStatusFlag = "O";
        ARI.Posted = 1;
        ARI.DueDate = daysAgo(40);
        ARI.Amount = 5000;
        ARI.Retention = 500;
        ARI.AmountReconciled = 4500;
        ASSERT_EQ(ARINV.add(), 0);
        ARINV.close();
        ARINVREC.open();
        ARINVREC.clear();
        ARIR.InvoiceID = 401;
        ARIR.ReceiptNumber = 9;
        ARIR.AmountReceived = 4500;
        ASSERT_EQ(ARINVREC.add(), 0);
        ARINVREC.close();
        ARRCPT.open();
        ARRCPT.clear();
        ARR.ReceiptNumber = 9;
        ARR.CustomerID = 4;
        ARR.ReceiptDate = daysAgo(20);
        ARR.FPPosted = 18;
        ARR.Amount = 4500;
        ARR.Posted = 1;
        ASSERT_EQ(ARRCPT.add(), 0);
        ARRCPT.close();
    });
}

TEST_F(Receivables, OverviewRowsEqualTheirSqlComputation)
{
    writeLedgerCompany();
    addRetentionOnlyCustomer();
    crvm2::refreshOverview('R', 0);
    crv::Script s;
    s.window("Accounts Receivable Overview").read("list").close();
    run(s, crvm2::OVBrowseARCust);
    const Rows rows = listRows(reading("list"));
    ovtest::Sql sql(company->database());
    // Listed by name: the flagged customers and the one owing retention alone, the paid-up one not.
    ASSERT_EQ(rows.size(), 3u) << reading("list");
    for (const auto& [row, id] : {std::pair{0, 1}, {1, 2}, {2, 4}}) {
        const auto& r = rows[size_t(row)];
        EXPECT_EQ(r[0], std::to_string(id));
        const std::string c = " WHERE c = " + std::to_string(id);
        EXPECT_EQ(r[2], money(sql.one(sqlOf(kOwed) + "SELECT SUM(net) FROM b" + c))) << "total of " << id;
        for (int k = 0; k <= 3; ++k)
            EXPECT_EQ(r[size_t(3 + k)], money(sql.one(sqlOf(kOwed) + "SELECT SUM(net) FROM b" + c +
                                                      " AND k = " + std::to_string(k))))
                << "bucket " << k << " of " << id;
        // The last column holds the fourth and fifth periods.
        EXPECT_EQ(r[7], money(sql.one(sqlOf(kOwed) + "SELECT SUM(net) FROM b" + c + " AND k >= 4")));
        EXPECT_EQ(r[8], money(sql.one(sqlOf(kOwed) + "SELECT SUM(ret) FROM b" + c))) << "retention of " << id;
    }
    // The edges: due today is current; a credit lowers its bucket; the receipt of 1,000.00 with
    // 100.00 retention, applied 700.00 with 50.00 retention, takes 250.00 off the first period
    // (its date, three days ago) and 50.00 off the retention.
    EXPECT_EQ(rows[0][3], "1,000.00");
    EXPECT_EQ(rows[0][4], "100.00"); // 500.00 - 150.00 - 250.00
    EXPECT_EQ(rows[0][2], "3,400.00");
    EXPECT_EQ(rows[0][8], "100.00");
    // Retention alone shows in Retention only; the header of the last column follows the third period.
    EXPECT_EQ(rows[1][8], "100.00");
    EXPECT_EQ(rows[2][1], "Retainage Only");
    EXPECT_EQ(rows[2][8], "500.00");
    EXPECT_EQ(rows[2][2], "");
    EXPECT_NE(reading("list").find("| 91+ Days |"), std::string::npos);
}

// The rows add up to the totals line below them, which is the company overview's, column by
// column, with the reconciled discount and a customer owing retention alone in the books too.
TEST_F(Receivables, OverviewRowsAddUpToTheCompanyOverviewsTotals)
{
    writeLedgerCompany();
    addRetentionOnlyCustomer();
    crvm2::refreshOverview('R', 0);
    const crvm2::OverviewFigures F = crvm2::OvFigures;
    crv::Script s;
    s.window("Accounts Receivable Overview").read("list").close();
    run(s, crvm2::OVBrowseARCust);
    const Rows rows = listRows(reading("list"));
    ASSERT_EQ(rows.size(), 3u);
    auto sum = [&](size_t col) {
        int64_t t = 0;
        for (const auto& r : rows)
            t += cents(r[col]);
        return t;
    };
    EXPECT_EQ(sum(2), F.CURRENTARBALANCE.raw());
    EXPECT_EQ(sum(3), F.ARAGINGCURRENT.raw());
    EXPECT_EQ(sum(4), F.ARAGING1.raw());
    EXPECT_EQ(sum(5), F.ARAGING2.raw());
    EXPECT_EQ(sum(6), F.ARAGING3.raw());
    EXPECT_EQ(sum(7), F.ARAGING4.raw() + F.ARAGING5.raw());
    EXPECT_EQ(sum(8), F.RETENTIONRECEIVABLE.raw());
    // And each row's buckets add up to its total.
    for (const auto& r : rows) {
        int64_t buckets = 0;
        for (size_t k = 3; k <= 7; ++k)
            buckets += cents(r[k]);
        EXPECT_EQ(buckets, cents(r[2])) << r[1];
    }
}

} // namespace

namespace {

using namespace ledtest;

void loadCustomer(uint32_t id)
{
    crvdata::ARCUST.open();
    crvdata::ARCUST.clear();
    crvdata::ARC.CustomerID = id;
    ASSERT_EQ(crvdata::ARCUST.fetch(crvdata::ARCUST.KeyCustomerID), 0);
    crvdata::ARCUST.close();
}

TEST_F(Receivables, CustomerOverviewAgesByItsOwnPeriods)
{
    writeLedgerCompany();
    crvm2::refreshOverview('R', 0);
    crv::Script s;
    s.window("Open AR Invoices  (Customer 1 - Alder Homes)").read("all").close();
    run(s, [] {
        loadCustomer(1);
        crvdata::GLOBALREQUEST = 2;
        crvm2::OVViewARCust();
    });
    const std::string all = reading("all");
    ovtest::Sql sql(company->database());
    const std::string c = " WHERE c = 1";
    EXPECT_EQ(unapplied(sql, 1), 25000);
    // Nothing is current but what is not yet due: the invoice due today is in the first period
    // (with A-102 of 30 days), and Current is only the unapplied receipt, taken off.
    EXPECT_EQ(value(all, "CURRENTOPEN"), "-250.00");
    // The credit is not aged; A-106 ages its net open amount without its open retention.
    const char* periods[5] = {"1,500.00", "1,450.00", "250.00", "400.00", "200.00"};
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(value(all, "AGING" + std::to_string(k)), periods[k - 1]) << k;
    EXPECT_EQ(value(all, "UNRECONCILEDRECEIPTS"), "250.00");
    // Total Balance is the aged invoices'; the unapplied receipt does not change it.
    EXPECT_EQ(value(all, "TOTALOPEN"), "3,800.00");
    // The open posted invoices, the credit among them.
    const Rows rows = listRows(all, "list ?BROWSE:12");
    ASSERT_EQ(int64_t(rows.size()), sql.one(sqlOf(kOpenInvoices) + "SELECT COUNT(*) FROM b" + c + " AND net <> 0"));
    EXPECT_EQ(rows[5][4], "1,150.00");
    EXPECT_EQ(rows[5][6], "150.00");
    EXPECT_EQ(rows[4][4], "-150.00");
    EXPECT_EQ(value(all, "TYPEDESC"), "Balance Forward");
    // Two-level headings: the amounts and the retention under their own heading.
    EXPECT_NE(all.find("  header | Invoice # | Inv. Date | Due Date | Original | Net Open | Original | Open\n"),
              std::string::npos) << all;
    EXPECT_NE(all.find("= \"Invoice Amount\""), std::string::npos);
    EXPECT_NE(all.find("= \"Retention Amount\""), std::string::npos);
    // The invoice view is not there: its button is off.
    EXPECT_NE(all.find("button \"&View Invoice\" [disabled]"), std::string::npos);
}

TEST_F(Receivables, ANoteIsFiledUnderTheCustomerShown)
{
    writeLedgerCompany();
    crv::Script s;
    auto& w = s.window("Open AR Invoices  (Customer 2 - O'Brien Builders)");
    w.tab("Notes").press("&Insert").read("notes").close();
    s.window("Adding a Note").type("NOTE:Heading", "Called").press("&OK");
    run(s, [] {
        loadCustomer(2);
        // What another window left behind must not decide the owner.
        crvdata::JOBFIELD = "Job";
        crvdata::REPORTFILTER = "J-77";
        crvdata::GLOBALREQUEST = 2;
        crvm2::OVViewARCust();
    });
    ovtest::Sql sql(company->database());
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM NOTES WHERE CustomerID = 2 AND FileName = 'ARCust' AND "
                      "TRIM(EntityID) = '2' AND TRIM(Heading) = 'Called'"), 1);
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM NOTES"), 1);
    EXPECT_NE(reading("notes").find("| Called |"), std::string::npos) << reading("notes");
}

TEST_F(Receivables, CustomerOverviewRefusesToAddOrDelete)
{
    writeLedgerCompany();
    for (int request : {1, 3}) {
        crv::Script s;
        s.outside.answer("OK");
        run(s, [request] {
            loadCustomer(1);
            crvdata::GLOBALREQUEST = uint8_t(request);
            crvm2::OVViewARCust();
            EXPECT_EQ(crvdata::GLOBALRESPONSE, 2);
        });
    }
}

} // namespace

namespace {

using namespace ledtest;

// The SQL condition of a figure over b (bucket k) and the invoice table.
struct Figure {
    int index;
    std::vector<std::string> customers; // listed, by name
};

TEST_F(Receivables, PeriodWindowListsTheFiguresInvoicesAndTotalsTheirRows)
{
    writeLedgerCompany();
    crvm2::refreshOverview('R', 0);
    ovtest::Sql sql(company->database());
    for (const Figure& f : std::vector<Figure>{{0, {"Alder Homes", "O'Brien Builders"}},
                                               {1, {"Alder Homes"}},
                                               {2, {"Alder Homes"}},
                                               {3, {"Alder Homes"}},
                                               {4, {"Alder Homes", "O'Brien Builders"}},
                                               {5, {"Alder Homes"}}}) {
        SCOPED_TRACE("period " + std::to_string(f.index));
        crvm2::OvPeriodIndex = uint8_t(f.index);
        crv::Script s;
        auto& w = s.window("Overdue Invoices by Customer by Aging Period");
        w.read("first");
        if (f.customers.size() > 1)
            w.choose("?BROWSE:1", 2).read("second");
        w.close();
        run(s, crvm2::OVBrowseARCustByPeriod);
        const Rows customers = listRows(reading("first"), "list ?BROWSE:1");
        ASSERT_EQ(customers.size(), f.customers.size()) << reading("first");
        for (size_t i = 0; i < customers.size(); ++i) {
            EXPECT_EQ(customers[i][1], f.customers[i]);
            const std::string shown = reading(i == 0 ? "first" : "second");
            const int id = f.customers[i] == "Alder Homes" ? 1 : 2;
            const std::string where = " WHERE c = " + std::to_string(id) + " AND net <> 0 AND k = " + std::to_string(f.index);
            const Rows invoices = listRows(shown, "list ?LIST");
            EXPECT_EQ(int64_t(invoices.size()), sql.one(sqlOf(kOpenInvoices) + "SELECT COUNT(*) FROM b" + where)) << shown;
            int64_t rowsTotal = 0;
            for (const auto& r : invoices)
                rowsTotal += cents(r[3]);
            const int64_t expected = sql.one(sqlOf(kOpenInvoices) + "SELECT SUM(net) FROM b" + where);
            EXPECT_EQ(rowsTotal, expected);
            // The customer's total is the sum of its rows, a reconciled discount taken off both.
            EXPECT_EQ(cents(value(shown, "TOTALOPENAMOUNT")), expected) << shown;
        }
        // The total of all customers is their rows', whatever receipt the overview's figure nets.
        const int64_t listed = sql.one(sqlOf(kOpenInvoices) + "SELECT COALESCE(SUM(net), 0) FROM b WHERE net <> 0 AND k = " +
                                       std::to_string(f.index));
        EXPECT_EQ(cents(value(reading("first"), "TOTALALLCUSTOMERS")), listed);
    }
}

TEST_F(Receivables, PeriodWindowLeavesOutACustomerWhoseOnlyEntryIsAnUnappliedReceipt)
{
    writeLedgerCompany();
    // A fourth customer with nothing but a receipt applied to nothing, dated in the first period.
    const auto add = [](crv::data::File& f, const std::function<void()>& fill) {
        ASSERT_EQ(f.open(), 0);
        f.clear();
        fill();
        ASSERT_EQ(f.add(), 0);
        f.close();
    };
    add(crvdata::ARCUST, [] {
        crvdata::ARC.CustomerID = 4;
        crvdata::ARC.CustomerName = "Prepaid Partners";
    });
    add(crvdata::ARRCPT, [] {
        crvdata::ARR.ReceiptNumber = 9;
        crvdata::ARR.CustomerID = 4;
        crvdata::ARR.FPPosted = 18;
        crvdata::ARR.ReceiptDate = crv::Date(int32_t(crv::today()) - 10);
        crvdata::ARR.Amount = *crv::Number::parse("3698.00");
        crvdata::ARR.Posted = 1;
    });
    crvm2::refreshOverview('R', 0);
    ASSERT_NE(crvm2::OvFigures.ARAGING1.raw(), 0);
    crvm2::OvPeriodIndex = 1;
    crv::Script s;
    s.window("Overdue Invoices by Customer by Aging Period").read("first").close();
    run(s, crvm2::OVBrowseARCustByPeriod);
    const Rows customers = listRows(reading("first"), "list ?BROWSE:1");
    ASSERT_EQ(customers.size(), 1u) << reading("first");
    EXPECT_EQ(customers[0][1], "Alder Homes");
    // The one customer's total is the total of all customers.
    EXPECT_EQ(cents(value(reading("first"), "TOTALALLCUSTOMERS")), cents(value(reading("first"), "TOTALOPENAMOUNT")));
}

TEST_F(Receivables, PeriodWindowShowsTheVoidIconAndBillings)
{
    writeLedgerCompany();
    crvm2::refreshOverview('R', 0);
    crvm2::OvPeriodIndex = 0;
    crv::Script s;
    s.window("Overdue Invoices by Customer by Aging Period").choose("?BROWSE:1", 2).read("obrien").close();
    run(s, crvm2::OVBrowseARCustByPeriod);
    // The voided invoice still open shows its icon (2).
    EXPECT_NE(reading("obrien").find("B-203"), std::string::npos) << reading("obrien");

    crvm2::OvPeriodIndex = 12;
    crv::Script y;
    y.window("Year to Date Billings").read("ytd").close();
    run(y, crvm2::OVBrowseARCustByPeriod);
    EXPECT_EQ(cents(value(reading("ytd"), "TOTALALLCUSTOMERS")), crvm2::OvFigures.YTDSALES.raw());
    EXPECT_NE(reading("ytd").find("| Amount | Retention |"), std::string::npos) << reading("ytd");
}

} // namespace

namespace {

using namespace ledtest;

// The company overview's figures open these windows once they are exported: the receivables
// balance the receivables overview, an aging figure the period window of its period.
TEST_F(Receivables, CompanyOverviewFiguresOpenTheDrillDowns)
{
    writeLedgerCompany();
    crvdata::ACCOUNTFIELD = "O";
    crvm2::registerProcedure("OVBROWSEARCUST", crvm2::OVBrowseARCust);
    crvm2::registerProcedure("OVBROWSEARCUSTBYPERIOD", crvm2::OVBrowseARCustByPeriod);
    crv::Script s;
    auto& o = s.window("Company Overview");
    o.read("overview");
    o.mouse("?CURRENTARBALANCEREGION", "down", 1, 1).mouse("?CURRENTARBALANCEREGION", "up", 1, 1);
    o.mouse("?ARAGING2REGION", "down", 1, 1).mouse("?ARAGING2REGION", "up", 1, 1);
    o.close();
    s.window("Accounts Receivable Overview").read("ar").close();
    s.window("Overdue Invoices by Customer by Aging Period").read("period").close();
    run(s, crvm2::Overview);
    crvm2::registerProcedure("OVBROWSEARCUST", nullptr);
    crvm2::registerProcedure("OVBROWSEARCUSTBYPERIOD", nullptr);
    EXPECT_EQ(listRows(reading("ar"), "list ?BROWSE:1").size(), 2u) << reading("ar");
    EXPECT_NE(reading("period").find("31-60 Days"), std::string::npos);
}

} // namespace

namespace {

using namespace ledtest;

TEST_F(Receivables, EmailGoesToTheCustomersAddressOrSaysItIsNotValid)
{
    writeLedgerCompany();
    crvm2::refreshOverview('R', 0);
    crv::Script s;
    s.window("Open AR Invoices  (Customer 2 - O'Brien Builders)")
        .press("?SENDEMAIL")
        .answer("OK", "Please enter a valid email address.")
        .close();
    run(s, [] {
        loadCustomer(2);
        crvdata::GLOBALREQUEST = 2;
        crvm2::OVViewARCust();
    });
    crv::Script a;
    a.window("Open AR Invoices  (Customer 1 - Alder Homes)").press("?SENDEMAIL").close();
    a.window("Send Message").read("mail").press("&Cancel");
    run(a, [] {
        loadCustomer(1);
        crvdata::GLOBALREQUEST = 2;
        crvm2::OVViewARCust();
    });
    EXPECT_NE(reading("mail").find("= \"pat@alder.example\""), std::string::npos) << reading("mail");
    EXPECT_EQ(std::string(crvdata::REPORTFILTER.clip()), "Email to Pat Alder <pat@alder.example>");
    EXPECT_EQ(reading("mail").find("Attachment:"), std::string::npos);
}

// The customer, vendor and receipt views add and delete nothing: either request is answered with
// the message naming the record and comes back cancelled.
TEST_F(Receivables, ViewsRefuseInsertAndDelete)
{
    struct Case {
        void (*view)();
        const char* what;
    };
    for (const Case& c : {Case{crvm2::OVViewARCust, "customer"}, Case{crvm2::OVViewAPVendor, "vendor"},
                          Case{crvm2::OVViewARRcpt, "receipt"}})
        for (const uint8_t request : {crvdata::Request::Insert, crvdata::Request::Delete}) {
            const std::string verb = request == crvdata::Request::Insert ? "add" : "delete";
            crv::Script s;
            s.outside.answer("OK", "This window cannot " + verb + " a " + c.what + ".");
            run(s, [&] {
                crvdata::GLOBALREQUEST = request;
                c.view();
                EXPECT_EQ(crvdata::GLOBALRESPONSE, crvdata::Response::Cancelled) << c.what << " " << verb;
            });
        }
}

} // namespace
