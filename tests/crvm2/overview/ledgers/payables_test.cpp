// The payables drill-downs: their figures against SQL over the ledger company and against the
// company overview's payables figures; payment holds.
#include "crvdata/APINV.h"
#include "crvdata/APVENDOR.h"
#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/dashboard/refresh.h"
#include "crvm2/overview/ledgers/holds_values.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/ledgers/ledgers.h"
#include "ledger_company.h"
#include "list_rows.h"
#include "tests/crvm2/overview/jobs/colour_probe.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/threads.h"
#include "sql.h"

namespace {

using namespace ledtest;

using Payables = LedgerTest;

// Amount due and bucket of every payables invoice, in SQL.
std::string apSql(const std::string& select)
{
    const std::string t = std::to_string(int32_t(testToday()));
    return "WITH b AS (SELECT VendorID v, Posted p, PayStatusFlag s, ApprovedAmount - Retention - Payments - "
           "DiscountTaken due, ApprovedAmount - Payments owed, Retention - RetentionBillingsApplied ret, ApprovedAmount <> Payments unpaid, CASE WHEN "
           "DueDate >= " + t + " THEN 0 WHEN DueDate >= " + t + " - 30 THEN 1 WHEN DueDate >= " + t +
           " - 60 THEN 2 WHEN DueDate >= " + t + " - 90 THEN 3 WHEN DueDate >= " + t + " - 120 THEN 4 ELSE 5 END k "
           "FROM APINV) " + select;
}

void loadVendor(uint32_t id)
{
    crvdata::APVENDOR.open();
    crvdata::APVENDOR.clear();
    crvdata::APV.VendorID = id;
    ASSERT_EQ(crvdata::APVENDOR.fetch(crvdata::APVENDOR.KeyVendorID), 0);
    crvdata::APVENDOR.close();
}

TEST_F(Payables, VendorOverviewAgesWithThirtyDayStepsFromTheDueDate)
{
    writeLedgerCompany();
    crv::Script s;
    s.window("Open AP Invoices  (Vendor 10 - Birch Supply)").read("all").close();
    run(s, [] {
        loadVendor(10);
        crvdata::GLOBALREQUEST = 2;
        crvm2::OVViewAPVendor();
    });
    const std::string all = reading("all");
    ovtest::Sql sql(company->database());
    auto sum = [&](const std::string& where) {
        return sql.one(apSql("SELECT COALESCE(SUM(due), 0) FROM b WHERE v = 10 AND unpaid" + where));
    };
    EXPECT_EQ(cents(value(all, "TOTALOPEN")), sum(""));
    // Only what is not yet due is current: the invoice due today is in 1-30 days, with the one
    // of 30 days and the unposted one, which is aged but not listed; the paid one neither.
    EXPECT_EQ(value(all, "CURRENTOPEN"), "0.00");
    EXPECT_EQ(value(all, "AGING1"), "1,210.00");
    EXPECT_EQ(cents(value(all, "AGING1")), sum(" AND k <= 1"));
    for (int k = 2; k <= 5; ++k)
        EXPECT_EQ(cents(value(all, "AGING" + std::to_string(k))), sum(" AND k = " + std::to_string(k))) << k;
    const Rows rows = listRows(all, "list ?LIST");
    ASSERT_EQ(rows.size(), 4u) << all;
    EXPECT_EQ(rows[3][4], "-50.00");
    EXPECT_EQ(value(all, "TYPEDESC"), "Vendor");
    EXPECT_EQ(value(all, "CITYSTATEZIP"), "WA  98002");
    // Two-level headings: the amounts and the retention under their own heading.
    EXPECT_NE(all.find("  header | Invoice # | Inv. Date | Due Date | Original | Net Open | Original | Open\n"),
              std::string::npos) << all;
    EXPECT_NE(all.find("= \"Invoice Amount\""), std::string::npos);
    EXPECT_NE(all.find("= \"Retention Amount\""), std::string::npos);
}

TEST_F(Payables, PeriodWindowTotalsTheAmountDueColumnAndAgreesWithTheOverview)
{
    writeLedgerCompany();
    crvm2::refreshOverview('P', 0);
    const crvm2::OverviewFigures F = crvm2::OvFigures;
    ovtest::Sql sql(company->database());
    const crvm2::Money* figures[6] = {&F.APAGINGCURRENT, &F.APAGING1, &F.APAGING2, &F.APAGING3, &F.APAGING4, &F.APAGING5};
    // What the overview's aging holds beyond the listed amount due: unbilled retention and the
    // unposted invoice of the first period.
    const int64_t beyond[6] = {0, 4000 + 25000, 0, 0, 0, 0};
    for (int k = 0; k <= 5; ++k) {
        SCOPED_TRACE("period " + std::to_string(k));
        crvm2::OvPeriodIndex = uint8_t(k);
        crv::Script s;
        s.window("Overdue Invoices by Vendor by Aging Period").read("first").close();
        run(s, crvm2::OVBrowseAPVendorByPeriod);
        const Rows vendors = listRows(reading("first"), "list ?BROWSE:1");
        const int64_t flagged = sql.one(apSql("SELECT COUNT(DISTINCT v) FROM b WHERE s IN ('O', 'U') AND due <> 0 AND k = " +
                                              std::to_string(k)));
        EXPECT_EQ(int64_t(vendors.size()), flagged) << reading("first");
        if (vendors.empty())
            continue;
        const int id = std::stoi(vendors[0][0]);
        const Rows invoices = listRows(reading("first"), "list ?LIST");
        int64_t column = 0;
        for (const auto& r : invoices)
            column += cents(r[3]);
        const std::string where = " WHERE v = " + std::to_string(id) + " AND p > 0 AND (due <> 0 OR ret <> 0) AND k = " +
                                  std::to_string(k);
        EXPECT_EQ(column, sql.one(apSql("SELECT COALESCE(SUM(due), 0) FROM b" + where)));
        EXPECT_EQ(int64_t(invoices.size()), sql.one(apSql("SELECT COUNT(*) FROM b" + where)));
        // The vendor's total is approved less payments: retention and discounts taken stay in.
        EXPECT_EQ(cents(value(reading("first"), "TOTALOPENAMOUNT")),
                  sql.one(apSql("SELECT COALESCE(SUM(owed), 0) FROM b" + where)));
        EXPECT_EQ(cents(value(reading("first"), "TOTALALLVENDORS")), figures[k]->raw());
        if (vendors.size() == 1) {
            EXPECT_EQ(column + beyond[k], figures[k]->raw());
        }
    }
}

TEST_F(Payables, HoldsOnOneInvoiceTheListedOnesAndAllOfAVendor)
{
    writeLedgerCompany();
    crvm2::refreshOverview('P', 0);
    ovtest::Sql sql(company->database());
    crvm2::OvPeriodIndex = 4;
    crv::Script s;
    auto& w = s.window("Overdue Invoices by Vendor by Aging Period");
    w.choose("?LIST", 2).press("Hold");     // E-1102, through the hold window
    w.choose("?LIST", 1).press("Release");  // E-1101
    w.close();
    s.window("Placing a Payment Hold").type("?HoldReason", "Short shipped").press("Place Hold");
    run(s, crvm2::OVBrowseAPVendorByPeriod);
    EXPECT_EQ(sql.one("SELECT HoldPayment FROM APINV WHERE InvoiceID = 1102"), 1);
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM APINV WHERE InvoiceID = 1102 AND TRIM(HoldReason) = 'Short shipped'"), 1);
    EXPECT_EQ(sql.one("SELECT HoldPayment FROM APINV WHERE InvoiceID = 1101"), 0);

    // All of Birch's open invoices, posted or not and of every period, and the vendor itself.
    crvm2::OvPeriodIndex = 0;
    crv::Script all;
    all.window("Overdue Invoices by Vendor by Aging Period").press("Hold All").answer("&All").close();
    run(all, crvm2::OVBrowseAPVendorByPeriod);
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM APINV WHERE VendorID = 10 AND HoldPayment = 1"), 5);
    EXPECT_EQ(sql.one("SELECT HoldPayment FROM APINV WHERE InvoiceID = 1005"), 0); // paid
    EXPECT_EQ(sql.one("SELECT HoldPayment FROM APVENDOR WHERE VendorID = 10"), 1);

    // Released for the listed (current) invoices only.
    crv::Script listed;
    listed.window("Overdue Invoices by Vendor by Aging Period").press("Release All").answer("&Listed").close();
    run(listed, crvm2::OVBrowseAPVendorByPeriod);
    EXPECT_EQ(sql.one("SELECT HoldPayment FROM APINV WHERE InvoiceID = 1001"), 0);
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM APINV WHERE VendorID = 10 AND HoldPayment = 1"), 4);
}

} // namespace

