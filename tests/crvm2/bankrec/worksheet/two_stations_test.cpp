// Two stations and one account: the other station's change to the account record survives the
// worksheet's writes, a finish at the other station is never finished over, and an account
// being reconciled at one station is not opened at another. The other station is a child
// process working on the same company.
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "crvm2/bankrec/bankrec.h"
#include "crvm2/bankrec/rec_claim.h"
#include "crvm2/bankrec/rec_values.h"
#include "platform/runtime/data/company.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/crvm2/bankrec/worksheet/readings.h"
#include "tests/crvm2/bankrec/worksheet/rec_fixture.h"
#include "tests/platform/runtime/data/child_process.h"

namespace rectest {
namespace {

using namespace crvm2::bankrec;

// A display that runs a piece of the other station's work when a message box comes up.
class StationDisplay : public crv::HeadlessDisplay {
public:
    using HeadlessDisplay::HeadlessDisplay;
    std::string when;
    std::function<void()> meanwhile;
    int message(const crv::MessageBox& box, crv::Window* owner) override
    {
        std::string text;
        for (const std::string& l : box.lines)
            text += l + "|";
        if (meanwhile && text.find(when) != std::string::npos) {
            auto work = std::move(meanwhile);
            meanwhile = nullptr;
            work();
        }
        return HeadlessDisplay::message(box, owner);
    }
};

// The other station: a child process that does CRV_OTHER_STATION's work on the company and ends.
void otherStation(const std::string& folder, const char* work)
{
    setenv("CRV_OTHER_STATION", work, 1);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = crv::test::startChildTest("TwoStations.DISABLED_OtherStation", folder, fds[1]);
    close(fds[1]);
    char c = 0;
    const bool done = read(fds[0], &c, 1) == 1;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(done && c == 'k') << "the other station's work (" << work << ") failed: " << c;
}

class TwoStations : public RecCompany {
protected:
    // Books as the worksheet test has them: cleared to 800, then two checks and a deposit, and
    // the account's unfinished reconciliation, saved earlier, resumed here.
    void SetUp() override
    {
        RecCompany::SetUp();
        ASSERT_NO_FATAL_FAILURE(outstandingBooks(10001));
        GLREC.clear();
        ASSERT_EQ(GLREC.primeAutoInc(), 0);
        GLR.AccountNumber = account;
        GLR.StatementBeginningBalance = money(800);
        ASSERT_EQ(GLREC.add(), 0);
        recId = GLR.RecordID;
    }
    // Resumes the reconciliation as the account list does, the other station's work done
    // when the box holding `when` comes up.
    std::string run(crv::Script s, const std::string& when, const char* work)
    {
        StationDisplay d(std::move(s));
        d.when = when;
        const std::string folder = company_->path();
        d.meanwhile = [folder, work] { otherStation(folder, work); };
        crv::runMain([&] { resume(); });
        d.check();
        return joined(d.transcript());
    }
    void resume()
    {
        GLREC.open();
        GLREC.clear();
        GLR.RecordID = recId;
        GLREC.fetch(GLREC.KeyRecordID);
        GLREC.close();
        GLOBALREQUEST = crvdata::Request::Change;
        crvm2::UpdateGLRec();
    }
    GLMASTER_Record storedAccount()
    {
        GLMASTER.clear();
        GLM.AccountNumber = account;
        EXPECT_EQ(GLMASTER.fetch(GLMASTER.KeyAccount), 0);
        return GLM;
    }
    GLREC_Record storedRec()
    {
        GLREC.clear();
        GLR.RecordID = recId;
        EXPECT_EQ(GLREC.fetch(GLREC.KeyRecordID), 0);
        return GLR;
    }
    // Step 3 to step 7 with the deposit and check 1001 marked and a statement that agrees.
    static crv::WindowScript& toProof(crv::WindowScript& w)
    {
        return w.press("&Next>>")
            .choose("?LEDGERLIST", 1)
            .press("&Mark / Unmark")
            .press("&Mark / Unmark")
            .press("&Next>>")
            .type("GLR:StatementEndingBalance", "1200")
            .type("GLR:StatementTotalChecks", "100")
            .type("GLR:StatementTotalDeposits", "500")
            .press("&Next>>")
            .press("&Next>>")
            .press("&Next>>");
    }
    uint32_t recId = 0;
};

// The other station's work, in the child.
TEST_F(TwoStations, DISABLED_OtherStation)
{
    const std::string work = std::getenv("CRV_OTHER_STATION");
    const int fd = crv::test::childFd();
    auto say = [fd](char c) {
        if (write(fd, &c, 1) != 1)
            _exit(3);
    };
    for (crv::data::File* f : files())
        while (f->isOpen())
            f->close();
    if (crv::data::openCompany(crv::test::childFolder()) != 0)
        return say('o');
    if (work == "next check") {
        GLMASTER.open();
        GLMASTER.clear();
        GLM.AccountNumber = account;
        if (GLMASTER.fetch(GLMASTER.KeyAccount) != 0)
            return say('r');
        GLM.NextCheck = 10500;
        return say(GLMASTER.put() == 0 ? 'k' : 'w');
    }
    if (work == "finish") {
        // What its finish leaves in the record: the completion and its statement's end.
        GLREC.open();
        GLREC.clear();
        GLREC.set();
        if (GLREC.next() != 0)
            return say('r');
        GLR.StatementEndDate = crv::date(12, 27, 2026);
        GLR.CompletionDate = crv::date(12, 27, 2026);
        return say(GLREC.put() == 0 ? 'k' : 'w');
    }
    if (work == "hold") {
        // Keeps the account's claim while a worksheet is open at this station.
        crvdata::DATAPATH = crv::test::childFolder();
        crvdata::USERID = "BOB";
        crvdata::GNAME = "Bob Baker";
        ReconciliationClaim claim;
        if (!claim.take(account.str()))
            return say('c');
        say('k');
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    say('?');
}

TEST_F(TwoStations, SavingWritesOnlyWhatTheWorksheetChangedOfTheAccount)
{
    crv::Script s;
    // The worksheet turns the electronic statement off and on again, and ticks it at last:
    // the one field of the account it changes. Meanwhile the other station gives the account a
    // new next check number.
    s.window("Bank Statement Reconciliation")
        .press("Automatically Reconcile with Electronic Bank Statement")
        .press("Cancel")
        .answer("&Yes", "save the reconciliation work");
    const std::string t = run(std::move(s), "save the reconciliation work", "next check");
    const GLMASTER_Record a = storedAccount();
    EXPECT_EQ(crv::Number(a.NextCheck).toInt(), 10500) << "the other station's number stays\n" << t;
    EXPECT_EQ(a.AutoReconcile, 1) << "the worksheet's own change is written";
    EXPECT_EQ(storedRec().CompletionDate, 0);
}

TEST_F(TwoStations, FinishingIsRefusedOnceTheOtherStationFinishedTheSameReconciliation)
{
    crv::Script s;
    auto& w = s.window("Bank Statement Reconciliation");
    // Paused on the last step (the print question) while the other station finishes.
    toProof(w)
        .press("Print Reconciliation Analysis")
        .answer("&Cancel", "itemized listings")
        .press("&Finish")
        .answer("OK", "was finished at another station on 12/27/26")
        .read("after")
        .press("Cancel")
        .answer("&No", "save the reconciliation work");
    const std::string t = run(std::move(s), "itemized listings", "finish");
    EXPECT_NE(t.find("nothing of it was saved"), std::string::npos) << t;
    const GLREC_Record r = storedRec();
    EXPECT_EQ(r.CompletionDate, crv::date(12, 27, 2026)) << "the other station's finish stands";
    EXPECT_EQ(r.StatementEndDate, crv::date(12, 27, 2026));
    EXPECT_EQ(status(check1), "N") << "nothing of this session was cleared";
    EXPECT_EQ(status(deposit), "N");
    EXPECT_EQ(GLRECTRN.records(), 0);
}

TEST_F(TwoStations, AnAccountReconciledAtAnotherStationIsNotOpenedAndSaysWhoHasIt)
{
    for (crv::data::File* f : files())
        f->close();
    setenv("CRV_OTHER_STATION", "hold", 1);
    const pid_t pid = crv::test::startAndWait("TwoStations.DISABLED_OtherStation", company_->path());
    ASSERT_GT(pid, 0);
    crv::Script s;
    s.outside.answer("OK", "is open at another station: BOB (Bob Baker) at ");
    crv::HeadlessDisplay d(std::move(s));
    crv::runMain([&] { resume(); });
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    d.check();
    EXPECT_EQ(RecWindowClosed, 1);
    // Once that station has ended, its claim holds no more.
    crv::Script again;
    again.window("Bank Statement Reconciliation").press("Cancel").answer("&No", "save the reconciliation work");
    crv::HeadlessDisplay d2(std::move(again));
    crv::runMain([&] { resume(); });
    d2.check();
    for (crv::data::File* f : files())
        ASSERT_EQ(f->open(), 0);
}

} // namespace
} // namespace rectest
