// The cash and credit-card account lists, the account view and the recent cash lines, against the
// small company's ledger and an SQL computation of their own over the same tables.
#include <sstream>

#include "cash_company.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLTRANS.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/activity/cash/cash.h"
#include "crvm2/overview/activity/cash/credit_rows.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "list_rows.h"
#include "platform/crvdata/globals/globals.h"
#include "tests/platform/crvdata/open_company.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/window/dialogs.h"

namespace {

using namespace cashtest;
using namespace crvdata;
using ledtest::listRows;
using ledtest::Rows;

using CashLists = CashTest;

// Cents as the picture shows them, without leading blanks.
std::string shown(int64_t cents, const char* picture)
{
    std::string t = crv::format(crv::Value(crv::Number::fromScaled(cents, 2)), picture);
    return t.erase(0, t.find_first_not_of(' '));
}

std::vector<std::string> column(const Rows& rows, size_t c)
{
    std::vector<std::string> out;
    for (const auto& r : rows)
        out.push_back(c < r.size() ? r[c] : "<none>");
    return out;
}

// The reading's line of the control labelled label.
std::string lineOf(const std::string& reading, const std::string& label)
{
    std::istringstream in(reading);
    for (std::string l; std::getline(in, l);)
        if (l.find(" " + label) != std::string::npos && l.rfind("  ", 0) != 0 && l.rfind("focus", 0) != 0)
            return l;
    return "<none>";
}

// What a transaction view was handed: its request, the line and the account in the buffers.
std::vector<std::string> opened;
void fakeTransactionView()
{
    opened.push_back(std::to_string(GLOBALREQUEST) + " " + std::to_string(GLT.RecordID) + " " +
                     GLM.AccountNumber.str());
    GLOBALRESPONSE = 2;
}

TEST_F(CashLists, BalancesLimitsAndRemainingCreditEqualTheLedgerOfTheLastPeriod)
{
    writeCashCompany();
    crv::Script s;
    s.window("Cash Account Overview").read("cash").close();
    s.window("Credit Card Account Overview").read("credit").close();
    run(s, [] {
        crvm2::OVBrowseCash();
        crvm2::OVBrowseCredit();
    });
    const std::string last = "(SELECT MAX(FiscalPeriod) FROM GLFISCAL)";
    std::vector<std::string> cash, credit;
    for (const std::string& r :
         query("SELECT m.AccountNumber, COALESCE(b.RunningBalance, 0) FROM GLMASTER m LEFT JOIN GLBAL b ON "
               "b.AccountNumber = m.AccountNumber AND b.FiscalPeriod = " + last +
               " WHERE m.AccountType = 'C' ORDER BY m.AccountNumber"))
        cash.push_back(r.substr(0, r.find('|')) + " " + shown(std::stoll(r.substr(r.find('|') + 1)), "@n-19.2"));
    for (const std::string& r :
         query("SELECT m.AccountNumber, -COALESCE(b.RunningBalance, 0), m.CreditLimit, m.CREDITLIMITWARNING FROM "
               "GLMASTER m LEFT JOIN GLBAL b ON b.AccountNumber = m.AccountNumber AND b.FiscalPeriod = " + last +
               " WHERE m.AccountType = 'V' ORDER BY m.AccountNumber")) {
        int64_t v[3];
        size_t at = r.find('|');
        for (int i = 0; i < 3; ++i) {
            const size_t next = r.find('|', at + 1);
            v[i] = std::stoll(r.substr(at + 1, next - at - 1));
            at = next;
        }
        const int64_t remaining = v[1] != 0 ? v[1] - v[0] : 0;
        credit.push_back(r.substr(0, r.find('|')) + " " + shown(v[0], "@n-19.2b") + " " + shown(v[1], "@n-19.2b") +
                         " " + shown(remaining, "@n-19.2b") + " " + shown(v[2], "@n-19.2b"));
    }
    ASSERT_EQ(cash.size(), 3u); // inactive accounts of the type too
    ASSERT_EQ(credit.size(), 5u);

    std::vector<std::string> cashShown, creditShown;
    for (const auto& r : listRows(reading("cash"), "list ?BROWSE:1"))
        cashShown.push_back(r[0] + " " + r[2]);
    for (const auto& r : listRows(reading("credit"), "list ?BROWSE:1"))
        creditShown.push_back(r[0] + " " + r[2] + " " + r[3] + " " + r[4] + " " + r[5]);
    EXPECT_EQ(cashShown, cash) << reading("cash");
    EXPECT_EQ(creditShown, credit) << reading("credit");
    // The cases that matter, spelled out: no balance record shows 0; a positive stored balance
    // on a card shows negative with more than its limit left; no limit leaves the remaining blank.
    EXPECT_EQ(cashShown[1], "1010 0.00");
    EXPECT_EQ(creditShown[4], "2090 -150.00 2,000.00 2,150.00 ");
    EXPECT_EQ(creditShown[1], "2060    ");
    EXPECT_EQ(listRows(reading("credit"), "list ?BROWSE:1")[0][1], "Visa");
}

TEST_F(CashLists, ACardIsRedInEveryColumnOnlyAboveASetWarningLimit)
{
    const struct {
        const char *balance, *warning;
        bool red;
    } cases[] = {{"1000.00", "1000.00", false}, {"1000.01", "1000.00", true}, {"99999.00", "0", false},
                 {"-5.00", "-10.00", true}};
    crv::BrowseRows rows;
    for (const auto& c : cases)
        rows.rows.push_back({{crv::Value("2050"), crv::Value("Card"), crv::Value(num(c.balance)), crv::Value(0),
                              crv::Value(0), crv::Value(num(c.warning))}});
    crvm2::cash::CreditRows shown(rows);
    crv::Control list;
    list.setFormat("40L@s12@40L@s30@40R@n-19.2b@40R@n-19.2b@40R@n-19.2b@40R@n-19.2b@");
    shown.useFor(list);
    for (size_t r = 1; r <= std::size(cases); ++r) {
        SCOPED_TRACE(cases[r - 1].balance + std::string(" against ") + cases[r - 1].warning);
        EXPECT_EQ(list.cellText(r, 3), crv::format(crv::Value(num(cases[r - 1].balance)), "@n-19.2b"));
        for (const crv::ListColumn& c : list.columns) {
            ASSERT_TRUE(c.colours);
            const int64_t fg = shown.cell(r, size_t(c.colourField())).number().toInt();
            const int64_t selectedFg = shown.cell(r, size_t(c.colourField() + 2)).number().toInt();
            EXPECT_EQ(fg, cases[r - 1].red ? 0x0000FF : -1);
            EXPECT_EQ(selectedFg, cases[r - 1].red ? 0xE1E1FF : -1);
            EXPECT_EQ(shown.cell(r, size_t(c.colourField() + 1)).number().toInt(), -1);
            EXPECT_EQ(shown.cell(r, size_t(c.colourField() + 3)).number().toInt(), -1);
        }
    }
}

TEST_F(CashLists, TheAccountViewListsTheCurrentPeriodThenAllPeriodsWithTotals)
{
    writeCashCompany();
    opened.clear();
    crvm2::registerProcedure("OVVIEWTRANSACTION", fakeTransactionView);
    crv::Script s;
    auto& w = s.window("Cash Account Overview  (1000 - Operating Cash)");
    w.read("current").choose("?PERIODLIST", 1).read("all").doubleClick("?LIST", 1).tab("&Account Balances")
        .read("balances").close();
    run(s, [] {
        GLMASTER.open();
        GLM.AccountNumber = "1000";
        GLMASTER.fetch(GLMASTER.KeyAccount);
        GLMASTER.close();
        GLOBALREQUEST = 2;
        crvm2::OvViewKind = "Cash";
        crvm2::OVViewCash();
    });
    crvm2::registerProcedure("OVVIEWTRANSACTION", nullptr);
    const std::string current = reading("current"), all = reading("all");
    const Rows now = listRows(current, "list ?LIST ");
    EXPECT_EQ(column(now, 10), (std::vector<std::string>{"7", "4", "3", "2"})) << current;
    EXPECT_EQ(column(now, 0), (std::vector<std::string>{"0", "0", "1", "0"})); // the voided line
    EXPECT_EQ(now[2][6], "Check to supplier");
    EXPECT_EQ(now[1][6], "CD 9-3"); // no description of its own
    EXPECT_EQ(now[1][8], "");
    EXPECT_EQ(now[1][9], "100.00");
    EXPECT_NE(lineOf(current, "?PERIODLIST").find("selected 3"), std::string::npos) << current;
    EXPECT_EQ(ledtest::value(current, "?TOTALDEBITS"), "1,010.00") << current;
    EXPECT_EQ(ledtest::value(current, "?TOTALCREDITS"), "500.00");

    const Rows every = listRows(all, "list ?LIST ");
    EXPECT_EQ(column(every, 10), (std::vector<std::string>{"7", "4", "3", "2", "1"})) << all;
    EXPECT_EQ(ledtest::value(all, "?TOTALDEBITS"), "1,310.00");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "2 7 1000");

