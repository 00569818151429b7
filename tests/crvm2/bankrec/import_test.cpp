#include "crvm2/bankrec/retrieve_records.h"

#include <future>
#include <thread>

#include "platform/runtime/data/transaction.h"

#include "crvm2/bankrec/save_marks.h"
#include "tests/crvm2/bankrec/import_company.h"

namespace importtest {

using namespace crvm2::bankrec;

namespace {

Ofx january()
{
    Ofx o;
    o.trns = {{"20270105120000", "-250.00", "A1", "1001", "Acme Supply"},
              {"20270110", "1200.00", "A2"},
              {"20270120", "-15.00", "A3", nullptr, "Service charge"}};
    return o;
}

ImportResult import(ImportCompany& t, crv::Script s = {})
{
    ImportResult r;
    t.run(std::move(s), [&] { r = RetrieveRecords(); });
    return r;
}

} // namespace

TEST_F(ImportCompany, NewLinesAreStoredOpenWithTheStatementsPeriodAndFigures)
{
    statementLine(1, "-40.00", crv::date(1, 3, 2027)); // cleared before: counts in no figure
    statementLine(0, "-60.00", crv::date(2, 3, 2027)); // after the period: off the end balance
    statementLine(0, "99.00", crv::date(1, 8, 2027), "n/a", "1020");
    reconciliation();
    statementFile(january());
    const ImportResult r = import(*this);
    ASSERT_EQ(r.outcome, ImportOutcome::Imported) << r.reason;
    EXPECT_EQ(r.stored, 3);
    EXPECT_EQ(lines(), (std::vector<std::string>{"FIT1 3 -40 1", "FIT2 3 -60 0", "A1 5 -250 5", "A2 10 1200 5",
                                                  "A3 20 -15 5"}));
    GLRECDET.clear();
    GLRD.RecordID = 4;
    ASSERT_EQ(GLRECDET.fetch(GLRECDET.KeyRecordID), 0);
    EXPECT_EQ(GLRD.CheckNo, "1001");
    EXPECT_EQ(int32_t(GLRD.Time), 120000);
    EXPECT_EQ(GLRD.Description, "Acme Supply");

    EXPECT_EQ(ACCOUNTID, "000123456");
    EXPECT_EQ(ACCOUNTTYPE, "CHECKING");
    EXPECT_EQ(GLR.BankAccountID, "000123456");
    EXPECT_EQ(GLR.StatementEndDate, crv::date(1, 31, 2027));
    EXPECT_EQ(GLR.AutoStartDate, crv::date(1, 1, 2027));
    EXPECT_EQ(GLR.AutoEndDate, crv::date(1, 31, 2027));
    EXPECT_EQ(GLR.StatementTotalDeposits, money("1200"));
    EXPECT_EQ(GLR.StatementTotalChecks, money("250"));
    EXPECT_EQ(GLR.StatementTotalOther, money("15"));
    EXPECT_EQ(STATEMENTTOTAL, money("935"));
    EXPECT_EQ(GLR.AutoLedgerBalance, money("1000"));
    EXPECT_EQ(BALAMT, money("1060"));                // the line of February taken off
    EXPECT_EQ(BEGBAL, money("125"));                 // 1000 - (-60 - 250 + 1200 - 15)
    EXPECT_EQ(GLR.StatementEndingBalance, BALAMT);
    EXPECT_EQ(GLR.StatementBeginningBalance, BEGBAL);
    EXPECT_FALSE(workFolderLeftovers());
}

TEST_F(ImportCompany, ImportingAgainReplacesTheSessionsLinesAndSavedLinesAreNotStoredTwice)
{
    reconciliation();
    statementFile(january());
    ASSERT_EQ(import(*this).stored, 3);
    ASSERT_EQ(import(*this).stored, 3); // the first import's lines were taken back first
    EXPECT_EQ(lines().size(), 3u);
    run({}, [] { EXPECT_TRUE(SaveMarked()); });
    const ImportResult again = import(*this);
    EXPECT_EQ(again.stored, 0);
    EXPECT_EQ(again.duplicates, 3);
    EXPECT_EQ(lines(), (std::vector<std::string>{"A1 5 -250 0", "A2 10 1200 0", "A3 20 -15 0"}));
}

TEST_F(ImportCompany, ALineIsTheSameWhenItsDateAndTheFirstThirtyCharactersOfItsFitIdAgree)
{
    const std::string base(30, 'X');
    const std::string a = base + "-first", b = base + "-second";
    Ofx o;
    o.trns = {{"20270105", "-1", a.c_str()}, {"20270105", "-2", b.c_str()}, {"20270106", "-3", b.c_str()},
              {"20270106", "-4", base.c_str()}};
    reconciliation();
    statementFile(o);
    const ImportResult r = import(*this);
    EXPECT_EQ(r.stored, 2);
    EXPECT_EQ(r.duplicates, 2);
    EXPECT_EQ(lines(), (std::vector<std::string>{a + " 5 -1 5", b + " 6 -3 5"}));
}

TEST_F(ImportCompany, AnotherAccountsFileAsksAndNoLeavesEverythingAsBefore)
{
    const uint32_t matchedNow = statementLine(3, "-5", crv::date(1, 4, 2027));
    const uint32_t importedNow = statementLine(5, "-6", crv::date(1, 4, 2027));
    reconciliation(true, "999");
    statementFile(january());
    const std::vector<std::string> before = lines();
    struct Case {
        std::vector<const char*> answers;
        ImportOutcome outcome;
        const char* bankAccountId;  // in the buffer and on file afterwards
        const char* storedId;
    } cases[] = {
        {{"&No"}, ImportOutcome::Declined, "999", "999"},
        {{"&Yes", "&No"}, ImportOutcome::Imported, "999", "999"},
        {{"&Yes", "&Yes"}, ImportOutcome::Imported, "000123456", "000123456"},
    };
    for (const Case& c : cases) {
        crv::Script s;
        s.outside.answer(c.answers[0], "contains data from bank account number 000123456. |The default account uses "
                                       "an import file with account number 999.|Are you sure");
        if (c.answers.size() > 1)
            s.outside.answer(c.answers[1], "Would you like to make 000123456 your NEW default account?");
        const ImportResult r = import(*this, s);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(GLR.BankAccountID, c.bankAccountId);
        const auto buffer = GLR;
        GLREC.clear();
        GLR.RecordID = buffer.RecordID;
        ASSERT_EQ(GLREC.fetch(GLREC.KeyRecordID), 0);
        EXPECT_EQ(GLR.BankAccountID, c.storedId);
        GLR = buffer;
        if (c.outcome == ImportOutcome::Declined) {
            EXPECT_EQ(lines(), before);
            EXPECT_EQ(marked(matchedNow), 3);
            EXPECT_EQ(marked(importedNow), 5);
        } else {
            // The session's work taken back first: its imported line gone, its match undone.
            EXPECT_EQ(lines(), (std::vector<std::string>{"FIT1 4 -5 0", "A1 5 -250 5", "A2 10 1200 5", "A3 20 -15 5"}));
        }
    }
}

TEST_F(ImportCompany, AFileRetrievedAfterItsLastTransactionsDayAsksAndAbortChangesNothing)
{
    Ofx o = january();
    o.dtAsOf = "20270205";
    reconciliation();
    statementFile(o);
    const std::string question = "The file was retrieved on  2/ 5/27, but the ending date for the included "
                                 "transactions is  1/31/27.";
    crv::Script abort;
    abort.outside.answer("&Abort", question);
    EXPECT_EQ(import(*this, abort).outcome, ImportOutcome::Declined);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(GLR.StatementEndDate, 0);
    EXPECT_EQ(GLR.BankAccountID, "");

    crv::Script cont;
    cont.outside.answer("&Continue", question);
    EXPECT_EQ(import(*this, cont).stored, 3);
    EXPECT_EQ(DTASOF, crv::date(2, 5, 2027));

    // The next file gives no balance date: it is not compared with this one's.
    Ofx next = january();
    next.dtAsOf = "";
    statementFile(next);
    const ImportResult r = import(*this);
    EXPECT_EQ(r.outcome, ImportOutcome::Imported);
    EXPECT_TRUE(DTASOF.blank());
}

TEST_F(ImportCompany, ACutoffDateEndsTheNewPeriodAndAnUnchangedEndDateKeepsTheEditedPeriod)
{
    reconciliation();
    GLR.CutoffDate = crv::date(1, 25, 2027);
    statementFile(january());
    import(*this);
    EXPECT_EQ(GLR.AutoEndDate, crv::date(1, 25, 2027));
    EXPECT_EQ(GLR.StatementEndDate, crv::date(1, 31, 2027));

    GLR.AutoStartDate = crv::date(1, 6, 2027);
    import(*this);
    EXPECT_EQ(GLR.AutoStartDate, crv::date(1, 6, 2027));
    EXPECT_EQ(GLR.StatementTotalChecks, 0);          // the check of 5 January is before the period
    EXPECT_EQ(GLR.StatementTotalDeposits, money("1200"));
}

TEST_F(ImportCompany, ARefusedFileIsSaidAndChangesNothing)
{
    const uint32_t importedNow = statementLine(5, "-6", crv::date(1, 4, 2027));
    reconciliation();
    struct Case {
        std::string file;
        const char* says;
    } cases[] = {
        {"<html><body>Your session has expired</body></html>\n", "ERROR - This file is not in the correct format."},
        {"<?xml version=\"1.0\"?>\n<?OFX OFXHEADER=\"200\"?>\n<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>15500</CODE>"
         "<SEVERITY>ERROR</SEVERITY><MESSAGE>invalid password</MESSAGE></STATUS></SONRS></SIGNONMSGSRSV1></OFX>\n",
         "It answered:||invalid password (error 15500)."},
        {"OFXHEADER:100\n<OFX><STMTTRN><DTPOSTED>20270105<TRNAMT>$5<FITID>Z</STMTTRN></OFX>\n", "\"$5\""},
    };
    for (const Case& c : cases) {
        statementFile(c.file);
        crv::Script s;
        s.outside.answer("OK", c.says);
        EXPECT_EQ(import(*this, s).outcome, ImportOutcome::Refused);
        EXPECT_EQ(marked(importedNow), 5);
        EXPECT_EQ(GLR.StatementEndDate, 0);
    }
    GLM.BankFilename = (fs::path(company_->path()) / "no such file.ofx").string();
    crv::Script s;
    s.outside.answer("OK", "no such file.ofx");
    EXPECT_EQ(import(*this, s).outcome, ImportOutcome::Refused);
    EXPECT_EQ(marked(importedNow), 5);
    EXPECT_FALSE(workFolderLeftovers());
}

TEST_F(ImportCompany, AWriteThatFailsEndsTheImportWithItsReasonAndKeepsNothing)
{
    const uint32_t matchedNow = statementLine(3, "-5", crv::date(1, 4, 2027));
    reconciliation();
    statementFile(january());
    const std::vector<std::string> before = lines();
    const auto accountBefore = ACCOUNTID;
    sql("CREATE TRIGGER full BEFORE INSERT ON GLRECDET WHEN NEW.FitID='A3' BEGIN SELECT RAISE(ABORT, 'disk is full'); END;");
    crv::Script s;
    s.outside.answer("OK", "Nothing of the statement file was stored.");
    const ImportResult r = import(*this, s);
    EXPECT_EQ(r.outcome, ImportOutcome::Failed);
    EXPECT_NE(r.reason.find("disk is full"), std::string::npos) << r.reason;
    EXPECT_EQ(lines(), before);
    EXPECT_EQ(marked(matchedNow), 3);
    EXPECT_EQ(GLR.BankAccountID, "");
    EXPECT_EQ(GLR.StatementEndDate, 0);
    EXPECT_EQ(ACCOUNTID, accountBefore);
    EXPECT_FALSE(workFolderLeftovers());
}

TEST_F(ImportCompany, LinesInUseAtAnotherStationStopTheImportBeforeAnythingChanges)
{
    const uint32_t matchedNow = statementLine(3, "-5", crv::date(1, 4, 2027));
    reconciliation();
    statementFile(january());
    std::promise<void> holding, done;
    std::thread station([&] {
        // Another station's connection, in the middle of its own work on the lines.
        ASSERT_EQ(GLRECDET.open(), 0);
        ASSERT_EQ(crv::data::logout(1, GLRECDET), 0);
        holding.set_value();
        done.get_future().wait();
        EXPECT_EQ(crv::data::rollback(), 0);
        GLRECDET.close();
    });
    holding.get_future().wait();
    crv::Script s;
    s.outside.answer("OK", "was unable to obtain appropriate access to the GLRecDet file.  Please try again at a later time.");
    const ImportResult r = import(*this, s);
    done.set_value();
    station.join();
    EXPECT_EQ(r.outcome, ImportOutcome::NotBegun);
    EXPECT_EQ(marked(matchedNow), 3);
    EXPECT_EQ(lines().size(), 1u);
    EXPECT_FALSE(workFolderLeftovers());
}

} // namespace importtest

