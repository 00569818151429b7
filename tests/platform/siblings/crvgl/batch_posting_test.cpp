// The ledger's batches as the reconciliation uses them: an entry written into a batch, and the
// batch posted to the ledger with its balances, or refused whole.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "crvdata/GLBAL.h"
#include "crvdata/GLBATCH.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLRECDET.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/GLTRANSB.h"
#include "crvdata/GLTRANSGROUP.h"
#include "crvdata/POSTLOG.h"
#include "crvdata/SYSTEMS.h"
#include "crvdata/files.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "platform/siblings/crvgl/gl_batches.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/platform/runtime/data/fixture.h"

namespace {

using namespace crvdata;
using Money = crv::Decimal<15, 2>;

Money money(double v)
{
    Money m;
    m = v;
    return m;
}

class Batches : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerAllFiles();
        company_ = std::make_unique<crv::test::TempCompany>();
        resetGlobals();
        crv::test::openAsProgram(company_->path());
        USERID = "ADM";
        for (crv::data::File* f : files())
            ASSERT_EQ(f->open(), 0);
        // Two periods of one year and one of the next.
        period(1, crv::date(11, 30, 2026), "11/26");
        period(2, crv::date(12, 31, 2026), "12/26");
        period(3, crv::date(1, 31, 2027), "01/27");
        account("100000", "Operating Cash", "C");
        account("630000", "Bank Charges", "X");
        balance("100000", 1, 1000, 1000);
        balance("100000", 2, 50, 1050);
        balance("100000", 3, 0, 1050);
        balance("630000", 1, 20, 20);
        GLBATCH.clear();
        GLB.BatchID = "2";
        GLB.Description = "December";
        ASSERT_EQ(GLBATCH.add(), 0);
    }
    void TearDown() override
    {
        for (crv::data::File* f : files())
            while (f->isOpen())
                f->close();
        company_.reset();
    }
    static std::initializer_list<crv::data::File*> files()
    {
        static const std::initializer_list<crv::data::File*> f{&GLFISCAL, &GLMASTER,     &GLBAL,    &GLBATCH, &GLTRANS,
                                                                 &GLTRANSB, &GLTRANSGROUP, &GLRECDET, &POSTLOG, &SYSTEMS};
        return f;
    }
    void period(uint16_t n, crv::Date end, const char* label)
    {
        GLFISCAL.clear();
        GLF.FiscalPeriod = n;
        GLF.EndDate = end;
        GLF.FPLabel = label;
        ASSERT_EQ(GLFISCAL.add(), 0);
    }
    void account(const char* n, const char* name, const char* type)
    {
        GLMASTER.clear();
        GLM.AccountNumber = n;
        GLM.Description = name;
        GLM.AccountType = type;
        ASSERT_EQ(GLMASTER.add(), 0);
    }
    void balance(const char* a, uint16_t p, double activity, double running)
    {
        GLBAL.clear();
        GLBAL_.AccountNumber = a;
        GLBAL_.FiscalPeriod = p;
        GLBAL_.Balance = money(activity);
        GLBAL_.RunningBalance = money(running);
        ASSERT_EQ(GLBAL.add(), 0);
    }
    std::pair<Money, Money> stored(const char* a, uint16_t p)
    {
        GLBAL.clear();
        GLBAL_.AccountNumber = a;
        GLBAL_.FiscalPeriod = p;
        EXPECT_EQ(GLBAL.fetch(GLBAL.KeyAccountFP), 0) << a << " " << p;
        return {GLBAL_.Balance, GLBAL_.RunningBalance};
    }
    crvgl::JournalEntry entry(double amount, const char* description)
    {
        crvgl::JournalEntry e;
        e.batchId = "2";
        e.fiscalPeriod = 2;
        e.date = crv::date(12, 15, 2026);
        e.account = "100000";
        e.offsetAccount = "630000";
        e.description = description;
        e.amount = money(amount);
        return e;
    }
    std::unique_ptr<crv::test::TempCompany> company_;
};

