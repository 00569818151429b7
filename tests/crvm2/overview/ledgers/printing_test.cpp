// Printing from the receivables windows: the temporary aging limits, and statements from the
// user's own statement limits with every customer of the figure listed.
#include <filesystem>

#include "crvdata/ARCUST.h"
#include "crvdata/ARLIMITS.h"
#include "crvdata/LIMLIST.h"
#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "platform/runtime/values/picture.h"
#include "crvm2/overview/dashboard/refresh.h"
#include "crvm2/overview/ledgers/ledgers.h"
#include "full_disk.h"
#include "ledger_company.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/kits/previewer/printing.h"
#include "platform/runtime/report/page.h"
#include "sql.h"
#include "tests/platform/kits/previewer/printed_text.h"

namespace {

using namespace ledtest;
using namespace crvdata;

using Printing = LedgerTest;

void loadCustomer(uint32_t id)
{
    ARCUST.open();
    ARCUST.clear();
    ARC.CustomerID = id;
    ASSERT_EQ(ARCUST.fetch(ARCUST.KeyCustomerID), 0);
    ARCUST.close();
}

void statementLimits(const char* user)
{
    ASSERT_EQ(ARLIMITS.open(), 0);
    ARLIMITS.clear();
    ARL.LimitID = 7;
    ARL.Report = "Overview Statement";
    ARL.UserID = user;
    ARL.SELECTEDCUSTOMERS = 2;
    ASSERT_EQ(ARLIMITS.add(), 0);
    ARLIMITS.close();
}

TEST_F(Printing, AgingPrintsFromATemporaryLimitsRecordThatIsThenDeleted)
{
    writeLedgerCompany();
    crvm2::refreshOverview('R', 0);
    GLO_PRINTPREVIEW = 0; // straight to the printer
    crv::Script s;
    s.window("Open AR Invoices  (Customer 1 - Alder Homes)").press("Print &Aging").answer("&Print Now").close();
    run(s, [] {
        loadCustomer(1);
        GLOBALREQUEST = 2;
        crvm2::OVViewARCust();
    });
    const auto log = crv::previewer::printLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("Accounts Receivable Overview"), std::string::npos) << log[0];
    ovtest::Sql sql(company->database());
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM ARLIMITS"), 0);
    EXPECT_EQ(GLO_PRINTPREVIEW, 1);
}

// The period window's aging covers its period only, aged by due date; the right-click menu prints
// it straight to the printer.
TEST_F(Printing, APeriodsAgingCarriesThePeriodInItsLimitsAndListsOnlyThatPeriod)
{
    writeLedgerCompany();
    crvm2::refreshOverview('R', 0);
    crvm2::OvPeriodIndex = 2;
    std::string page;
    crvtest::collectPrintedText(page);
    crv::Script s;
    s.window("Overdue Invoices by Customer by Aging Period")
        .rightClick("Print Aging Report")
        .popup("Print Report Directly to Default Printer")
        .answer("&Print Now")
        .close();
    run(s, crvm2::OVBrowseARCustByPeriod);
    crvm2::OvPeriodIndex = 0;
    crv::previewer::setPrintHook(nullptr);
    // The aging report the customer list prints, of this period's customers, with its total.
    EXPECT_NE(page.find("Accounts Receivable Aging\n"), std::string::npos) << page;
    EXPECT_NE(page.find("Overdue 31-60 Days\n"), std::string::npos) << page;
    EXPECT_NE(page.find("Report Total:\n"), std::string::npos) << page;
    // Alder's; O'Brien owes nothing due 31 to 60 days ago.
    EXPECT_NE(page.find("Alder Homes"), std::string::npos) << page;
    EXPECT_NE(page.find("1,450.00"), std::string::npos) << page;
    EXPECT_EQ(page.find("O'Brien"), std::string::npos) << page;
    EXPECT_EQ(GLO_PRINTPREVIEW, 1);
}

// The receivables overview's aging prints what its rows show, each customer's buckets adding
// up to its total, and the report's total; previewed, it offers the PDF and e-mail buttons.
TEST_F(Printing, TheOverviewsAgingPrintsItsRowsAndTheirTotal)
{
    writeLedgerCompany();
    crvm2::refreshOverview('R', 0);
    GLO_PRINTPREVIEW = 0;
    std::string page;
    crvtest::collectPrintedText(page);
    crv::Script s;
    s.window("Accounts Receivable Overview").read("list").press("Print Aging Report").answer("&Print Now").close();
    run(s, crvm2::OVBrowseARCust);
    crv::previewer::setPrintHook(nullptr);
    // Alder: 3,400.00 in all, 100.00 of it in the first period once its unapplied receipt is off.
    for (const char* shown : {"Alder Homes", "3,400.00", "1,000.00", "100.00", "O'Brien Builders", "Report Total:",
                              "91+ Days", "Retention"})
        EXPECT_NE(page.find(std::string(shown) + "\n"), std::string::npos) << shown << "\n" << page;
    // The report's total is the company overview's receivables balance.
    const std::string totals = page.substr(std::min(page.find("Report Total:"), page.size()));
    const std::string balance(crv::trimView(crv::format(crv::Value(crvm2::OvFigures.CURRENTARBALANCE), "n-19.2")));
    EXPECT_NE(totals.find(balance + "\n"), std::string::npos) << balance << "\n" << totals;
    ovtest::Sql sql(company->database());
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM ARLIMITS"), 0);
    EXPECT_EQ(GLO_PRINTPREVIEW, 1);

    crv::Script preview;
    preview.window("Accounts Receivable Overview").press("Print Aging Report").answer("&Print Now");
    const std::string pdf = CRV_BINARY_DIR "/screenshots/receivables_overview_aging.pdf";
    std::filesystem::create_directories(CRV_BINARY_DIR "/screenshots");
    std::filesystem::remove(pdf);
    preview.window("PRINTPREVIEW").read("preview").press("Generate PDF File");
    preview.windows[0].file(pdf).answer("&No", "view the PDF").close();
    run(preview, crvm2::OVBrowseARCust);
    const std::string shown = reading("preview");
    EXPECT_NE(shown.find("Email Report (pdf)"), std::string::npos) << shown;
    EXPECT_TRUE(std::filesystem::exists(pdf));
}