namespace {

using namespace ledtest;

TEST_F(Payables, PayablesOverviewListsOpenInvoicesWithTotalsOfTheirRows)
{
    writeLedgerCompany();
    crvm2::refreshOverview('P', 0);
    ovtest::Sql sql(company->database());
    crv::Script s;
    s.window("Accounts Payable Overview").read("vendor").tab("by &Due Date").read("due").close();
    run(s, crvm2::OVBrowseAPInv);
    const Rows vendor = listRows(reading("vendor"), "list ?BROWSE:1");
    const int64_t open = sql.one(apSql("SELECT COUNT(*) FROM b WHERE due <> 0 OR ret <> 0"));
    ASSERT_EQ(int64_t(vendor.size()), open) << reading("vendor");
    // Each total is the sum of its own tab's Amount column.
    const struct {
        const char *reading, *list, *total;
        size_t amount;
    } tabs[] = {{"vendor", "list ?BROWSE:1", "?TOTALAMOUNT", 4}, {"due", "list ?BROWSE:3", "?TOTALAMOUNT:3", 5}};
    for (const auto& t : tabs) {
        const Rows rows = listRows(reading(t.reading), t.list);
        ASSERT_EQ(int64_t(rows.size()), open) << reading(t.reading);
        int64_t column = 0;
        for (const auto& r : rows)
            column += cents(r.at(t.amount));
        EXPECT_EQ(cents(value(reading(t.reading), t.total)), column) << t.reading;
    }
    // The net total is the sum of the rows' Net Amount, whether a discount is still to take or not.
    int64_t net = 0;
    for (const auto& r : vendor)
        net += cents(r.at(7));
    EXPECT_EQ(cents(value(reading("vendor"), "?TOTALNETAMOUNT")), net);
    // The vendor order takes the discount taken off the amount, the others do not.
    EXPECT_EQ(cents(value(reading("vendor"), "?TOTALAMOUNT")) + 1000, cents(value(reading("due"), "?TOTALAMOUNT:3")));
    // The vendor order's amount is the overview's balance plus unbilled retention of the listed.
    EXPECT_EQ(cents(value(reading("vendor"), "?TOTALAMOUNT")),
              sql.one(apSql("SELECT SUM(due + ret) FROM b WHERE due <> 0 OR ret <> 0")));
    EXPECT_NE(reading("vendor").find("O'Neil Electric"), std::string::npos);
}

TEST_F(Payables, FromTheDiscountFigureThePayablesOverviewOpensOnDiscounts)
{
    writeLedgerCompany();
    crvm2::OvAPInvFromOverview = 1;
    crv::Script s;
    s.window("Accounts Payable Overview").read("first").close();
    run(s, crvm2::OVBrowseAPInv);
    EXPECT_EQ(crvm2::OvAPInvFromOverview, 0);
    EXPECT_NE(reading("first").find("= \"by Di&scount Date\""), std::string::npos) << reading("first");
}

} // namespace