TEST_F(Batches, APostedBatchBecomesLedgerLinesMovesTheBalancesAndFreesItsStatementLine)
{
    std::string why;
    ASSERT_TRUE(crvgl::addJournalEntry(entry(-25, "Outgoing wire fee"), why)) << why;
    ASSERT_TRUE(crvgl::addJournalEntry(entry(3.17, "Interest earned"), why)) << why;
    // The fee's bank line records a statement line that waits for the batch.
    GLRECDET.clear();
    ASSERT_EQ(GLRECDET.primeAutoInc(), 0);
    GLRD.GLAccount = "100000";
    GLRD.Amount = money(-25);
    ASSERT_EQ(GLRECDET.add(), 0);
    const uint32_t statementLine = GLRD.RecordID;
    GLTRANSB.clear();
    GLTRANSB.set();
    ASSERT_EQ(GLTRANSB.next(), 0);
    ASSERT_EQ(GLTB.AccountNumber, "100000");
    GLTB.BankRecID = statementLine;
    ASSERT_EQ(GLTRANSB.put(), 0);
    GLRECDET.clear();
    GLRD.RecordID = statementLine;
    ASSERT_EQ(GLRECDET.fetch(GLRECDET.KeyRecordID), 0);
    GLRD.GLTransBID = GLTB.RecordID;
    ASSERT_EQ(GLRECDET.put(), 0);

    crvgl::PostedBatch posted;
    ASSERT_TRUE(crvgl::postGLBatch("2", posted, why)) << why;
    EXPECT_EQ(posted.entries, 2);
    EXPECT_EQ(posted.lines, 4);
    EXPECT_EQ(GLTRANSB.records(), 0);
    EXPECT_EQ(GLTRANSGROUP.records(), 0);
    EXPECT_EQ(GLBATCH.records(), 1) << "the batch itself stays, empty";
    ASSERT_EQ(GLTRANS.records(), 4);
    int64_t journal = 0;
    GLTRANS.clear();
    GLTRANS.set(GLTRANS.KeyRecordID);
    while (GLTRANS.next() == 0) {
        EXPECT_EQ(GLT.Posted, 1);
        EXPECT_EQ(GLT.UserID, "ADM");
        EXPECT_EQ(GLT.ClearedStatus, "N");
        EXPECT_EQ(GLT.FiscalPeriodLabel, "12/26");
        EXPECT_GT(crv::Number(GLT.JournalNo).toInt(), journal - 1);
        journal = crv::Number(GLT.JournalNo).toInt();
    }
    // The cash account: the period's activity and its running balance and the next year's.
    EXPECT_EQ(stored("100000", 2), std::make_pair(money(50 - 25 + 3.17), money(1050 - 25 + 3.17)));
    EXPECT_EQ(stored("100000", 3).second, money(1050 - 25 + 3.17));
    EXPECT_EQ(stored("100000", 1).second, money(1000)) << "an earlier period keeps its balance";
    // The expense account had no December: its record is made from November's running balance.
    EXPECT_EQ(stored("630000", 2), std::make_pair(money(25 - 3.17), money(20 + 25 - 3.17)));
    GLRECDET.clear();
    GLRD.RecordID = statementLine;
    ASSERT_EQ(GLRECDET.fetch(GLRECDET.KeyRecordID), 0);
    EXPECT_EQ(GLRD.GLTransBID, 0u);
    EXPECT_NE(GLRD.GLTransID, 0u);
}

TEST_F(Batches, ABatchThatCannotBePostedWholeIsNotPostedAtAll)
{
    std::string why;
    ASSERT_TRUE(crvgl::addJournalEntry(entry(-25, "Outgoing wire fee"), why)) << why;
    // A line of the batch names an account the chart lacks.
    GLTRANSB.clear();
    GLTRANSB.set();
    ASSERT_EQ(GLTRANSB.next(), 0);
    GLTB.AccountNumber = "999999";
    ASSERT_EQ(GLTRANSB.put(), 0);
    crvgl::PostedBatch posted;
    EXPECT_FALSE(crvgl::postGLBatch("2", posted, why));
    EXPECT_NE(why.find("names the account \"999999\""), std::string::npos) << why;
    // Out of balance.
    GLTRANSB.clear();
    GLTRANSB.set();
    ASSERT_EQ(GLTRANSB.next(), 0);
    GLTB.AccountNumber = "100000";
    GLTB.Amount = money(26);
    ASSERT_EQ(GLTRANSB.put(), 0);
    EXPECT_FALSE(crvgl::postGLBatch("2", posted, why));
    EXPECT_NE(why.find("does not balance: debits 25.00, credits 26.00"), std::string::npos) << why;
    EXPECT_EQ(GLTRANS.records(), 0);
    EXPECT_EQ(GLTRANSB.records(), 2);
    EXPECT_EQ(stored("100000", 2).second, money(1050));
    // A batch with nothing in it, and entries refused before anything is written.
    EXPECT_FALSE(crvgl::postGLBatch("7", posted, why));
    EXPECT_EQ(why, "Batch 7 holds no entries to post.");
    for (auto [e, says] : {std::pair{entry(0, "x"), "Please give the amount."}, std::pair{entry(5, "x"), ""}}) {
        if (!*says)
            e.offsetAccount = "777";
        EXPECT_FALSE(crvgl::addJournalEntry(e, why));
        EXPECT_EQ(why, *says ? says : "The entry names the account \"777\", which the chart of accounts does not hold.");
    }
    EXPECT_EQ(GLTRANSB.records(), 2);
}

