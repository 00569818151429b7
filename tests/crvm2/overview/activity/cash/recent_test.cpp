// The recent documents of each ledger, the views their rows open, the payroll rights, and the
// equipment log entry view.
#include <sstream>
#include <thread>

#include "cash_company.h"
#include "crvdata/APINV.h"
#include "crvdata/APINVPMT.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"
#include "crvdata/ARRCPT.h"
#include "crvdata/EQHEADER.h"
#include "crvdata/EQLOG.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/PREMP.h"
#include "crvdata/PRTRANS.h"
#include "crvdata/USERFILE.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/activity/cash/cash.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "list_rows.h"
#include "platform/crvdata/globals/globals.h"

namespace {

using namespace cashtest;
using namespace crvdata;
using ledtest::listRows;
using ledtest::Rows;

using Recent = CashTest;

std::vector<std::string> column(const Rows& rows, size_t c)
{
    std::vector<std::string> out;
    for (const auto& r : rows)
        out.push_back(c < r.size() ? r[c] : "<none>");
    return out;
}

bool shows(const std::string& reading, const std::string& text) { return reading.find(text) != std::string::npos; }

// What each view was handed: its name, the request and the records in its buffers.
std::vector<std::string> opened;
void record(const std::string& what)
{
    opened.push_back(what + " " + std::to_string(GLOBALREQUEST));
    GLOBALRESPONSE = 2;
}

void user(int amounts, int executive)
{
    row(USERFILE, [&] {
        USR.UserID = "ADM";
        USR.PRAmounts = uint8_t(amounts);
        USR.PRExecutive = uint8_t(executive);
    });
}

// The signed-on user's record again with these rights; amounts -1: no record at all.
void userWithRights(int amounts, int executive)
{
    ASSERT_EQ(USERFILE.open(), 0);
    USERFILE.clear();
    USR.UserID = "ADM";
    if (USERFILE.fetch(USERFILE.KeyUserID) == 0)
        USERFILE.remove();
    USERFILE.close();
    if (amounts >= 0)
        user(amounts, executive);
}

class RecentViews : public Recent {
protected:
    void SetUp() override
    {
        Recent::SetUp();
        opened.clear();
        crvm2::registerProcedure("OVVIEWARINV", [] { record("ARInv " + std::to_string(ARI.InvoiceID) + " " + ARC.CustomerName.str()); });
        crvm2::registerProcedure("OVVIEWARRCPT", [] { record("ARRcpt " + std::to_string(ARR.ReceiptNumber) + " " + ARC.CustomerName.str()); });
        crvm2::registerProcedure("OVVIEWAPINV", [] { record("APInv " + std::to_string(API.InvoiceID) + " " + APV.VendorName.str()); });
        crvm2::registerProcedure("OVVIEWPRTRANS", [] { record("PRTrans " + std::to_string(PRTR.TransID) + " " + PRE.FullName.str()); });
    }
    void TearDown() override
    {
        for (const char* v : {"OVVIEWARINV", "OVVIEWARRCPT", "OVVIEWAPINV", "OVVIEWPRTRANS"})
            crvm2::registerProcedure(v, nullptr);
        Recent::TearDown();
    }
};

TEST_F(RecentViews, EachKindShowsItsOwnTabsNewestFirstAndOpensTheRightView)
{
    writeCashCompany();
    writeDocuments();
    user(1, 1);
    crv::Script s;
    s.window("Recent Accounts Receivable Transactions")
        .read("ar")
        .doubleClick("?LIST", 2)
        .tab("Receipts")
        .read("receipts")
        .choose("?LIST:2", 1)
        .press("?CHANGERECEIPT")
        .close();
    s.window("Recent Accounts Payable Transactions")
        .read("ap")
        .press("?CHANGEAPINVOICE")
        .tab("Payments")
        .read("payments")
        .press("?CHANGEPAYMENT")
        .close();
    s.window("Recent Payroll Transactions").read("pr").press("?CHANGEPR").close();
    s.window("Recent Equipment Log Transactions").read("eq").press("?CHANGE").close();
    s.window("Viewing an Equipment Log Entry").read("log").press("?CLOSE:2");
    s.window("Recent ").read("other").close();
    run(s, [] {
        for (const char* kind : {"AR", "AP", "PR", "EQ", "JC"}) {
            crvm2::OvViewKind = kind;
            crvm2::OVViewRecentAR();
        }
    });
    const std::string ar = reading("ar");
    EXPECT_EQ(column(listRows(ar, "list ?LIST "), 2), (std::vector<std::string>{"A-103", "A-102", "A-101"})) << ar;
    EXPECT_TRUE(shows(ar, "tab ?TAB1 \"Invoices\"") && shows(ar, "tab ?TAB2 \"Receipts\"")) << ar;
    EXPECT_FALSE(shows(ar, "?TAB3") || shows(ar, "?TAB5") || shows(ar, "?TAB6")) << ar;
    // A receipt without a customer shows its source and no number.
    const Rows receipts = listRows(reading("receipts"), "list ?LIST:2");
    ASSERT_EQ(receipts.size(), 2u) << reading("receipts");
    EXPECT_EQ(receipts[0][0], "");
    EXPECT_EQ(receipts[0][1], "Walk-in");
    EXPECT_EQ(receipts[1][1], "Alder Homes");

    EXPECT_EQ(column(listRows(reading("ap"), "list ?LIST:3"), 2), (std::vector<std::string>{"B-301", "B-300"}));
    EXPECT_EQ(listRows(reading("payments"), "list ?LIST:4")[0][5], "900.00") << reading("payments");
    const Rows pr = listRows(reading("pr"), "list ?LIST:5");
    ASSERT_EQ(pr.size(), 2u) << reading("pr");
    EXPECT_EQ(pr[1], (std::vector<std::string>{"10", "Dana Field", "", "", "7001", "43.00", "1,105.00", "850.00"}));

    const Rows eq = listRows(reading("eq"), "list ?LIST:6");
    EXPECT_EQ(column(eq, 6), (std::vector<std::string>{"Maintenance Category REPAIR", "Job J100 0100E",
                                                      "Equipment SK-2 REPAIR", "Account 6100", ""}))
        << reading("eq");
    EXPECT_EQ(eq[0][4], "HR");
    EXPECT_EQ(ledtest::value(reading("log"), "EQL:JournalNumber"), "23");
    EXPECT_EQ(reading("other").find("tab ?TAB"), std::string::npos) << reading("other");

    EXPECT_EQ(opened, (std::vector<std::string>{"ARInv 102 Alder Homes 2", "ARRcpt 51  2", "APInv 301 Birch Supply 2",
                                                 "APInv 300 Birch Supply 2", "PRTrans 401 Evan Boss 2"}));
}

TEST_F(RecentViews, PayrollAmountsAndExecutivesFollowTheSignedOnUsersRights)
{
    writeCashCompany();
    writeDocuments();
    const struct {
        int amounts, executive; // -1: the user has no record
        size_t rows;
        const char *earnings, *net;
    } cases[] = {{1, 1, 2, "1,105.00", "850.00"}, {0, 1, 2, "", ""}, {1, 0, 1, "1,105.00", "850.00"}, {-1, -1, 1, "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE("amounts " + std::to_string(c.amounts) + " executive " + std::to_string(c.executive));
        userWithRights(c.amounts, c.executive);
        crv::Script s;
        s.window("Recent Payroll Transactions").read("pr").close();
        run(s, [] {
            crvm2::OvViewKind = "PR";
            crvm2::OVViewRecentAR();
        });
        const Rows pr = listRows(reading("pr"), "list ?LIST:5");
        ASSERT_EQ(pr.size(), c.rows) << reading("pr");
        const auto& dana = pr.back();
        EXPECT_EQ(dana[1], "Dana Field");
        EXPECT_EQ(dana[5], "43.00");
        EXPECT_EQ(dana[6], c.earnings);
        EXPECT_EQ(dana[7], c.net);
    }
}

// A paycheck's cash line carries the employee's name and net pay: the same rights as the
// payroll kind decide whether they show, the executive's by the executive right.
TEST_F(Recent, CashLinesOfPaychecksFollowTheSignedOnUsersPayRights)
{
    writeCashCompany();
    writeDocuments();
    auto paycheck = [](uint32_t id, uint32_t employee, const char* name, const char* net) {
        row(GLTRANS, [&] {
            GLT.RecordID = id;
            GLT.AccountNumber = "1000";
            GLT.FiscalPeriod = crv::Number(18);
            GLT.JournalID = "PR";
            GLT.JournalNo = crv::Number(3);
            GLT.CreditDebit = "C";
            GLT.Amount = num(net);
            GLT.Description = name;
            GLT.EmployeeID = employee;
            GLT.CheckNo = "7001";
        });
    };
    paycheck(20, 10, "Dana Field", "850.00");
    paycheck(21, 11, "Evan Boss", "5000.00");
    const struct {
        int amounts, executive; // -1: the user has no record
        const char *boss, *bossNet, *dana, *danaNet;
    } cases[] = {{1, 1, "Evan Boss", "5,000.00", "Dana Field", "850.00"},
                 {1, 0, "Masked", "", "Dana Field", "850.00"},
                 {0, 1, "Masked", "", "Masked", ""},
                 {-1, -1, "Masked", "", "Masked", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE("amounts " + std::to_string(c.amounts) + " executive " + std::to_string(c.executive));
        userWithRights(c.amounts, c.executive);
        crv::Script s;
        s.window("Recent Cash Transactions").read("cash").close();
        run(s, [] {
            crvm2::OvViewKind = "Cash";
            crvm2::OVViewRecentCash();
        });
        const Rows lines = listRows(reading("cash"), "list ?LIST:2");
        ASSERT_GE(lines.size(), 3u) << reading("cash");
        EXPECT_EQ((std::vector<std::string>{lines[0][5], lines[0][8]}), (std::vector<std::string>{c.boss, c.bossNet}));
        EXPECT_EQ((std::vector<std::string>{lines[1][5], lines[1][8]}), (std::vector<std::string>{c.dana, c.danaNet}));
        // A line that pays no one shows in full.
        EXPECT_EQ((std::vector<std::string>{lines[2][5], lines[2][7]}), (std::vector<std::string>{"Adjust cash", "10.00"}));
        EXPECT_EQ(reading("cash").find("5,000.00") == std::string::npos, std::string(c.bossNet).empty()) << reading("cash");
    }
}

std::string prompted(const std::string& reading, const std::string& label)
{
    std::istringstream in(reading);
    for (std::string l; std::getline(in, l);)
        if (l.rfind("prompt " + label, 0) == 0) {
            const size_t q = l.find('"');
            return q == std::string::npos ? "" : l.substr(q + 1, l.rfind('"') - q - 1);
        }
    return "<none>";
}

TEST_F(Recent, TheLogEntryViewShowsWhereTheUsageWasCharged)
{
    writeCashCompany();
    writeDocuments();
    const struct {
        uint32_t log;
        const char *first, *firstPrompt, *second, *secondPrompt, *employee;
    } cases[] = {{1, "6100 -  Equipment Expense", "Account:", "", "", "(12) Fran Driver"},
                 {2, "J100 -  Main Street", "Job:", "0100E -  Site work", "Cost Code:", ""},
                 {3, "SK-2 -  Skid Steer", "Equipment:", "REPAIR -  Repairs", "Category:", ""},
                 {4, "REPAIR -  Repairs", "Category:", "", "", ""},
                 {5, "", "Distribution 1:", "", "Distribution 2:", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE("log " + std::to_string(c.log));
        crv::Script s;
        s.window("Viewing an Equipment Log Entry").read("log").press("?CLOSE:2");
        const uint32_t id = c.log;
        run(s, [id] {
            EQLOG.open();
            EQLOG.set();
            while (EQLOG.next() == 0 && EQL.LOGID != id) {
            }
            EQLOG.close();
            GLOBALREQUEST = 2;
            crvm2::OVViewEQLog();
            EXPECT_EQ(GLOBALRESPONSE, 2);
        });
        const std::string log = reading("log");
        EXPECT_EQ(ledtest::value(log, "DISTRIBUTION1"), c.first) << log;
        EXPECT_EQ(ledtest::value(log, "DISTRIBUTION2"), c.second);
        EXPECT_EQ(prompted(log, "?DISTRIBUTION1:PROMPT"), c.firstPrompt);
        EXPECT_EQ(prompted(log, "?DISTRIBUTION2:PROMPT"), c.secondPrompt);
        EXPECT_EQ(ledtest::value(log, "EMPLOYEENAME"), c.employee);
        EXPECT_EQ(ledtest::value(log, "EQH:Description"), "Excavator");
    }
}

TEST_F(Recent, TheLogEntryViewToViewIsReadOnlyAndRefusesInsertAndDelete)
{
    writeCashCompany();
    writeDocuments();
    crvm2::registerProcedure("VIEWPOSTINGREPORTS", [] {});
    crv::Script s;
    s.window("View Record").read("view").press("?CLOSE:2");
    s.outside.answer("OK", "cannot add");
    s.outside.answer("OK", "cannot delete");
    run(s, [] {
        EQLOG.open();
        EQLOG.set();
        EQLOG.next();
        EQLOG.close();
        for (uint8_t request : {6, 1, 3}) {
            GLOBALREQUEST = request;
            crvm2::OVViewEQLog();
        }
    });
    crvm2::registerProcedure("VIEWPOSTINGREPORTS", nullptr);
    const std::string v = reading("view");
    EXPECT_TRUE(shows(v, "button \"View Posting Reports\" [disabled]")) << v;
    EXPECT_TRUE(shows(v, "[readonly] = \"EX-1\"")) << v;
}

} // namespace

namespace {

// Record buffers belong to their thread: a list opened again on another thread reads that
// thread's buffers, not the first one's.
TEST_F(Recent, ListsOpenedAgainOnAnotherThreadShowTheirRecords)
{
    writeCashCompany();
    writeDocuments();
    auto eq = [this](const std::string& name) {
        crv::Script s;
        s.window("Recent Equipment Log Transactions").read(name).close();
        run(s, [] {
            crvm2::OvViewKind = "EQ";
            crvm2::OVViewRecentAR();
        });
    };
    std::thread first([&] { eq("first"); });
    first.join();
    const std::string before = reading("first");
    eq("again");
    EXPECT_EQ(reading("again"), before);
    EXPECT_EQ(listRows(before, "list ?LIST:6").size(), 5u) << before;
}

} // namespace
