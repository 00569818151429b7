#include "crvm2/bankrec/match_queues.h"

#include "crvm2/bankrec/save_marks.h"
#include "tests/crvm2/bankrec/import_company.h"

namespace importtest {

using namespace crvm2::bankrec;

namespace {

const crv::Date jan5 = crv::date(1, 5, 2027), jan6 = crv::date(1, 6, 2027), feb2 = crv::date(2, 2, 2027);

class Matching : public ImportCompany {
public:
    void SetUp() override
    {
        ImportCompany::SetUp();
        reconciliation();
        GLR.AutoStartDate = crv::date(1, 1, 2027);
        GLR.AutoEndDate = crv::date(1, 31, 2027);
    }
    // Loads the worksheet's list and matches; the messages shown.
    std::vector<std::string> match(crv::Script s = {}, bool expect = true)
    {
        loadLedgerList();
        return run(std::move(s), [&] { EXPECT_EQ(MatchQueues(), expect); });
    }
    bool entryMarked(uint32_t record)
    {
        auto& q = LedgerQueue();
        for (size_t i = 1; i <= q.records(); ++i)
            if (q.entry(i).QRECORDID == record)
                return q.entry(i).QCLEARED == "M";
        ADD_FAILURE() << "no entry " << record;
        return false;
    }
    // The missing-transaction list as "check amount name".
    std::vector<std::string> missing()
    {
        std::vector<std::string> out;
        auto& q = UnrecQueue();
        for (size_t i = 1; i <= q.records(); ++i)
            out.push_back(std::string(q.entry(i).UQCHECKNUM.clip()) + " " + q.entry(i).UQAMT.toString() + " " +
                          std::string(q.entry(i).UQNAME.clip()));
        return out;
    }
};

} // namespace

TEST_F(Matching, CheckNumbersMatchAsNumbersAndAmountsOnlyWithoutOne)
{
    struct Case {
        const char* what;
        const char* ledgerCheck;
        const char* ledgerAmount;
        const char* lineCheck;
        const char* lineAmount;
        uint8_t lineStatus;
        bool matches;
        int statusAfter;
    } cases[] = {
        {"zeros before the number", "001001", "-100", "1001", "-100", 5, true, 6},
        {"imported in an earlier session", "1001", "-100", "1001", "-100", 0, true, 3},
        {"unmatched again in this session", "1001", "-100", "1001", "-100", 4, true, 2},
        {"a ledger check never by amount", "1001", "-100", "n/a", "-100", 5, false, 5},
        {"a statement check never by amount", "", "-100", "1001", "-100", 5, false, 5},
        {"no check number, same amount", "", "-100", "n/a", "-100", 5, true, 6},
        {"zeros are no check number", "0000", "-100", "n/a", "-100", 0, true, 3},
        {"amounts to the cent", "", "-100.01", "n/a", "-100", 5, false, 5},
        {"a check number is read, never worked out", "2-1", "-100", "n/a", "-100", 5, true, 6},
        {"text that is no number matches by amount", "ACH", "-100", "n/a", "-100", 5, true, 6},
        {"the last ten characters count", "50000001001", "-100", "1001", "-100", 5, true, 6},
        {"a matched line is not used again", "", "-100", "n/a", "-100", 2, false, 2},
        {"a cleared line is not used again", "", "-100", "n/a", "-100", 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const uint32_t entry = ledgerLine(c.ledgerAmount, c.ledgerCheck);
        const uint32_t line = statementLine(c.lineStatus, c.lineAmount, jan5, c.lineCheck);
        match();
        EXPECT_EQ(entryMarked(entry), c.matches);
        EXPECT_EQ(marked(line), c.statusAfter);
    }
}

TEST_F(Matching, EachEntryTakesTheEarliestOpenLineAndACheckNumbersMatchCountsWithTheChecks)
{
    const uint32_t a = ledgerLine("-75");
    const uint32_t b = ledgerLine("-75");
    const uint32_t deposit = ledgerLine("500", "2001"); // a deposit carrying a check number
    const uint32_t later = statementLine(5, "-75", jan6);
    const uint32_t earlier = statementLine(5, "-75", jan5);
    statementLine(5, "500", jan5, "2001");
    statementLine(5, "-75", feb2);                      // after the period: not matched, not missing
    statementLine(5, "-75", jan5, "n/a", "1000");       // another account, sorting before
    statementLine(5, "-75", jan5, "n/a", "1020");       // and after
    const std::vector<std::string> shown = match();
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(entryMarked(a) && entryMarked(b) && entryMarked(deposit));
    EXPECT_EQ(marked(earlier), 6);
    EXPECT_EQ(marked(later), 6);
    // The deposit matched by its check number counts with the checks, as the statement counts
    // its line; unmarking it later takes it off the same side.
    EXPECT_EQ(GLR.ClearedChecks, money("350"));
    EXPECT_EQ(GLR.ClearedDeposits, money("0"));
    for (size_t i = 1; i <= LedgerQueue().records(); ++i)
        if (LedgerQueue().entry(i).QRECORDID == deposit)
            EXPECT_EQ(LedgerQueue().entry(i).QCHECK, 1);
    EXPECT_TRUE(missing().empty());
    EXPECT_EQ(lines("1000"), (std::vector<std::string>{"FIT5 5 -75 5"}));
    EXPECT_EQ(lines("1020"), (std::vector<std::string>{"FIT6 5 -75 5"}));
}

TEST_F(Matching, AChecksLedgerEntriesAreAdjustedAgainstWhatTheBankPaid)
{
    // Two entries of one check that add up to the statement: matched, no message.
    ledgerLine("-100", "1001");
    ledgerLine("-200", "1001");
    const uint32_t whole = statementLine(5, "-300", jan5, "1001");
    // Two that do not: both marked, one adjustment for the difference, said once.
    ledgerLine("-100", "1002", nullptr, "Rent");
    ledgerLine("-150", "1002", nullptr, "Rent");
    const uint32_t part = statementLine(5, "-300", jan6, "1002");
    const uint32_t open = statementLine(0, "-12.50", jan6); // missing: no ledger entry has it
    crv::Script s;
    s.outside.answer("OK", "Check Number: 1002 for the amount, -100.00,|has cleared the bank for the amount,-300.00||A "
                           "transaction for the difference, -50.00 will be|displayed on the next screen.");
    match(s);
    for (size_t i = 1; i <= LedgerQueue().records(); ++i)
        EXPECT_EQ(LedgerQueue().entry(i).QCLEARED, "M");
    EXPECT_EQ(GLR.ClearedChecks, money("-550"));
    EXPECT_EQ(marked(whole), 6);
    EXPECT_EQ(marked(part), 5);
    // The adjusted check's line is not listed again as missing.
    EXPECT_EQ(missing(), (std::vector<std::string>{"1002 -50 Adjustment to Ck# 1002, Rent", "n/a -12.5 "}));
    EXPECT_EQ(marked(open), 0);
}

TEST_F(Matching, EntriesMarkedBeforeAreNeitherMatchedNorCountedAgain)
{
    const uint32_t saved = ledgerLine("-40");
    GLTRANS.clear();
    GLT.RecordID = saved;
    ASSERT_EQ(GLTRANS.fetch(GLTRANS.KeyRecordID), 0);
    GLT.ClearedStatus = "M";
    ASSERT_EQ(GLTRANS.put(), 0);
    const uint32_t line = statementLine(5, "-40", jan5);
    match();
    EXPECT_EQ(GLR.ClearedChecks, money("-40")); // the list's own sum, once
    EXPECT_EQ(marked(line), 5);
    EXPECT_EQ(missing(), (std::vector<std::string>{"n/a -40 "}));
}

TEST_F(Matching, ACheckClearedForAnotherAmountStaysItsAdjustmentAfterTheWorkIsSavedAndResumed)
{
    ledgerLine("-250", "1001", nullptr, "Lumber");
    const uint32_t line = statementLine(5, "-300", jan5, "1001");
    const std::vector<std::string> adjusted{"1001 -50 Adjustment to Ck# 1001, Lumber"};
    crv::Script s;
    s.outside.answer("OK", "Check Number: 1001 for the amount, -250.00");
    match(s);
    EXPECT_EQ(missing(), adjusted);
    run({}, [] { EXPECT_TRUE(SaveMarked()); });
    EXPECT_EQ(marked(line), 0);

    // The next session: the check is marked from the saved work and the line is open again.
    // The difference is what is missing, never the whole check, so it is not recorded twice.
    UnrecQueue().free();
    crv::Script again;
    again.outside.answer("OK", "Check Number: 1001 for the amount, -250.00");
    match(again);
    EXPECT_EQ(missing(), adjusted);
    EXPECT_EQ(GLR.ClearedChecks, money("-250")) << "the saved mark is counted once";

    // Once the difference is in the ledger under the check's number, the line is matched.
    run({}, [] { EXPECT_TRUE(SaveMarked()); });
    ledgerLine("-50", "1001", nullptr, "Adjustment to Ck# 1001, Lumber");
    UnrecQueue().free();
    match();
    EXPECT_EQ(missing(), std::vector<std::string>{});
    EXPECT_EQ(marked(line), 3);
}

TEST_F(Matching, SavingKeepsTheMarksAndCancellingTakesTheSessionBack)
{
    const uint32_t e1 = ledgerLine("-10");
    const uint32_t e2 = ledgerLine("-20");
    const uint32_t e3 = ledgerLine("-30");
    const uint32_t older = statementLine(0, "-10", jan5);
    const uint32_t unmatched = statementLine(4, "-99", jan5);
    statementLine(5, "-20", jan5);
    statementLine(5, "-30", jan6);
    match();
    run({}, [] { EXPECT_TRUE(SaveMarked()); });
    for (uint32_t e : {e1, e2, e3})
        EXPECT_EQ(cleared(e), "M");
    EXPECT_EQ(lines(), (std::vector<std::string>{"FIT1 5 -10 2", "FIT2 5 -99 0", "FIT3 5 -20 2", "FIT4 6 -30 2"}));

    // A second session: an import and a match, then No to saving.
    GLTRANS.clear();
    const uint32_t e4 = ledgerLine("-44");
    statementLine(5, "-44", jan6);
    GLRECDET.clear();
    GLRD.RecordID = older;
    ASSERT_EQ(GLRECDET.fetch(GLRECDET.KeyRecordID), 0);
    GLRD.Marked = 4; // unmarked again in this session
    ASSERT_EQ(GLRECDET.put(), 0);
    match();
    crv::Script no;
    no.outside.answer("&No", "Do you wish to save the reconciliation work you |have done so far?");
    run(no, [] { EXPECT_TRUE(AskSaveWork()); });
    EXPECT_EQ(lines(), (std::vector<std::string>{"FIT1 5 -10 2", "FIT2 5 -99 0", "FIT3 5 -20 2", "FIT4 6 -30 2"}));
    EXPECT_EQ(cleared(e4), "N");
    EXPECT_EQ(marked(unmatched), 0);
}

TEST_F(Matching, AFailedWriteLeavesTheListsTheTotalsAndTheLinesAsBefore)
{
    const uint32_t e1 = ledgerLine("-10");
    const uint32_t e2 = ledgerLine("-20", "1001");
    statementLine(5, "-10", jan5);
    const uint32_t refused = statementLine(5, "-20", jan5, "1001");
    sql("CREATE TRIGGER refuse BEFORE UPDATE ON GLRECDET WHEN NEW.RecordID=" + std::to_string(refused) +
        " BEGIN SELECT RAISE(ABORT, 'locked by a backup'); END;");
    crv::Script s;
    s.outside.answer("OK", "locked by a backup");
    match(s, false);
    EXPECT_FALSE(entryMarked(e1));
    EXPECT_FALSE(entryMarked(e2));
    EXPECT_EQ(GLR.ClearedChecks, 0);
    EXPECT_TRUE(missing().empty());
    EXPECT_EQ(lines(), (std::vector<std::string>{"FIT1 5 -10 5", "FIT2 5 -20 5"}));
}

TEST_F(Matching, ASaveThatFailsPartWayKeepsNoneOfIt)
{
    const uint32_t e1 = ledgerLine("-10");
    statementLine(5, "-10", jan5);
    const uint32_t second = statementLine(4, "-99", jan5);
    match();
    sql("CREATE TRIGGER refuse BEFORE UPDATE ON GLRECDET WHEN NEW.RecordID=" + std::to_string(second) +
        " BEGIN SELECT RAISE(ABORT, 'read-only medium'); END;");
    crv::Script s;
    s.outside.answer("OK", "read-only medium");
    run(s, [] { EXPECT_FALSE(SaveMarked()); });
    EXPECT_EQ(cleared(e1), "N");
    EXPECT_EQ(lines(), (std::vector<std::string>{"FIT1 5 -10 6", "FIT2 5 -99 4"}));
}

TEST_F(Matching, SavingPassesOverAnEntryAnotherStationDeleted)
{
    const uint32_t kept = ledgerLine("-10");
    const uint32_t gone = ledgerLine("-20");
    statementLine(5, "-10", jan5);
    statementLine(5, "-20", jan5);
    match();
    sql("DELETE FROM GLTRANS WHERE RecordID=" + std::to_string(gone));
    run({}, [] { EXPECT_TRUE(SaveMarked()); });
    EXPECT_EQ(cleared(kept), "M");
    EXPECT_EQ(lines(), (std::vector<std::string>{"FIT1 5 -10 2", "FIT2 5 -20 2"}));
}

} // namespace importtest