namespace {

using namespace ledtest;

TEST_F(Payables, HoldInThePayablesOverviewWritesTheReasonTypedInTheHoldWindow)
{
    writeLedgerCompany();
    ovtest::Sql sql(company->database());
    const int64_t before = sql.one("SELECT COUNT(*) FROM APINV WHERE HoldPayment = 1");
    crv::Script s;
    s.window("Accounts Payable Overview").choose("?BROWSE:1", 1).press("?PLACEHOLD").close();
    s.window("Placing a Payment Hold").type("?HoldReason", "Lien waiver missing").press("Place Hold");
    run(s, crvm2::OVBrowseAPInv);
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM APINV WHERE HoldPayment = 1"), before + 1);
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM APINV WHERE TRIM(HoldReason) = 'Lien waiver missing'"), 1);
}

} // namespace

namespace {

using namespace ledtest;

void discount(uint32_t invoice, const char* amount, int expiredDaysAgo)
{
    ASSERT_EQ(crvdata::APINV.open(), 0);
    crvdata::APINV.clear();
    crvdata::API.InvoiceID = invoice;
    ASSERT_EQ(crvdata::APINV.fetch(crvdata::APINV.KeyInvoiceID), 0);
    crvdata::API.Discount = *crv::Number::parse(amount);
    crvdata::API.DiscountExpires = daysAgo(expiredDaysAgo);
    ASSERT_EQ(crvdata::APINV.put(), 0);
    crvdata::APINV.close();
}

// The discount tab lists only invoices with a discount, colours the discount and its expiry by
// the days since it expired (today still available, ten days ago still recent), keeps every
// other column plain and shows the legend in place of totals.
TEST_F(Payables, TheDiscountTabColoursEachDiscountByItsExpiryAndHasALegendButNoTotals)
{
    writeLedgerCompany();
    discount(1001, "12.00", 0);
    discount(1002, "8.00", 10);
    discount(1003, "6.00", 11);
    discount(1102, "4.00", -20);
    crv::Script s;
    s.window("Accounts Payable Overview").tab("by Di&scount Date").read("discounts").close();
    jobtest::ColourProbe d(s, "?LIST", 4);
    crv::runMain(crvm2::OVBrowseAPInv);
    d.check();
    const std::string& r = d.reading("discounts");
    const struct {
        const char* invoice;
        int64_t colour;
    } cases[] = {{"V-1001", 0x008000}, {"V-1002", 0xFF0000}, {"V-1003", 0x0000FF}, {"E-1102", 0x008000}};
    ASSERT_EQ(d.rows.size(), std::size(cases)) << r;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.invoice);
        const auto& columns = d.rows.at(c.invoice);
        ASSERT_EQ(columns.size(), 8u);
        for (size_t k = 0; k < columns.size(); ++k)
            EXPECT_EQ(columns[k], (jobtest::ShownColours{k == 4 || k == 5 ? c.colour : -1, -1})) << "column " << k + 1;
    }
    // In discount-date order, the longest expired first.
    const Rows rows = listRows(r, "list ?LIST");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].at(3), "V-1003");
    EXPECT_EQ(rows[2].at(3) + " " + rows[2].at(4), "V-1001 12.00") << r;
    for (const char* legend : {"Discount Available", "Expired Past 10 Days", "Expired Over 10 Days Ago"})
        EXPECT_NE(r.find(legend), std::string::npos) << legend;
    EXPECT_EQ(r.find("?TOTAL"), std::string::npos) << r;
}