    const Rows balances = listRows(reading("balances"), "list ?BROWSE");
    ASSERT_EQ(balances.size(), 3u) << reading("balances");
    EXPECT_EQ(balances[0], (std::vector<std::string>{"19", "July 2026", "250.00", "12,750.00"}));
    EXPECT_EQ(balances[2], (std::vector<std::string>{"16", "", "100.00", "11,900.00"})); // no period record
}

TEST_F(CashLists, AnAccountViewCaptionIsCutAndAnEmptyPeriodDisablesSendTo)
{
    writeCashCompany();
    row(GLMASTER, [] {
        GLM.AccountNumber = "2099", GLM.Description = "A credit card with a rather long name", GLM.AccountType = "V";
    });
    crv::test::writeSettings([](crvdata::SYSTEMS_Record& r) { r.CURRENTFISCALPERIOD = 30; }); // no period record: nothing selected
    crv::Script s;
    s.window("Credit Card Account Overview  (2099 - A credit card with a rather long)").read("view").close();
    run(s, [] {
        GLMASTER.open();
        GLM.AccountNumber = "2099";
        GLMASTER.fetch(GLMASTER.KeyAccount);
        GLMASTER.close();
        GLOBALREQUEST = 2;
        crvm2::OvViewKind = "Credit";
        crvm2::OVViewCash();
    });
    const std::string v = reading("view");
    EXPECT_TRUE(listRows(v, "list ?LIST ").empty()) << v;
    EXPECT_EQ(ledtest::value(v, "?TOTALDEBITS"), "");
    EXPECT_NE(lineOf(v, "?SENDTO:2").find("[disabled]"), std::string::npos) << v;
    EXPECT_EQ(lineOf(v, "?PERIODLIST").find("selected"), std::string::npos) << v;
}

