// The conversions on demo companies, driven through their windows as a user runs them.
#include <gtest/gtest.h>

#include "crvm2/maintenance/account_steps.h"
#include "crvm2/maintenance/job_steps.h"
#include "crvm2/maintenance/maintenance.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/crvm2/maintenance/company.h"

namespace mttest {
namespace {

using crvm2::maint::ConversionDone;

std::string runWindow(void (*proc)(), crv::Script script)
{
    crv::HeadlessDisplay hd(std::move(script));
    crv::runMain(proc);
    hd.check();
    std::string t;
    for (const std::string& l : hd.transcript())
        t += l + "\n";
    return t;
}

class MediumCompany : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root_ = new fs::path(privateFolder("maint-medium"));
        makeDemo(*root_, demo::Size::Medium);
    }
    static void TearDownTestSuite()
    {
        std::error_code ec;
        fs::remove_all(*root_, ec);
        delete root_;
    }
    void SetUp() override
    {
        crvdata::resetGlobals();
        crv::test::openAsProgram(root_->string());
    }
    static fs::path* root_;
};
fs::path* MediumCompany::root_ = nullptr;

// Each account of the ledger keeps its total under its new number, and no converted field of
// any file still holds a number of the old length.
TEST_F(MediumCompany, AccountsAndJobsMoveWhileEveryBalanceStays)
{
    const std::string totals = "SELECT AccountNumber, sum(Amount), count(*) FROM GLTRANS GROUP BY AccountNumber";
    const std::string jobTotals = "SELECT JobID || '/' || CostCode || CostType, sum(Amount), count(*) FROM GLTRANS "
                                  "WHERE SubsidiaryID = 'J' GROUP BY 1";
    const std::string budgets = "SELECT JobID || '/' || CostCode || CostType, sum(CurrentBudget), count(*) FROM JCCOST GROUP BY 1";
    const std::string chart = "SELECT AccountNumber, BeginningBalance FROM GLMASTER";
    std::map<std::string, std::string> ledgerBefore, chartBefore;
    {
        Db db(*root_);
        ledgerBefore = db.keyed(totals);
        chartBefore = db.keyed(chart);
    }
    ASSERT_GT(ledgerBefore.size(), 20u);

    prepareAccountChange(5); // 4 + 2 digits become 5 + 2
    crv::Script s;
    s.window("Change G/L Account Digits")
        .read("before")
        .type("Characters", "7")
        .press("Proceed")
        .answer("&Yes", "7 will be added to the end of each account number.")
        .answer("OK", "Account Numbers have been successfully updated.");
    runWindow(crvm2::ChangeGLAccount, s);
    EXPECT_EQ(ConversionDone, 1);
    EXPECT_EQ(crvdata::ACCNUMLEN[0], 5);

    Db db(*root_);
    const auto ledgerAfter = db.keyed(totals), chartAfter = db.keyed(chart);
    ASSERT_EQ(ledgerAfter.size(), ledgerBefore.size());
    for (const auto& [account, figures] : ledgerBefore)
        EXPECT_EQ(ledgerAfter.count(account + "7") ? ledgerAfter.at(account + "7") : "missing", figures) << account;
    for (const auto& [account, balance] : chartBefore)
        EXPECT_EQ(chartAfter.count(account + "7") ? chartAfter.at(account + "7") : "missing", balance) << account;
    for (const crvm2::maint::AccountStep& step : crvm2::maint::accountSteps()) {
        std::istringstream in(step.fields);
        for (std::string field; in >> field;)
            EXPECT_EQ(db.rows("SELECT count(*) FROM " + std::string(step.file) + " WHERE length(" + field + ") = 6"), "0\n")
                << step.file << " " << field;
    }
    EXPECT_EQ(db.rows("SELECT length(JobIncome), Segment1Digits FROM SYSTEMS"), "7|5\n");

    // Then the jobs, whose ids here have 7 characters, and the 6-character cost codes.
    crv::test::writeSettings([](crvdata::SYSTEMS_Record& r) { r.JobNumberDigits = 7; });
    std::map<std::string, std::string> jobsBefore = db.keyed(jobTotals), budgetsBefore = db.keyed(budgets);
    ASSERT_GT(budgetsBefore.size(), 20u);
    prepareJobChange(9, 7);
    crv::Script j;
    j.window("Change Job and Cost Code Digits")
        .type("JobString", "00")
        .press("To the END of the Job Number")
        .type("CodeString", "5")
        .press("Proceed")
        .answer("&Continue", "permanently updated");
    runWindow(crvm2::ChangeJobNumber, j);
    EXPECT_EQ(ConversionDone, 1);
    EXPECT_EQ(crvdata::JOBIDLEN, 9);
    EXPECT_EQ(crvdata::COSTCODELEN, 7);

    // 25-0002/010100G becomes 25-000200/5010100G.
    auto moved = [](const std::string& key) {
        const size_t slash = key.find('/');
        const std::string code = key.substr(slash + 1);
        return key.substr(0, slash) + "00/" + (code.rfind("0000000000", 0) == 0 ? code : "5" + code);
    };
    Db after(*root_);
    const auto jobsAfter = after.keyed(jobTotals), budgetsAfter = after.keyed(budgets);
    EXPECT_EQ(jobsAfter.size(), jobsBefore.size());
    for (const auto& [key, figures] : jobsBefore)
        EXPECT_EQ(jobsAfter.count(moved(key)) ? jobsAfter.at(moved(key)) : "missing", figures) << key;
    for (const auto& [key, figures] : budgetsBefore)
        EXPECT_EQ(budgetsAfter.count(moved(key)) ? budgetsAfter.at(moved(key)) : "missing", figures) << key;
    EXPECT_EQ(after.rows("SELECT count(*) FROM JCCOST WHERE JobEntryMask <> substr(JobID || '          ', 1, 10) || EntryMask"),
              "0\n");
    EXPECT_EQ(after.rows("SELECT count(*) FROM GLTRANS WHERE SubsidiaryID = 'J' AND SubsidiaryCode <> JobEntryMask"), "0\n");
    EXPECT_EQ(after.keyed(totals), ledgerAfter); // the ledger by account is untouched by the job change
    for (const crvm2::maint::JobStep& step : crvm2::maint::jobSteps())
        for (const crvm2::maint::JobField& f : step.fields)
            if (f.rule == crvm2::maint::CodeRule::Job && step.kind == crvm2::maint::JobStepKind::Plain)
                EXPECT_EQ(after.rows("SELECT count(*) FROM " + std::string(step.file) + " WHERE length(" + f.field + ") = 7"), "0\n")
                    << step.file << " " << f.field;
    EXPECT_EQ(after.rows("SELECT JobNumberDigits, CostCodeDigits FROM SYSTEMS"), "9|7\n");
    EXPECT_EQ(after.rows("PRAGMA integrity_check"), "ok\n");
}

} // namespace
} // namespace mttest