TEST_F(Batches, APostingIsLoggedWithItsJournalAndAConfirmationNumber)
{
    std::string why;
    ASSERT_TRUE(crvgl::addJournalEntry(entry(-25, "Outgoing wire fee"), why)) << why;
    crvgl::PostedBatch posted;
    ASSERT_TRUE(crvgl::postGLBatch("2", posted, why)) << why;
    ASSERT_EQ(POSTLOG.records(), 1);
    POSTLOG.clear();
    POSTLOG.set();
    ASSERT_EQ(POSTLOG.next(), 0);
    EXPECT_EQ(PLG.Type, "P");
    EXPECT_EQ(PLG.Error.str(), "0001 Completed: General Journal - Batch 2 (1 entry)");
    EXPECT_EQ(PLG.ConfirmationNo, "A00000001");
    EXPECT_EQ(PLG.UserID, "ADM");
    GLTRANS.clear();
    GLTRANS.set(GLTRANS.KeyRecordID);
    ASSERT_EQ(GLTRANS.next(), 0);
    EXPECT_EQ(int64_t(PLG.JournalID), crv::Number(GLT.JournalNo).toInt());
}

// Period 3 (January 2027) is the current one: November and December 2026 are a closed year.
TEST_F(Batches, AnEntryPostsOnlyInsideItsPeriodAndNeverIntoAClosedYearsResult)
{
    CURRENTFISCALPERIOD = 3;
    account("120000", "Savings", "C");
    balance("120000", 3, 0, 0);
    account("390000", "Current Earnings", "Q");
    SYSTEMS.clear();
    SYS.CurrentEarnings = "390000";
    ASSERT_EQ(SYSTEMS.add(), 0);
    struct Case {
        const char* what;
        uint16_t period;
        crv::Date date;
        const char *account, *offset, *says;
    } cases[] = {
        {"after its period", 1, crv::date(12, 28, 2026), "100000", "120000",
         "The entry is dated 12/28/26, which is not in fiscal period 1 (11/01/26 to 11/30/26)."},
        {"before its period", 3, crv::date(12, 31, 2026), "100000", "120000",
         "The entry is dated 12/31/26, which is not in fiscal period 3 (01/01/27 to 01/31/27)."},
        {"no date", 3, crv::Date(), "100000", "120000", "The entry has no date."},
        {"one account on both sides", 3, crv::date(1, 5, 2027), "100000", "100000",
         "The account and the offset account are both 100000: an entry moves money between two accounts."},
        {"the earnings account", 3, crv::date(1, 5, 2027), "100000", "390000",
         "The entry posts to 390000, the current year's earnings account, which only the close of the year changes."},
        {"an expense of the closed year", 2, crv::date(12, 15, 2026), "100000", "630000",
         "The entry posts to the income or expense account 630000 in fiscal period 2, of a fiscal year before the current "
         "one, whose result is already carried in retained earnings."},
    };
    for (const Case& c : cases) {
        crvgl::JournalEntry e = entry(-100, c.what);
        e.fiscalPeriod = c.period;
        e.date = c.date;
        e.account = c.account;
        e.offsetAccount = c.offset;
        std::string why;
        EXPECT_FALSE(crvgl::addJournalEntry(e, why)) << c.what;
        EXPECT_EQ(why, c.says) << c.what;
    }
    EXPECT_EQ(GLTRANSB.records(), 0);

    // Between balance-sheet accounts the closed year takes an entry: the books still balance in
    // every later period.
    crvgl::JournalEntry transfer = entry(-100, "Transfer to savings");
    transfer.offsetAccount = "120000";
    std::string why;
    ASSERT_TRUE(crvgl::addJournalEntry(transfer, why)) << why;
    // A line written with a date outside its period (by an older program) is refused at posting.
    GLTRANSB.clear();
    GLTRANSB.set();
    ASSERT_EQ(GLTRANSB.next(), 0);
    GLTB.TransDate = crv::date(1, 3, 2027);
    ASSERT_EQ(GLTRANSB.put(), 0);
    crvgl::PostedBatch posted;
    EXPECT_FALSE(crvgl::postGLBatch("2", posted, why));
    EXPECT_NE(why.find("is dated 01/03/27, which is not in fiscal period 2 (12/01/26 to 12/31/26).|Nothing was posted."),
              std::string::npos)
        << why;
    GLTRANSB.clear();
    GLTRANSB.set();
    ASSERT_EQ(GLTRANSB.next(), 0);
    GLTB.TransDate = crv::date(12, 15, 2026);
    ASSERT_EQ(GLTRANSB.put(), 0);
    ASSERT_TRUE(crvgl::postGLBatch("2", posted, why)) << why;
    EXPECT_EQ(stored("100000", 3).second, money(950));
    EXPECT_EQ(stored("120000", 3).second, money(100)) << "the later year's balances carry the entry alike";
}