namespace importtest {

namespace {
const fs::path kFixtures = fs::path(CRV_SOURCE_DIR) / "tests/crvm2/bankrec/ofx";
}

TEST_F(ImportCompany, TheBanksRefusalInTheFileIsShownAndTheStatementStaysAsItWas)
{
    reconciliation(true, "000123456");
    statementFile(january());
    ASSERT_EQ(import(*this).outcome, ImportOutcome::Imported);
    const auto before = GLR;
    const std::vector<std::string> held = lines();
    const Amount begin = BEGBAL;
    // The bank answered the download with an error: a wrong password.
    GLM.BankFilename = (kFixtures / "signon_fail.ofx").string();
    crv::Script s;
    s.outside.answer("OK", "It answered:||Your request could not be processed because you supplied an invalid identification "
                           "code or your password was incorrect (error 15500).");
    EXPECT_EQ(import(*this, s).outcome, ImportOutcome::Refused);
    EXPECT_EQ(lines(), held);
    EXPECT_EQ(GLR.StatementBeginningBalance, before.StatementBeginningBalance);
    EXPECT_EQ(GLR.StatementEndDate, before.StatementEndDate);
    EXPECT_EQ(GLR.AutoStartDate, before.AutoStartDate);
    EXPECT_EQ(GLR.AutoEndDate, before.AutoEndDate);
    EXPECT_EQ(BEGBAL, begin);
}

TEST_F(ImportCompany, SameDayLinesWithoutTheBanksIdentifierAreEachKeptOnceAndFoundAgain)
{
    reconciliation();
    GLM.BankFilename = (kFixtures / "same_day_no_fitid.ofx").string();
    const ImportResult r = import(*this);
    ASSERT_EQ(r.outcome, ImportOutcome::Imported) << r.reason;
    // Two alike fees of one day, a deposit of that day, and a check the bank named.
    EXPECT_EQ(r.stored, 4);
    EXPECT_EQ(lines(), (std::vector<std::string>{"NOFITID 20270115 -1500 1 15 -15 5", "NOFITID 20270115 -1500 2 15 -15 5",
                                                  "NOFITID 20270115 30000 1 15 300 5", "20270115-1 15 -120 5"}));
    EXPECT_EQ(GLR.StatementTotalOther, money("30"));
    run({}, [] { EXPECT_TRUE(SaveMarked()); });
    // The same file (or the next one, holding these days again) finds them held.
    const ImportResult again = import(*this);
    EXPECT_EQ(again.stored, 0);
    EXPECT_EQ(again.duplicates, 4);
}

} // namespace importtest