// Each tab has its own columns and, but for the discount tab, its own totals under them.
TEST_F(Payables, EachTabShowsItsOwnColumnsAndTotals)
{
    writeLedgerCompany();
    crv::Script s;
    auto& w = s.window("Accounts Payable Overview");
    w.read("by &Vendor Number");
    for (const char* tab : {"by &Job Number", "by &Due Date", "by &Invoice Date"})
        w.tab(tab).read(tab);
    w.close();
    run(s, crvm2::OVBrowseAPInv);
    const struct {
        const char *tab, *list, *headings;
        std::vector<const char*> totals;
    } cases[] = {
        {"by &Vendor Number", "list ?BROWSE:1", "  header |  |  |  | Invoice # | Amount | Discount | Expires | Net Amount",
         {"?TOTALAMOUNT", "?TOTALDISCOUNT", "?TOTALNETAMOUNT"}},
        {"by &Job Number", "list ?BROWSE:2", "  header |  | Job ID | Job Name |  |  | Open Amount | Open Ret.",
         {"?TOTALAMOUNT:2", "?TOTALOPENRETENTION"}},
        {"by &Due Date", "list ?BROWSE:3", "  header |  | Due Date |  |  | Invoice # | Amount", {"?TOTALAMOUNT:3"}},
        {"by &Invoice Date", "list ?LIST:2", "  header |  | Invoice Date |  |  | Invoice # | Amount", {"?TOTALAMOUNT:4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        const std::string& r = reading(c.tab);
        const size_t list = r.find(c.list + std::string(" "));
        ASSERT_NE(list, std::string::npos) << r;
        EXPECT_EQ(r.substr(r.find('\n', list) + 1, std::string(c.headings).size()), c.headings);
        EXPECT_NE(r.find("Vendor Name and Number"), std::string::npos);
        for (const char* t : c.totals)
            EXPECT_NE(value(r, t), "<none>") << t;
    }
    // The job tab's open retention total is the sum of its column.
    int64_t retention = 0;
    for (const auto& row : listRows(reading("by &Job Number"), "list ?BROWSE:2"))
        retention += cents(row.at(6));
    EXPECT_EQ(cents(value(reading("by &Job Number"), "?TOTALOPENRETENTION")), retention);
}

} // namespace

namespace {

using namespace ledtest;

void job(uint32_t invoice, const char* jobId)
{
    ASSERT_EQ(crvdata::APINV.open(), 0);
    crvdata::APINV.clear();
    crvdata::API.InvoiceID = invoice;
    ASSERT_EQ(crvdata::APINV.fetch(crvdata::APINV.KeyInvoiceID), 0);
    crvdata::API.JobID = jobId;
    ASSERT_EQ(crvdata::APINV.put(), 0);
    crvdata::APINV.close();
}

// The highlighted row of a list in a reading: its cells, or nothing.
std::string highlighted(const std::string& reading, const std::string& list)
{
    const size_t at = reading.find(list + " ");
    if (at == std::string::npos)
        return {};
    for (size_t p = reading.find('\n', at); p != std::string::npos && p + 1 < reading.size(); p = reading.find('\n', p + 1)) {
        const std::string row = reading.substr(p + 1, reading.find('\n', p + 1) - p - 1);
        if (row.rfind("  ", 0) != 0)
            break;
        if (row.find('*') != std::string::npos && row.find('*') < row.find(" | "))
            return row;
    }
    return {};
}

// What is typed into the vendor and job lists shows in their lookup entries and the list moves
// to the first row beginning so; text typed into the entry itself moves the list too.
TEST_F(Payables, LookupEntriesShowTheTypedTextAndTheListFollowsIt)
{
    writeLedgerCompany();
    job(1002, "26-0001");
    job(1102, "31-0002");
    crv::Script s;
    s.window("Accounts Payable Overview")
        .choose("?BROWSE:1", 1).key("1").key("1").read("vendor 11")
        .key("Backspace").read("vendor 1")
        .tab("by &Job Number").choose("?BROWSE:2", 1).key("3").read("job 3")
        .type("?JOBLOOKUP", "26").read("job 26")
        .close();
    run(s, crvm2::OVBrowseAPInv);
    const struct {
        const char *reading, *list, *entry, *typed, *row;
    } cases[] = {{"vendor 11", "list ?BROWSE:1", "?VENDORLOOKUP", "\"11\"", "E-1101"},
                 {"vendor 1", "list ?BROWSE:1", "?VENDORLOOKUP", "\"1\"", "E-1101"},
                 {"job 3", "list ?BROWSE:2", "?JOBLOOKUP", "\"3\"", "31-0002"},
                 {"job 26", "list ?BROWSE:2", "?JOBLOOKUP", "\"26\"", "26-0001"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reading);
        const std::string& r = reading(c.reading);
        const size_t at = r.find(std::string(c.entry) + " ");
        ASSERT_NE(at, std::string::npos) << r;
        const std::string entry = r.substr(at, r.find('\n', at) - at);
        EXPECT_NE(entry.find(std::string("= ") + c.typed), std::string::npos) << entry;
        EXPECT_NE(highlighted(r, c.list).find(c.row), std::string::npos) << r;
    }
}

} // namespace