TEST_F(Batches, AnUnpostedEntryIsChangedLineByLineAndDeletedWithItsTotals)
{
    account("710000", "Interest Income", "S");
    std::string why;
    ASSERT_TRUE(crvgl::addJournalEntry(entry(3.17, "Interest earned"), why)) << why;
    ASSERT_TRUE(crvgl::addJournalEntry(entry(-25, "Outgoing wire fee"), why)) << why;
    auto line = [&](const char* account, const char* description) {
        GLTRANSB.clear();
        GLTRANSB.set();
        while (GLTRANSB.next() == 0)
            if (GLTB.AccountNumber == account && GLTB.Description == description)
                return std::make_pair(GLTB, GLTRANSB.version());
        ADD_FAILURE() << account << " " << description;
        return std::make_pair(GLTB, int64_t(0));
    };
    auto totals = [&](int16_t group) {
        GLTRANSGROUP.clear();
        GLTRANSGROUP.set();
        while (GLTRANSGROUP.next() == 0)
            if (GLTG.GroupID == group)
                return std::make_pair(GLTG.TotalDebits, GLTG.TotalCredits);
        return std::make_pair(Money(), Money());
    };
    // The form's fields for a line as read, moved to `account` with `credit` on its credit side.
    auto credited = [](const std::pair<GLTRANSB_Record, int64_t>& read, const char* account, double credit) {
        crvgl::EntryLine c;
        c.recordId = read.first.RecordID;
        c.version = read.second;
        c.account = account;
        c.date = read.first.TransDate;
        c.description = read.first.Description.str();
        c.credit = money(credit);
        return c;
    };
    // The interest was booked to bank charges: its offset line is moved to interest income.
    const int64_t version = line("630000", "Interest earned").second;
    crvgl::EntryLine l = credited(line("630000", "Interest earned"), "710000", 3.17);
    ASSERT_TRUE(crvgl::changeEntryLine(l, why)) << why;
    EXPECT_EQ(line("710000", "Interest earned").first.CreditDebit, "C");
    // What the form may not write: both sides, a date outside the period, a stale line.
    struct Case {
        const char* what;
        std::function<void(crvgl::EntryLine&)> change;
        const char* says;
    } cases[] = {
        {"both sides", [](crvgl::EntryLine& c) { c.debit = money(1); },
         "A line is either a debit or a credit: please give one of them, not both, and no negative amount."},
        {"outside the period", [](crvgl::EntryLine& c) { c.date = crv::date(1, 2, 2027); },
         "The line is dated 01/02/27, which is not in fiscal period 2 (12/01/26 to 12/31/26)."},
        {"changed at another station", [](crvgl::EntryLine& c) { c.account = "100000"; },
         "The line was changed or removed at another station since it was shown; nothing was written. Please look at it "
         "again."},
    };
    for (const Case& c : cases) {
        crvgl::EntryLine changed = l;
        changed.version = line("710000", "Interest earned").second;
        if (std::string(c.what) == "changed at another station")
            changed.version = version;
        c.change(changed);
        EXPECT_FALSE(crvgl::changeEntryLine(changed, why)) << c.what;
        EXPECT_EQ(why, c.says) << c.what;
    }
    EXPECT_EQ(line("710000", "Interest earned").first.Amount, money(3.17));

    // The fee's amount was wrong on its bank line: the entry's totals follow the change.
    const GLTRANSB_Record bank = line("100000", "Outgoing wire fee").first;
    const int16_t fee = bank.GroupID;
    l = credited(line("100000", "Outgoing wire fee"), "100000", 30);
    ASSERT_TRUE(crvgl::changeEntryLine(l, why)) << why;
    EXPECT_EQ(totals(fee), std::make_pair(money(25), money(30)));
    crvgl::PostedBatch posted;
    EXPECT_FALSE(crvgl::postGLBatch("2", posted, why)) << "an entry changed out of balance waits";

    // A statement line recorded by the fee's bank line waits for a batch line again once the
    // entry is gone.
    GLRECDET.clear();
    ASSERT_EQ(GLRECDET.primeAutoInc(), 0);
    GLRD.GLAccount = "100000";
    GLRD.GLTransBID = bank.RecordID;
    ASSERT_EQ(GLRECDET.add(), 0);
    const uint32_t statementLine = GLRD.RecordID;
    GLTRANSB.clear();
    GLTB.RecordID = bank.RecordID;
    ASSERT_EQ(GLTRANSB.fetch(GLTRANSB.KeyRecordID), 0);
    GLTB.BankRecID = statementLine;
    ASSERT_EQ(GLTRANSB.put(), 0);
    // One line deleted: the entry keeps the other and its totals.
    ASSERT_TRUE(crvgl::deleteEntryLines(line("630000", "Outgoing wire fee").first.RecordID, false, why)) << why;
    EXPECT_EQ(totals(fee), std::make_pair(Money(), money(30)));
    ASSERT_TRUE(crvgl::deleteEntryLines(bank.RecordID, true, why)) << why;
    EXPECT_EQ(GLTRANSGROUP.records(), 1);
    EXPECT_EQ(GLTRANSB.records(), 2);
    GLRECDET.clear();
    GLRD.RecordID = statementLine;
    ASSERT_EQ(GLRECDET.fetch(GLRECDET.KeyRecordID), 0);
    EXPECT_EQ(GLRD.GLTransBID, 0u);
    EXPECT_FALSE(crvgl::deleteEntryLines(bank.RecordID, true, why)) << "gone already";

    // What is left posts: the interest, to interest income.
    ASSERT_TRUE(crvgl::postGLBatch("2", posted, why)) << why;
    EXPECT_EQ(stored("710000", 2).first, money(-3.17));
}