TEST_F(Printing, ALimitsRecordThatCouldNotBeWrittenIsNeitherPrintedNorDeleted)
{
    writeLedgerCompany();
    statementLimits("BOB"); // a record of another's that must survive
    crvm2::refreshOverview('R', 0);
    crv::Script s;
    auto& w = s.window("Open AR Invoices  (Customer 1 - Alder Homes)");
    w.press("Print &Aging").answer("&Print Now").answer("OK", "Inserting ARLimits").close();
    run(s, [&] {
        loadCustomer(1);
        GLOBALREQUEST = 2;
        ovtest::FullDisk full; // no write succeeds from here on
        crvm2::OVViewARCust();
    });
    EXPECT_TRUE(crv::previewer::printLog().empty());
    ovtest::Sql sql(company->database());
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM ARLIMITS"), 1);
}

TEST_F(Printing, ListedStatementsCoverEveryCustomerOfTheFigureThroughTheUsersOwnLimits)
{
    writeLedgerCompany();
    statementLimits("BOB"); // first in the file: another user's list, left alone
    crvm2::refreshOverview('R', 0);
    GLO_PRINTPREVIEW = 0;
    crvm2::OvPeriodIndex = 0;
    crv::Script s;
    s.window("Overdue Invoices by Customer by Aging Period").press("Print Statements").answer("&Listed").close();
    run(s, crvm2::OVBrowseARCustByPeriod);
    ovtest::Sql sql(company->database());
    const int64_t mine = sql.one("SELECT LimitID FROM ARLIMITS WHERE TRIM(UserID) = 'ADM' AND TRIM(Report) = 'Overview Statement'");
    ASSERT_NE(mine, 0);
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM LIMLIST WHERE LimitID = " + std::to_string(mine)), 2);
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM LIMLIST WHERE LimitID = " + std::to_string(mine) + " AND NumericValue IN (1, 2)"), 2);
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM LIMLIST WHERE LimitID <> " + std::to_string(mine)), 0);
    ASSERT_EQ(crv::previewer::printLog().size(), 1u);

    // Again: the list is replaced, not added to; the one-customer statement uses the same record.
    EXPECT_EQ(GLO_PRINTPREVIEW, 1);
    GLO_PRINTPREVIEW = 0;
    run(s, crvm2::OVBrowseARCustByPeriod);
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM LIMLIST"), 2);
    crv::Script one;
    one.window("Open AR Invoices  (Customer 1 - Alder Homes)").press("Print &Statement").close();
    GLO_PRINTPREVIEW = 0;
    run(one, [] {
        loadCustomer(1);
        GLOBALREQUEST = 2;
        crvm2::OVViewARCust();
        EXPECT_EQ(std::string(REPORTFILTER.clip()), std::to_string(ARL.LimitID));
    });
    EXPECT_EQ(std::string(REPORTFILTER.clip()), std::to_string(mine));
    EXPECT_EQ(crv::previewer::printLog().size(), 3u);
}

} // namespace

namespace {

using namespace ledtest;
using PayablesPrinting = LedgerTest;

// The payables period window's aging: that period's past-due invoices only.
TEST_F(PayablesPrinting, APeriodsAgingListsOnlyTheVendorsOwingInThatPeriod)
{
    writeLedgerCompany();
    crvm2::refreshOverview('P', 0);
    crvm2::OvPeriodIndex = 4;
    crvdata::GLO_PRINTPREVIEW = 0;
    std::string page;
    crvtest::collectPrintedText(page);
    crv::Script s;
    s.window("Overdue Invoices by Vendor by Aging Period").press("Print Aging Report").answer("&Print Now").close();
    run(s, crvm2::OVBrowseAPVendorByPeriod);
    crvm2::OvPeriodIndex = 0;
    crv::previewer::setPrintHook(nullptr);
    EXPECT_NE(page.find("Accounts Payable Overview - 91-120 Days"), std::string::npos) << page;
    EXPECT_NE(page.find("O'Neil Electric"), std::string::npos) << page;
    EXPECT_EQ(page.find("Birch Supply"), std::string::npos) << page;
}

} // namespace
