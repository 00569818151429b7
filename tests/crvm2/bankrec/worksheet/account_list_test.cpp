// The reconciliation account list: which accounts it shows with which figures, and what
// Reconcile opens, on a small company.
#include "rec_fixture.h"

#include <signal.h>

#include <chrono>
#include <thread>

#include "crvm2/bankrec/bankrec.h"
#include "crvm2/bankrec/rec_values.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/data/company.h"
#include "platform/runtime/window/threads.h"
#include "tests/platform/runtime/data/child_process.h"

namespace {

using namespace rectest;
using namespace crvdata;

class AccountList : public RecCompany {
protected:
    void SetUp() override
    {
        RecCompany::SetUp();
        account2("1020", "Old Savings", "C", 0);
        account2("2050", "Company Card", "V", 1);
        // Completed out of step with their numbers: the list shows the later date, a new
        // reconciliation starts from the greater number.
        rec(account, crv::date(3, 5, 2027), 300, 310, "BANK-A");
        rec(account, crv::date(2, 5, 2027), 200, 210, "BANK-B");
        rec("2050", 0, 55, 0, "CARD"); // only an unfinished one
        balance(1000);
        GLBAL.clear();
        GLBAL_.AccountNumber = "2050";
        GLBAL_.FiscalPeriod = 1;
        ASSERT_EQ(GLBAL.add(), 0);
    }
    void account2(const char* number, const char* name, const char* type, uint8_t active)
    {
        GLMASTER.clear();
        GLM.AccountNumber = number;
        GLM.Description = name;
        GLM.AccountType = type;
        GLM.Active = active;
        ASSERT_EQ(GLMASTER.add(), 0);
    }
    void rec(const crv::Str<12>& acct, crv::Date completed, double ending, double statementEnding, const char* bank)
    {
        GLREC.clear();
        ASSERT_EQ(GLREC.primeAutoInc(), 0);
        GLR.AccountNumber = acct;
        GLR.CompletionDate = completed;
        GLR.EndingBalance = money(ending);
        GLR.StatementEndingBalance = money(statementEnding);
        GLR.StatementEndDate = crv::date(1, 31, 2027);
        GLR.BankAccountID = bank;
        ASSERT_EQ(GLREC.add(), 0);
    }
    std::string run(crv::Script s)
    {
        for (crv::data::File* f : files())
            f->close();
        crv::HeadlessDisplay hd(std::move(s));
        crv::runMain([] { crvm2::BrowseGLRec(); });
        hd.check();
        std::string all;
        for (auto& [name, text] : hd.readings())
            all += "[" + name + "]\n" + text + "\n";
        return all;
    }
};

TEST_F(AccountList, ShowsTheLatestCompletionAndHidesInactiveAccountsUntilAsked)
{
    crv::Script s;
    s.window("Bank Statement Reconciliation").read("active").press("Include Inactive Accounts").read("all").press("Close");
    const std::string text = run(s);
    const std::string active = text.substr(0, text.find("[all]"));
    const std::string all = text.substr(text.find("[all]"));
    EXPECT_NE(active.find("Operating Cash"), std::string::npos) << active;
    EXPECT_NE(active.find("Company Card"), std::string::npos);
    EXPECT_EQ(active.find("Old Savings"), std::string::npos);
    EXPECT_NE(all.find("Old Savings"), std::string::npos) << all;
    // The latest completion date's ending balance, not the greatest record's.
    EXPECT_NE(active.find("300.00"), std::string::npos) << active;
    EXPECT_EQ(active.find("200.00"), std::string::npos);
    // Only an unfinished reconciliation: no date, its ending balance.
    EXPECT_NE(active.find("55.00"), std::string::npos);
}

TEST_F(AccountList, ReconcileResumesTheUnfinishedOneOrStartsFromTheLastCompleted)
{
    crv::Script s;
    // The card account (second row) has an unfinished reconciliation: it is resumed.
    s.window("BrowseGLRec").choose("?LIST", 2).press("Reconcile Highlighted Account").press("Close");
    s.window("UpdateGLRec").close().answer("&No", "save the reconciliation");
    const std::string text = run(s);
    EXPECT_EQ(crvm2::bankrec::PriorBankAccountID.str(), "CARD");
    EXPECT_EQ(crvm2::bankrec::PriorEndingBalance.number(), crv::Number(0));
    // The operating account has none: a new one from the greatest completed record's statement.
    crv::Script n;
    n.window("BrowseGLRec").choose("?LIST", 1).press("Reconcile Highlighted Account").press("Close");
    n.window("UpdateGLRec").close().answer("&No", "save the reconciliation");
    run(n);
    EXPECT_EQ(crvm2::bankrec::PriorBankAccountID.str(), "BANK-B");
    EXPECT_EQ(crvm2::bankrec::PriorEndingBalance.number(), money(210).number());
}

TEST_F(AccountList, EnterOnARowReconcilesItAndOnAPriorOneViewsIt)
{
    crv::Script s;
    s.window("BrowseGLRec").choose("?LIST", 2).key("Enter").choose("?LIST", 1).press("Show Prior Reconciliations").press("Close");
    s.window("UpdateGLRec").read("resumed").close().answer("&No", "save the reconciliation");
    s.window("Prior Reconciliations").choose("?LIST", 1).key("Enter").press("&Close");
    s.window("Viewing a Prior Reconciliation").read("prior").close();
    const std::string text = run(s);
    EXPECT_EQ(crvm2::bankrec::PriorBankAccountID.str(), "CARD");
    EXPECT_NE(text.find("Account: 2050  (Company Card)"), std::string::npos) << text;
    EXPECT_NE(text.find("[prior]"), std::string::npos) << text;
}

// Another station holding the chart of accounts for itself (a conversion committing).
TEST_F(AccountList, DISABLED_HoldTheChartExclusively)
{
    for (crv::data::File* f : files())
        while (f->isOpen())
            f->close();
    char c = crv::data::openCompany(crv::test::childFolder()) == 0 && GLMASTER.openExclusive() == 0 ? 'k' : 'x';
    if (write(crv::test::childFd(), &c, 1) != 1)
        _exit(2);
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

TEST_F(AccountList, AChartLockedByAnotherStationIsSaidNotShownAsAnEmptyList)
{
    for (crv::data::File* f : files())
        f->close();
    const pid_t pid = crv::test::startAndWait("AccountList.DISABLED_HoldTheChartExclusively", company_->path());
    ASSERT_GT(pid, 0);
    crv::Script s;
    s.window("BrowseGLRec")
        .answer("OK", "File (GLMaster) could not be opened.  Error: File Is Already Locked (32).")
        .read("locked")
        .press("Close");
    const std::string text = run(s);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    EXPECT_EQ(text.find("Operating Cash"), std::string::npos) << text;
    for (crv::data::File* f : files())
        ASSERT_EQ(f->open(), 0);
}

} // namespace