TEST(BatchIds, ABatchIsNamedByANumberFrom1To9999)
{
    for (const char* id : {"1", "42", "9999", " 7 "})
        EXPECT_EQ(crvgl::batchIdProblem(id), "") << id;
    for (const char* id : {"ABC", "12345", "0042", "0", "4.5", "-3"})
        EXPECT_NE(crvgl::batchIdProblem(id).find("number from 1 to 9999"), std::string::npos) << id;
    EXPECT_EQ(crvgl::batchIdProblem("  "), "Please give the batch an ID.");
    EXPECT_EQ(crvgl::batchNumber("42"), 42);
    EXPECT_EQ(crvgl::batchNumber("0042"), 0);
}

// The same through the batch window, as the bookkeeper does it: a line's account changed, a
// line deleted, then the whole entry.
TEST_F(Batches, TheBatchWindowChangesAndDeletesAnEntrysLines)
{
    account("710000", "Interest Income", "S");
    std::string why;
    ASSERT_TRUE(crvgl::addJournalEntry(entry(3.17, "Interest earned"), why)) << why;
    crv::Script s;
    s.window("General Ledger Batches").choose("?LIST", "2", 1).press("&Lines").read("batches").press("&Close");
    s.window("Lines of Batch 2")
        .choose("?LIST", 2)
        .press("&Change")
        .read("changed")
        .press("&Delete Line")
        .answer("&Yes", "Delete this line from batch 2?")
        .read("one left")
        .press("Delete &Entry")
        .answer("&Yes", "Delete the whole entry")
        .read("empty")
        .press("&Close");
    s.window("Change Line of Entry 1").type("GLTB:AccountNumber", "710000").press("&OK");
    crv::HeadlessDisplay hd(std::move(s));
    crv::runMain([] { crvgl::BROWSEGLBATCH(); });
    EXPECT_NO_THROW(hd.check());
    const std::string& changed = hd.reading("changed");
    EXPECT_NE(changed.find("710000"), std::string::npos) << changed;
    EXPECT_EQ(changed.find("630000"), std::string::npos) << changed;
    EXPECT_EQ(hd.reading("one left").find("710000"), std::string::npos) << hd.reading("one left");
    EXPECT_NE(hd.reading("one left").find("100000"), std::string::npos) << hd.reading("one left");
    EXPECT_EQ(GLTRANSB.records(), 0);
    EXPECT_EQ(GLTRANSGROUP.records(), 0);
}

} // namespace