TEST_F(CashLists, RecentCashFollowsTheAccountAndAdjustmentsListEveryGeneralJournalLine)
{
    writeCashCompany();
    opened.clear();
    crvm2::registerProcedure("OVVIEWTRANSACTION", fakeTransactionView);
    crv::Script s;
    s.window("Recent Cash Transactions").read("first").choose("?LIST", 2).read("second").close();
    s.window("Recent Credit Card Transactions").read("cards").close();
    s.window("Recent General Journal Adjustments").read("adj").press("&View Highlighted Transaction").close();
    s.window("Recent").read("other").close();
    run(s, [] {
        for (const char* kind : {"Cash", "Credit", "Adj", "Bank"}) {
            crvm2::OvViewKind = kind;
            crvm2::OVViewRecentCash();
        }
    });
    crvm2::registerProcedure("OVVIEWTRANSACTION", nullptr);
    const Rows accounts = listRows(reading("first"), "list ?LIST ");
    ASSERT_EQ(accounts.size(), 3u) << reading("first");
    EXPECT_EQ(accounts[0][2], "12,500.00"); // the current period, not the last on file
    EXPECT_EQ(column(listRows(reading("first"), "list ?LIST:2"), 9), (std::vector<std::string>{"7", "4", "3", "2", "1"}));
    EXPECT_EQ(column(listRows(reading("second"), "list ?LIST:2"), 9), (std::vector<std::string>{"9", "8"}));
    EXPECT_EQ(listRows(reading("cards"), "list ?LIST ")[0][2], "-4,200.00"); // as stored
    const Rows adj = listRows(reading("adj"), "list ?LIST:2");
    EXPECT_EQ(column(adj, 9), (std::vector<std::string>{"9", "8", "6", "7"})) << reading("adj");
    EXPECT_EQ(reading("adj").find("list ?LIST\n"), std::string::npos);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "2 9 1010"); // the line's own account
    EXPECT_EQ(reading("other").find("list ?LIST "), std::string::npos) << reading("other");
}

} // namespace

