// Finishing, the missing-lines batch and the worksheet's figures, on a small company.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "crvm2/bankrec/finish.h"
#include "crvm2/bankrec/rec_values.h"
#include "crvm2/bankrec/worksheet_figures.h"
#include "platform/runtime/data/company.h"
#include "tests/crvm2/bankrec/worksheet/rec_fixture.h"
#include "tests/platform/runtime/data/child_process.h"

namespace rectest {
namespace {

using namespace crvm2::bankrec;

// Puts the account's 'N' and 'M' entries on the marking list, as the worksheet does.
void loadList() { loadLedgerList(false, crvm2::PayRights{true, true}); }

TEST_F(RecCompany, ClosingFiguresBackOutTheUnclearedPostedEntriesAndThoseBeyondTheCutoff)
{
    balance(1000);
    line(-100, "N", feb2);           // credit after the cutoff: back on both balances
    line(250, "M", jan10);           // debit inside: off the beginning balance only
    line(40, "N", feb2, "", 0);      // not posted: counts nowhere
    line(-30, "", jan10);            // blank status: backed out, never listed
    line(-75, "C", jan10);           // cleared: neither
    newReconciliation();
    struct Case {
        crv::Date cutoff;
        double begin, is;
    } cases[] = {{0, 1000 + 100 - 250 + 30, 1000}, {crv::date(1, 31, 2027), 1000 + 100 - 250 + 30, 1100}};
    for (const Case& c : cases) {
        GLR.CutoffDate = c.cutoff;
        computeAccountBalances();
        EXPECT_EQ(COMPUTERBEGINNINGBALANCE, money(c.begin)) << c.cutoff;
        EXPECT_EQ(COMPUTERBALANCEIS, money(c.is)) << c.cutoff;
    }
    // At the cutoff only blank and 'N' entries count: the marked one stays in.
    line(-100, "M", feb2);
    computeBalanceAtCutoff();
    EXPECT_EQ(COMPUTERBALANCEIS, money(1100));
    loadList();
    EXPECT_EQ(LedgerQueue().records(), 1u) << "only the 'M' entry lies inside the cutoff";
}

TEST_F(RecCompany, CheckNumbersSortAsNumbersAheadOfText)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"99", "000000000000099"}, {"1000:2", "000000000001000"}, {"ABC", "ABC"}, {" 100", "000000000000100"}, {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(sortCheckNo(c.in), c.out) << c.in;
}

TEST_F(RecCompany, FinishClearsTheMarkedEntriesLinksThemAndClosesTheStatementLines)
{
    balance(0);
    const uint32_t marked1 = line(-100, "N", jan10, "1001");
    const uint32_t marked2 = line(300, "M", jan10);
    const uint32_t open = line(-50, "N", jan10, "1002");
    // marked2 was cleared by an earlier reconciliation once: its link moves to this one.
    GLRECTRN.clear();
    GLRT.RecordID = 1;
    GLRT.GLTransID = marked2;
    GLRT.GLRecID = 99;
    ASSERT_EQ(GLRECTRN.add(), 0);
    uint32_t lines[7];
    for (uint8_t m = 0; m <= 6; ++m)
        lines[m] = statementLine(m, 10 + m, jan10);
    newReconciliation();
    loadList();
    auto& q = LedgerQueue();
    for (size_t i = 1; i <= q.records(); ++i) {
        q.get(i);
        setMarked(q, q.QRECORDID != open);
        q.put();
    }
    GLO_LOGUSERACTIVITY = 2;
    USERID = "ABC";
    std::string why;
    ASSERT_TRUE(finishReconciliation(true, why)) << why;
    EXPECT_EQ(status(marked1), "C");
    EXPECT_EQ(status(marked2), "C");
    EXPECT_EQ(status(open), "N");
    EXPECT_EQ(GLRECTRN.records(), 2);
    for (uint32_t t : {marked1, marked2}) {
        GLRECTRN.clear();
        GLRT.GLTransID = t;
        ASSERT_EQ(GLRECTRN.fetch(GLRECTRN.KeyGLTransID), 0);
        EXPECT_EQ(GLRT.GLRecID, GLR.RecordID);
    }
    const int after[7] = {0, 1, 1, 1, 0, 0, 1};
    for (int m = 0; m <= 6; ++m)
        EXPECT_EQ(marked(lines[m]), after[m]) << "status " << m;
    const uint32_t id = GLR.RecordID;
    GLREC.clear();
    GLR.RecordID = id;
    ASSERT_EQ(GLREC.fetch(GLREC.KeyRecordID), 0);
    EXPECT_NE(GLR.CompletionDate, 0);
    ASSERT_EQ(USERLOG.records(), 1);
    USERLOG.set();
    ASSERT_EQ(USERLOG.next(), 0);
    EXPECT_EQ(USL.Text.str(), "Completed bank statement reconciliation for account 1010, period ending  1/31/27");
}

TEST_F(RecCompany, AFinishThatCannotWriteKeepsNothing)
{
    balance(0);
    const uint32_t a = line(-100, "N", jan10, "1001");
    newReconciliation();
    loadList();
    markListRange(1, 1);
    // Another station holds the reconciliation's number already: the insert fails at the end.
    const auto mine = GLR;
    ASSERT_EQ(GLREC.add(), 0);
    GLR = mine;
    const uint32_t line0 = statementLine(3, 5, jan10);
    std::string why;
    EXPECT_FALSE(finishReconciliation(true, why));
    EXPECT_NE(why.find("Inserting GLRec"), std::string::npos) << why;
    EXPECT_EQ(status(a), "N");
    EXPECT_EQ(marked(line0), 3);
    EXPECT_EQ(GLRECTRN.records(), 0);
    EXPECT_EQ(GLR.CompletionDate, 0) << "the worksheet's record is as before";
}

TEST_F(RecCompany, TaggedMissingLinesBecomeTwoLinesEachOfOneBatchGroup)
{
    balance(0);
    const uint32_t deposit = statementLine(5, 100, jan10);
    const uint32_t charge = statementLine(0, -15, jan10);
    const uint32_t check = statementLine(5, -320, jan10, "1001");
    newReconciliation();
    auto& uq = UnrecQueue();
    struct Row {
        const char* checkNo;
        double amount;
        uint32_t line;
        bool tagged;
    } rows[] = {{"n/a", 100, deposit, true}, {"n/a", -15, charge, true}, {"1001", -20, check, true}, {"n/a", -7, 0, false}};
    for (const Row& r : rows) {
        uq.buffer() = MissingEntry();
        uq.UQCHECKNUM = r.checkNo;
        uq.UQAMT = money(r.amount);
        uq.UQCDATE = jan10;
        uq.UQNAME = "Row";
        uq.UQRECORDID = r.line;
        uq.UQCLEARED = r.tagged ? "M" : "";
        uq.add();
    }
    GLMASTER.clear();
    GLM.AccountNumber = "6100";
    GLM.Description = "Bank Charges";
    GLM.AccountType = "E";
    ASSERT_EQ(GLMASTER.add(), 0);
    std::string why;
    ASSERT_TRUE(createBatchFromTagged({"7", 1, "01/27", "6100"}, why)) << why;
    ASSERT_EQ(GLTRANSGROUP.records(), 1);
    GLTRANSGROUP.set();
    ASSERT_EQ(GLTRANSGROUP.next(), 0);
    EXPECT_EQ(GLTG.BatchID.str(), "7");
    EXPECT_EQ(GLTG.JournalID.str(), "G/J");
    EXPECT_EQ(GLTG.TotalDebits, money(100 + 15 + 20));
    EXPECT_EQ(GLTG.TotalCredits, money(100 + 15 + 20));
    struct Line {
        int no;
        const char* account;
        const char* side;
        double amount;
        const char* checkNo;
    } expected[] = {{1, "1010", "D", 100, ""},   {2, "6100", "C", 100, ""}, {3, "1010", "C", 15, ""},
                    {4, "6100", "D", 15, ""},    {5, "1010", "C", 20, "1001"}, {6, "6100", "D", 20, ""}};
    GLTRANSB.set(GLTRANSB.KeyRecordID);
    for (const Line& l : expected) {
        ASSERT_EQ(GLTRANSB.next(), 0);
        EXPECT_EQ(GLTB.LineNo.number().toInt(), l.no);
        EXPECT_EQ(GLTB.AccountNumber.str(), l.account) << l.no;
        EXPECT_EQ(GLTB.CreditDebit.str(), l.side) << l.no;
        EXPECT_EQ(GLTB.Amount, money(l.amount)) << l.no;
        EXPECT_EQ(GLTB.CheckNo.str(), l.checkNo) << l.no;
        EXPECT_EQ(GLTB.GroupID, GLTG.GroupID);
    }
    EXPECT_NE(GLTRANSB.next(), 0);
    // The statement lines name their bank line; an imported one counts as saved and open.
    for (uint32_t id : {deposit, charge, check}) {
        GLRECDET.clear();
        GLRD.RecordID = id;
        ASSERT_EQ(GLRECDET.fetch(GLRECDET.KeyRecordID), 0);
        EXPECT_NE(GLRD.GLTransBID, 0u);
        EXPECT_EQ(GLRD.Marked, 0);
    }
    uq.get(1);
    EXPECT_NE(uq.UQGLTRANSBID, 0u);
    uq.get(4);
    EXPECT_EQ(uq.UQGLTRANSBID, 0u);
}

// --- killed halfway ------------------------------------------------------------------------

constexpr int kEntries = 4000;

class RecCrash : public RecCompany {
public:
    std::string folder() const { return company_->path(); }
    void fill()
    {
        balance(0);
        for (int i = 0; i < kEntries; ++i) {
            line(-(10 + i % 90), "N", jan10, std::to_string(1000 + i).c_str());
            statementLine(6, -(10 + i % 90), jan10);
        }
    }
};

// Runs in the child: fills its company, says so, and finishes or batches until killed.
TEST_F(RecCrash, DISABLED_WorkUntilKilled)
{
    const char* what = std::getenv("CRV_REC_WORK");
    ASSERT_EQ(crv::data::openCompany(crv::test::childFolder()), 0);
    for (crv::data::File* f : files())
        f->open();
    newReconciliation();
    loadList();
    markListRange(1, LedgerQueue().records());
    auto& uq = UnrecQueue();
    for (int i = 0; i < kEntries; ++i) {
        uq.buffer() = MissingEntry();
        uq.UQCHECKNUM = "n/a";
        uq.UQAMT = money(-(i + 1));
        uq.UQCDATE = jan10;
        uq.UQCLEARED = "M";
        uq.add();
    }
    char c = 'r';
    if (write(crv::test::childFd(), &c, 1) != 1)
        _exit(2);
    std::string why;
    for (;;) {
        if (std::string(what) == "finish")
            finishReconciliation(true, why);
        else
            createBatchFromTagged({"1", 1, "01/27", "6100"}, why);
    }
}

void killHalfway(RecCrash& t, const char* what, int delayMs)
{
    setenv("CRV_REC_WORK", what, 1);
    const pid_t pid = crv::test::startAndWait("RecCrash.DISABLED_WorkUntilKilled", t.folder());
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

TEST_F(RecCrash, AFinishKilledHalfwayLeavesTheReconciliationWholeOrUntouched)
{
    fill();
    for (crv::data::File* f : files())
        while (f->isOpen())
            f->close();
    for (int delay : {5, 40, 150}) {
        killHalfway(*this, "finish", delay);
        ASSERT_EQ(crv::data::openCompany(company_->path()), 0);
        for (crv::data::File* f : files())
            ASSERT_EQ(f->open(), 0);
        int64_t cleared = 0, closed = 0;
        GLTRANS.set();
        while (GLTRANS.next() == 0)
            cleared += GLT.ClearedStatus == "C";
        GLRECDET.set();
        while (GLRECDET.next() == 0)
            closed += GLRD.Marked == 1;
        const int64_t recs = GLREC.records(), links = GLRECTRN.records();
        const bool finished = recs >= 1;
        EXPECT_EQ(cleared, finished ? kEntries : 0) << delay;
        EXPECT_EQ(closed, finished ? kEntries : 0) << delay;
        EXPECT_EQ(links, finished ? kEntries : 0) << delay;
        EXPECT_LE(recs, 1) << "a finished reconciliation is never finished again";
        for (crv::data::File* f : files())
            while (f->isOpen())
                f->close();
        if (finished)
            break;
    }
    EXPECT_TRUE(crv::data::openCompany(folder()) == 0);
}

TEST_F(RecCrash, ABatchKilledHalfwayIsWholeOrAbsent)
{
    fill();
    for (crv::data::File* f : files())
        while (f->isOpen())
            f->close();
    for (int delay : {5, 40, 150}) {
        killHalfway(*this, "batch", delay);
        ASSERT_EQ(crv::data::openCompany(company_->path()), 0);
        for (crv::data::File* f : files())
            ASSERT_EQ(f->open(), 0);
        const int64_t groups = GLTRANSGROUP.records(), lines = GLTRANSB.records();
        EXPECT_EQ(lines, groups * 2 * kEntries) << delay << ": every group has all its lines";
        GLTRANSGROUP.set();
        while (GLTRANSGROUP.next() == 0)
            EXPECT_EQ(GLTG.TotalDebits, GLTG.TotalCredits);
        for (crv::data::File* f : files())
            while (f->isOpen())
                f->close();
    }
}

} // namespace
} // namespace rectest