namespace importtest {

// One file of a bank's download for two accounts: the statement of the account reconciled is
// read wherever it stands in the file, and the user is told what else the file held.
TEST_F(ImportCompany, AFileOfSeveralAccountsGivesTheReconciledAccountsStatementInEitherOrder)
{
    Ofx other;
    other.acctId = "000999888";
    other.balAmt = "5.00";
    other.trns = {{"20270107", "-1.00", "THEIRS"}};
    auto statementOf = [](const Ofx& o) {
        const std::string t = o.text();
        const size_t from = t.find("<STMTRS>"), to = t.find("</STMTRS>") + 9;
        return t.substr(from, to - from) + "\n";
    };
    for (const bool oursFirst : {true, false}) {
        SCOPED_TRACE(oursFirst ? "ours first" : "ours second");
        reconciliation(true, "000123456");
        std::string file = (oursFirst ? january() : other).text();
        file.insert(file.find("</STMTTRNRS>"), statementOf(oursFirst ? other : january()));
        statementFile(file);
        crv::Script s;
        s.outside.answer("OK", "The statement of account 000123456 is read; the file also holds account 000999888.");
        const std::vector<std::string> seen = run(std::move(s), [] { (void)RetrieveRecords(); });
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_NE(seen[0].find("\"Several Accounts in the File\""), std::string::npos) << seen[0];
        EXPECT_EQ(lines(), (std::vector<std::string>{"A1 5 -250 5", "A2 10 1200 5", "A3 20 -15 5"}));
        EXPECT_EQ(ACCOUNTID, "000123456");
        EXPECT_EQ(GLR.AutoLedgerBalance, money("1000"));
        GLRECDET.clear();
        GLRECDET.set();
        while (GLRECDET.next() == 0)
            ASSERT_EQ(GLRECDET.remove(), 0);
    }
}

TEST_F(ImportCompany, TheBanksErrorIsRefusedUnderATitle)
{
    reconciliation(true, "000123456");
    GLM.BankFilename = (kFixtures / "signon_fail.ofx").string();
    crv::Script s;
    s.outside.answer("OK", "(error 15500).");
    const std::vector<std::string> seen = run(std::move(s), [] { (void)RetrieveRecords(); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find("message \"The Bank Sent No Statement\""), std::string::npos) << seen[0];
}

// Two stations at the account's offset account: the worksheet's save never overwrites what the
// other station wrote into a field the worksheet changed too; fields it alone changed are saved
// beside the other station's.
TEST_F(ImportCompany, TheWorksheetsSaveRefusesAFieldAnotherStationChangedToo)
{
    reconciliation(true);
    GLM.BankChargeAccount = "6100"; // the worksheet's choice in its missing-transaction window
    sql("UPDATE GLMASTER SET BankChargeAccount = '6200', NextCheck = 10500 WHERE AccountNumber = '1010'");
    std::string why;
    EXPECT_EQ(crvm2::bankrec::writeWorksheetRecords(false, why), crv::data::RecordChangedErr) << why;
    EXPECT_NE(why.find("Saving GLMaster"), std::string::npos) << why;
    auto stored = [&] {
        const auto held = GLM;
        GLMASTER.clear();
        GLM.AccountNumber = account;
        EXPECT_EQ(GLMASTER.fetch(GLMASTER.KeyAccount), 0);
        const auto s = GLM;
        GLM = held;
        return s;
    };
    EXPECT_EQ(stored().BankChargeAccount, "6200") << "the other station's account stays";
    EXPECT_EQ(GLM.BankChargeAccount, "6100") << "the worksheet keeps what the user chose";

    // Read again, the worksheet changes only its statement file: saved beside the other's.
    GLM = stored();
    crvm2::bankrec::rememberWorksheetRecords(true);
    GLM.BankFilename = "/tmp/statement.ofx";
    sql("UPDATE GLMASTER SET BankChargeAccount = '6300' WHERE AccountNumber = '1010'");
    ASSERT_EQ(crvm2::bankrec::writeWorksheetRecords(false, why), 0) << why;
    EXPECT_EQ(stored().BankChargeAccount, "6300");
    EXPECT_EQ(stored().BankFilename, "/tmp/statement.ofx");
    EXPECT_EQ(crv::Number(stored().NextCheck).toInt(), 10500);
}

} // namespace importtest

