// The windows the balance back-up and the suspect list open: the period's transactions and an
// account's detail from the trial balance, a suspect line's transaction, and the statement tree.
#include <sqlite3.h>

#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/balance/backup/backup_figures.h"
#include "crvm2/overview/balance/backup/print_balback.h"
#include "crvm2/overview/balance/balance_values.h"
#include "crvm2/overview/balance/ledger/ledger.h"
#include "crvm2/overview/balance/trouble/scans.h"
#include "crvm2/overview/balance/trouble/trouble_list.h"
#include "crvm2/overview/balance/window/balance_back.h"
#include "crvm2/overview/statements/statement_windows.h"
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

class DrillDowns : public DemoTest {
protected:
    void SetUp() override
    {
        DemoTest::SetUp();
        crvm2::registerProcedure("OVGLDETAIL", crvm2::OVGLDetail);
        crvm2::registerProcedure("OVGLTRANS", crvm2::OVGLTrans);
        crvm2::registerProcedure("OVVIEWTRANSACTION", crvm2::OVViewTransaction);
        crvm2::registerProcedure("OVFINANCIALSTATEMENTTREE", crvm2::OVFinancialStatementTree);
        crvm2::registerProcedure("PRINTBALBACK", crvm2::PrintBalBack);
    }
    void TearDown() override
    {
        for (const char* p : {"OVGLDETAIL", "OVGLTRANS", "OVVIEWTRANSACTION", "OVFINANCIALSTATEMENTTREE", "PRINTBALBACK"})
            crvm2::registerProcedure(p, nullptr);
        DemoTest::TearDown();
    }
    std::unique_ptr<crv::HeadlessDisplay> display;
    void run(crv::Script s, void (*proc)() = crvm2::OVBalanceBack)
    {
        display = std::make_unique<crv::HeadlessDisplay>(std::move(s));
        crv::runMain(proc);
        display->check();
    }
};

TEST_F(DrillDowns, TheTrialBalanceOpensThePeriodsTransactionsAndTheHighlightedAccountsDetail)
{
    crv::Script s;
    s.window("Accounting Overview (Balance Back)")
        .tab("&Trial Balance")
        .press("View &Transactions")
        .choose("?LIST", 3)
        .press("View &Detail by Account")
        .press("Close");
    s.window("Transaction List").read("transactions").press("&Close");
    s.window("General Ledger Detail").read("detail").press("&Close");
    run(s);
    EXPECT_EQ(crvm2::DETAILACCOUNT.clip(), "110000");
    EXPECT_NE(display->reading("detail").find("110000"), std::string::npos) << display->reading("detail");
    EXPECT_NE(display->reading("transactions").find("G/J"), std::string::npos) << display->reading("transactions");
}

TEST_F(DrillDowns, TheSuspectListOpensTheHighlightedLinesTransaction)
{
    crv::Script s;
    s.outside.answer("&No", "Pause at each suspect transaction?");
    s.window("Suspect GL Transactions").choose("?LIST", 2).press("&View Transaction").press("&Close");
    s.window("Reviewing a Transaction").read("transaction").press("&Close");
    run(s, [] { crvm2::runTroubleScan('P'); });
    const std::string t = display->reading("transaction");
    EXPECT_NE(t.find("Correct vendor balance"), std::string::npos) << t;
}

TEST_F(DrillDowns, TheStatementTreeOpensOnTheAsOfPeriodAndHandsItBack)
{
    crv::Script s;
    s.window("Accounting Overview (Balance Back)").press("View Financial Statement").press("Close");
    s.window("OVFinancialStatementTree").read("tree").press("&Close");
    run(s);
    EXPECT_EQ(crvm2::FPTo, crvdata::CURRENTFISCALPERIOD);
    EXPECT_NE(display->reading("tree").find(crv::clip(crvm2::FPDESC)), std::string::npos) << display->reading("tree");
}

TEST_F(DrillDowns, PrintOnTheFiguresTabsPrintsTheFiguresAsTheyStandOnce)
{
    std::string page;
    crvtest::collectPrintedText(page);
    crv::Script s;
    s.window("Accounting Overview (Balance Back)")
        .tab("&Job Income and Costs")
        .rightClick("?PRINT")
        .popup("Print Report Directly to Default Printer")
        .press("Close");
    run(s);
    crv::previewer::setPrintHook(nullptr);
    EXPECT_EQ(crvdata::GLO_PRINTPREVIEW, 1);
    EXPECT_EQ(crvdata::REPORTFILTER.clip(), "Balance Back Overview");
    EXPECT_NE(page.find("Total Job Costs in GL"), std::string::npos) << page;
    EXPECT_NE(page.find(crv::clip(crv::left(crv::format(crv::Value(crvm2::BalBack.GLLABOR), "n-19.2")))), std::string::npos)
        << page;
}

} // namespace