namespace {

TEST_F(CashLists, SendToHandsOnEveryLineNotOnlyThePageShown)
{
    writeCashCompany();
    for (uint32_t id = 100; id < 180; ++id) // more lines than one page
        row(GLTRANS, [&] {
            GLT.RecordID = id;
            GLT.AccountNumber = "1010";
            GLT.JournalID = "CD";
            GLT.CreditDebit = "C";
            GLT.Amount = crv::Number(int(id));
            GLT.Description = "Tab\tin text";
        });
    std::string sent, fromMenu;
    crv::Script s;
    s.window("Recent Cash Transactions").choose("?LIST", 2).press("?SENDTO").close();
    s.window("Send To").press("&Copy to Clipboard");
    s.window("Recent Cash Transactions").choose("?LIST", 3).rightClick("?LIST:2", 0).popup("SendTo").read("empty").close();
    run(s, [&] {
        crvm2::OvViewKind = "Cash";
        crvm2::OVViewRecentCash();
        sent = crv::clipboard();
        crv::setClipboard("");
        crvm2::OVViewRecentCash();
        fromMenu = crv::clipboard();
    });
    std::vector<std::string> lines;
    std::istringstream in(sent);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    ASSERT_EQ(lines.size(), 2u + 82u) << sent; // the caption, the headings, every line of the account
    EXPECT_EQ(lines[0], "Recent Cash Transactions");
    EXPECT_EQ(lines[1].substr(0, 16), "Date\tFP\tJournal\t");
    EXPECT_EQ(lines[2], "\t\tCD\t0\t0\tTab in text\t\t\t179.00\t179");
    // The account without lines sends nothing and its button is disabled.
    EXPECT_EQ(fromMenu, "");
    EXPECT_NE(lineOf(reading("empty"), "?SENDTO").find("[disabled]"), std::string::npos) << reading("empty");
}

} // namespace

namespace {

TEST_F(CashLists, TheCardListSortsByAHeaderAndOpensTheHighlightedAccount)
{
    writeCashCompany();
    crv::Script s;
    s.window("Credit Card Account Overview")
        .clickHeader("?BROWSE:1", 4)
        .read("sorted")
        .choose("?BROWSE:1", 2)
        .press("&View Account")
        .close();
    s.window("Credit Card Account Overview  (2090 - Store Card)").tab("&Account Balances").read("view").close();
    int response = -1;
    run(s, [&] {
        crvm2::OvViewKind = "Credit";
        crvm2::OVBrowseCredit();
        response = GLOBALRESPONSE;
    });
    const Rows sorted = listRows(reading("sorted"), "list ?BROWSE:1");
    ASSERT_EQ(sorted.size(), 5u) << reading("sorted");
    EXPECT_EQ(column(sorted, 0).front(), "2060") << reading("sorted");
    EXPECT_EQ(column(sorted, 0)[1], "2090");
    EXPECT_EQ(column(sorted, 0).back(), "2050");
    EXPECT_EQ(sorted[1][4], "2,150.00"); // the computed columns moved with their rows
    EXPECT_EQ(column(listRows(reading("view"), "list ?BROWSE"), 3), (std::vector<std::string>{"150.00"}));
    EXPECT_EQ(response, 1);
}

} // namespace
