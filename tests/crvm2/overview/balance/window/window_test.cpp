// The balance back-up window on the medium demo company, driven headless: its figures, the
// trial balance and its totals against SQL, the trouble scan from its button, and the period.
#include <sqlite3.h>

#include <fstream>
#include <sstream>

#include "crvm2/overview/balance/backup/backup_figures.h"
#include "crvm2/overview/balance/balance_values.h"
#include "crvm2/overview/balance/trouble/trouble_queue.h"
#include "crvm2/overview/balance/window/balance_back.h"
#include "demo.h"
#include "platform/kits/previewer/printing.h"
#include "platform/runtime/report/page.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/platform/kits/previewer/printed_text.h"

namespace {

using namespace balwtest;

std::string sql(const std::string& query)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2((fs::path(DemoCompany::folder()) / "company.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    std::string v;
    if (sqlite3_prepare_v2(db, query.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
        sqlite3_column_text(st, 0))
        v = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return v;
}

std::string money(const std::string& cents)
{
    return crv::clip(crv::left(crv::format(crv::Value(crv::Number::fromScaled(std::atoll(cents.c_str()), 2)), "n-21.2")));
}

std::string lineOf(const std::string& reading, const std::string& label)
{
    const size_t at = reading.find(label);
    if (at == std::string::npos)
        return {};
    return reading.substr(at, reading.find('\n', at) - at);
}

class BalanceBackWindow : public DemoTest {
protected:
    std::unique_ptr<crv::HeadlessDisplay> display;
    void run(crv::Script s)
    {
        display = std::make_unique<crv::HeadlessDisplay>(std::move(s));
        crv::runMain(crvm2::OVBalanceBack);
        display->check();
    }
};

TEST_F(BalanceBackWindow, OpensOnTheCurrentPeriodWithEveryPairAgreeingAndATrialBalanceThatBalances)
{
    crv::Script s;
    s.window("Accounting Overview (Balance Back)")
        .read("ledgers")
        .tab("&Job Income and Costs")
        .read("jobs")
        .tab("&Trial Balance")
        .read("trial balance")
        .press("Close");
    run(s);
    EXPECT_EQ(crvdata::GLOBALRESPONSE, 1);
    EXPECT_EQ(crvm2::FPTo, crvdata::CURRENTFISCALPERIOD);
    const std::string ledgers = display->reading("ledgers");
    EXPECT_NE(ledgers.find("Accounts Receivable"), std::string::npos) << ledgers;
    EXPECT_NE(lineOf(ledgers, "string ARTRADE =").find(crv::clip(crv::left(crv::format(crv::Value(crvm2::BalBack.ARTRADE), "n-21.2")))),
              std::string::npos)
        << ledgers;
    EXPECT_NE(ledgers.find("entry ?FPTO"), std::string::npos) << ledgers;
    EXPECT_FALSE(crvm2::BalBack.ARTRADE.isZero());
    EXPECT_TRUE(crvm2::BalBack.ARTRADEDIFF.isZero());
    EXPECT_TRUE(crvm2::BalBack.LABORDIFF.isZero());
    const std::string jobs = display->reading("jobs");
    EXPECT_NE(jobs.find("Labor Costs"), std::string::npos) << jobs;

    // The trial balance: the period group is hidden, the totals are those of SQL over GLBAL.
    const std::string tb = display->reading("trial balance");
    EXPECT_EQ(tb.find("entry ?FPTO prompt"), std::string::npos) << tb;
    const std::string period = std::to_string(crvm2::FPTo);
    const std::string debits = sql("SELECT SUM(Balance) FROM GLBAL WHERE Balance > 0 AND FiscalPeriod = " + period);
    const std::string credits = sql("SELECT SUM(Balance) FROM GLBAL WHERE Balance < 0 AND FiscalPeriod = " + period);
    const std::string ending = sql("SELECT COALESCE(SUM(RunningBalance), 0) FROM GLBAL WHERE FiscalPeriod = " + period);
    EXPECT_NE(lineOf(tb, "TOTALENDINGBALANCE").find(money(ending)), std::string::npos) << tb;
    EXPECT_NE(lineOf(tb, "DEBITTOTAL").find(money(debits)), std::string::npos) << tb;
    EXPECT_NE(lineOf(tb, "CREDITTOTAL").find(money(credits)), std::string::npos) << tb;
    EXPECT_EQ(std::atoll(debits.c_str()), -std::atoll(credits.c_str())) << "the demo's ledger balances";
    // The first row's debits and credits are its ledger lines of the period.
    const std::string first = sql("SELECT AccountNumber FROM GLBAL WHERE FiscalPeriod = " + period +
                                  " ORDER BY UPPER(AccountNumber) LIMIT 1");
    const std::string firstDebits = sql("SELECT COALESCE(SUM(Amount), 0) FROM GLTRANS WHERE CreditDebit <> 'C' AND "
                                        "AccountNumber = '" + first + "' AND FiscalPeriod = " + period);
    const std::string row = lineOf(tb, "  1* ");
    EXPECT_NE(row.find(first), std::string::npos) << tb;
    EXPECT_NE(row.find(money(firstDebits)), std::string::npos) << row;
}

TEST_F(BalanceBackWindow, TheTrialBalanceSendsEveryAccountOfThePeriodFromItsMenuOrItsButton)
{
    char tmpl[] = "/tmp/crv-tbsend-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const fs::path file = fs::path(tmpl) / "trial balance.txt";
    crv::Script s;
    s.window("Accounting Overview (Balance Back)")
        .tab("&Trial Balance")
        .read("trial balance")
        .rightClick("?LIST", 0)
        .popup("SendTo")
        .press("?SENDTO")
        .press("Close");
    s.window("Send To").press("&Save to File...").file(file.string());
    s.window("Send To").press("&Copy to Clipboard");
    run(s);
    EXPECT_EQ(lineOf(display->reading("trial balance"), "?SENDTO").find("[disabled]"), std::string::npos)
        << display->reading("trial balance");
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    const std::string period = std::to_string(crvm2::FPTo);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Trial Balance for Fiscal Period (" + period + ") " + crv::clip(crvm2::TBFISCALDESC));
    EXPECT_EQ(lines[1], "Account\tDescription\tPrior Balance\tDebits\tCredits\tEnding Balance");
    // Every account of the period, not only the page the list showed.
    EXPECT_EQ(std::to_string(lines.size() - 2), sql("SELECT COUNT(*) FROM GLBAL WHERE FiscalPeriod = " + period));
    const std::string first = sql("SELECT AccountNumber FROM GLBAL WHERE FiscalPeriod = " + period +
                                  " ORDER BY UPPER(AccountNumber) LIMIT 1");
    EXPECT_EQ(lines[2].rfind(first + "\t", 0), 0u) << lines[2];
    std::ifstream again(file);
    std::ostringstream whole;
    whole << again.rdbuf();
    EXPECT_EQ(display->clipboard(), whole.str()) << "the button sends the same text as the menu";
    fs::remove_all(tmpl);
}

TEST_F(BalanceBackWindow, TheTroubleScanButtonOpensTheSuspectListOverTheScansFind)
{
    crv::Script s;
    s.window("Accounting Overview (Balance Back)")
        .press("?ARTROUBLEBUTTON")
        .answer("&No", "Pause at each suspect transaction?")
        .press("Close");
    s.window("Suspect GL Transactions").read("suspects").press("&Close");
    run(s);
    EXPECT_EQ(crvm2::TroubleScanKind.clip(), "R");
    EXPECT_EQ(crvm2::TroubleQueue().records(), 2u);
    EXPECT_NE(display->reading("suspects").find("G/J"), std::string::npos) << display->reading("suspects");
}

TEST_F(BalanceBackWindow, APeriodTypedOnTheTrialBalanceReloadsItButLeavesTheFiguresAsComputed)
{
    const uint16_t current = uint16_t(crvdata::CURRENTFISCALPERIOD);
    const std::string earlier = std::to_string(current - 1);
    crv::Script s;
    s.window("Accounting Overview (Balance Back)")
        .tab("&Trial Balance")
        .type("?FPTO:2", earlier)
        .read("earlier")
        .tab("&Accounts Payable and Receivable")
        .press("Close");
    run(s);
    EXPECT_EQ(crvm2::FPTo, current - 1);
    const std::string desc = sql("SELECT Description FROM GLFISCAL WHERE FiscalPeriod = " + earlier);
    EXPECT_EQ(crvm2::TBFISCALDESC.clip(), desc);
    const std::string ending = sql("SELECT COALESCE(SUM(RunningBalance), 0) FROM GLBAL WHERE FiscalPeriod = " + earlier);
    EXPECT_NE(lineOf(display->reading("earlier"), "TOTALENDINGBALANCE").find(money(ending)), std::string::npos)
        << display->reading("earlier");
    const std::string periodOfFigures = sql("SELECT Description FROM GLFISCAL WHERE FiscalPeriod = " + std::to_string(current));
    EXPECT_EQ(crv::clip(crvm2::FPDESC), periodOfFigures) << "the figures stay those of the period computed";
}

TEST_F(BalanceBackWindow, APeriodTypedOnTheFirstTabReloadsTheTrialBalance)
{
    const uint16_t current = uint16_t(crvdata::CURRENTFISCALPERIOD);
    const std::string earlier = std::to_string(current - 2);
    crv::Script s;
    s.window("Accounting Overview (Balance Back)")
        .type("?FPTO", earlier)
        .tab("&Trial Balance")
        .read("earlier")
        .press("Close");
    run(s);
    const std::string shown = display->reading("earlier");
    const std::string desc = sql("SELECT Description FROM GLFISCAL WHERE FiscalPeriod = " + earlier);
    EXPECT_NE(lineOf(shown, "?TBFISCALDESC").find(desc), std::string::npos) << shown;
    for (const auto& [total, query] :
         {std::pair{"TOTALENDINGBALANCE", "SUM(RunningBalance)"}, std::pair{"DEBITTOTAL", "SUM(MAX(Balance, 0))"}}) {
        const std::string cents = sql("SELECT COALESCE(" + std::string(query) + ", 0) FROM GLBAL WHERE FiscalPeriod = " + earlier);
        EXPECT_NE(lineOf(shown, total).find(money(cents)), std::string::npos) << total << "\n" << shown;
    }
    // The rows are the earlier period's.
    const std::string first = " FROM GLBAL WHERE FiscalPeriod = " + earlier + " ORDER BY UPPER(AccountNumber) LIMIT 1";
    const std::string account = crv::clip(sql("SELECT AccountNumber" + first));
    ASSERT_FALSE(account.empty());
    EXPECT_NE(lineOf(shown, "  1* " + account).find(money(sql("SELECT RunningBalance" + first))), std::string::npos)
        << shown;
}

TEST_F(BalanceBackWindow, PrintNowOfTheTrialBalancePrintsItOnceThroughATemporaryLimitsRecord)
{
    std::string page;
    crvtest::collectPrintedText(page);
    const std::string limitsBefore = sql("SELECT count(*) FROM GLLIMITS");
    crv::Script s;
    s.window("Accounting Overview (Balance Back)")
        .tab("&Trial Balance")
        .rightClick("?PRINT")
        .popup("Print Report Directly to Default Printer")
        .answer("&Print Now", "Please indicate whether you wish to print a Trial Balance for fiscal period")
        .press("Close");
    run(s);
    crv::previewer::setPrintHook(nullptr);
    EXPECT_EQ(crvdata::GLO_PRINTPREVIEW, 1) << "the direct print holds for one print";
    EXPECT_EQ(sql("SELECT count(*) FROM GLLIMITS"), limitsBefore) << "the temporary limits stayed";
    EXPECT_NE(page.find("Trial Balance for Fiscal Period " + std::to_string(crvm2::FPTo)), std::string::npos) << page;
    EXPECT_NE(page.find("Operating Cash"), std::string::npos) << page;
}

TEST_F(BalanceBackWindow, TheAgingAndJobSummariesPrintThroughLimitsRecordsThatAreGoneAfterwards)
{
    int printed = 0;
    crv::previewer::setPrintHook([&](const crv::report::PageQueue& queue, const std::string&) {
        printed += int(queue.size());
        return std::string();
    });
    const std::string ar = sql("SELECT count(*) FROM ARLIMITS"), ap = sql("SELECT count(*) FROM APLIMITS"),
                      jc = sql("SELECT count(*) FROM JCLIMITS");
    crvdata::GLO_PRINTPREVIEW = 0;
    crv::Script s;
    s.window("Accounting Overview (Balance Back)")
        .press("?ARAGING")
        .rightClick("?APAGING")
        .popup("Print Report Directly to Default Printer")
        .tab("&Job Income and Costs")
        .press("?INCOMESUMMARY")
        .press("?COSTSUMMARY")
        .press("Close");
    s.window("Print Preview - Printed from Accounting Overview - Job Income Summary").read("income").press("&Close");
    s.window("Print Preview - Printed from Accounting Overview - Job Cost Summary").read("costs").press("&Close");
    run(s);
    crv::previewer::setPrintHook(nullptr);
    EXPECT_GE(printed, 2) << "both agings printed";
    EXPECT_EQ(crvdata::GLO_PRINTPREVIEW, 1);
    EXPECT_EQ(sql("SELECT count(*) FROM ARLIMITS"), ar);
    EXPECT_EQ(sql("SELECT count(*) FROM APLIMITS"), ap);
    EXPECT_EQ(sql("SELECT count(*) FROM JCLIMITS"), jc);
    std::string t;
    for (const std::string& l : display->transcript())
        t += l + "\n";
    EXPECT_EQ(t.find("Limits"), std::string::npos) << t;
}

TEST_F(BalanceBackWindow, CtrlAltDShowsTheAsOfDateAndHidingItRecomputesForTheWholePeriod)
{
    crv::Script s;
    s.window("Accounting Overview (Balance Back)")
        .key("Ctrl+Alt+D")
        .read("shown")
        .key("Ctrl+Alt+D")
        .read("hidden")
        .press("Close");
    run(s);
    EXPECT_NE(display->reading("shown").find("LOC:ASOFDATE"), std::string::npos) << display->reading("shown");
    EXPECT_EQ(display->reading("hidden").find("LOC:ASOFDATE"), std::string::npos) << display->reading("hidden");
    EXPECT_TRUE(crvm2::BalBack.ARTRADEDIFF.isZero());
}

} // namespace
