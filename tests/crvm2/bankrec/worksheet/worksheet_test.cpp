// The worksheet driven as a user drives it: its steps, marking, the figures on each step and
// what Finish and Cancel leave in the files.
#include <fstream>

#include "crvdata/APBATCH.h"
#include "crvdata/ARBATCH.h"
#include "crvdata/ARRCPTB.h"
#include "crvdata/GLBATCH.h"
#include "crvdata/PREMP.h"
#include "crvdata/USERFILE.h"
#include "crvm2/bankrec/bankrec.h"
#include "crvm2/bankrec/rec_values.h"
#include "crvm2/frame/procedure_registry.h"
#include "platform/siblings/crvap/crvap.h"
#include "platform/siblings/crvar/crvar.h"
#include "platform/siblings/crvgl/crvgl.h"
#include "platform/siblings/crvgl/gl_batches.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/crvm2/bankrec/worksheet/readings.h"
#include "tests/crvm2/bankrec/worksheet/rec_fixture.h"

namespace rectest {
namespace {

using namespace crvm2::bankrec;

struct Ran {
    std::unique_ptr<crv::HeadlessDisplay> display;
    const std::string& reading(const std::string& n) const { return display->reading(n); }
    std::string transcript() const { return joined(display->transcript()); }
};

class Worksheet : public RecCompany {
protected:
    // The bank account's books: cleared to 800, then check 1001 of 100, check 1002 of 200 and a
    // deposit of 500, all outstanding.
    void SetUp() override
    {
        RecCompany::SetUp();
        ASSERT_NO_FATAL_FAILURE(outstandingBooks());
    }
    // Opens the worksheet on a new reconciliation of the account, as the account list does.
    Ran run(crv::Script s)
    {
        Ran r;
        r.display = std::make_unique<crv::HeadlessDisplay>(std::move(s));
        crv::runMain([&] {
            GLMASTER.open();
            GLMASTER.clear();
            GLM.AccountNumber = account;
            GLMASTER.fetch(GLMASTER.KeyAccount);
            GLMASTER.close();
            PriorEndingBalance = money(800);
            GLOBALREQUEST = crvdata::Request::Insert;
            crvm2::UpdateGLRec();
        });
        r.display->check();
        return r;
    }
    // The window through marking the deposit and check 1001 and entering the statement.
    static crv::WindowScript& toFigures(crv::WindowScript& w, const char* ending = "1200")
    {
        return w.press("&Next>>")
            .read("marking")
            .choose("?LEDGERLIST", 1)
            .press("&Mark / Unmark")
            .press("&Mark / Unmark")
            .read("marked")
            .press("&Next>>")
            .type("GLR:StatementEndingBalance", ending)
            .type("GLR:StatementTotalChecks", "100")
            .type("GLR:StatementTotalDeposits", "500")
            .read("figures");
    }
};

TEST_F(Worksheet, AnAccountWithoutElectronicStatementWalksFromCutoffToFinishAndClearsTheMarkedEntries)
{
    crv::Script s;
    auto& w = s.window("Bank Statement Reconciliation");
    w.read("cutoff");
    toFigures(w).press("&Next>>").read("analysis").press("&Next>>").read("outstanding").press("&Next>>").read("proof").press("&Finish");
    const Ran r = run(std::move(s));

    const std::string& cutoff = r.reading("cutoff");
    EXPECT_NE(cutoff.find("Enter a Cutoff Date"), std::string::npos) << cutoff;
    EXPECT_EQ(cutoff.find("&Finish"), std::string::npos) << "Finish only on the last step";
    EXPECT_NE(lineWith(cutoff, "<&Back").find("[disabled]"), std::string::npos) << cutoff;
    EXPECT_NE(lineWith(cutoff, "CURRENTBALANCE").find("1,000.00"), std::string::npos) << cutoff;
    // The electronic statement step is skipped.
    EXPECT_NE(r.reading("marking").find("Transaction Marking"), std::string::npos) << r.reading("marking");
    EXPECT_EQ(r.reading("marking").find("Statement File Name"), std::string::npos);
    const std::string& marked = r.reading("marked");
    EXPECT_NE(lineWith(marked, "GLR:ClearedChecks").find("-100.00"), std::string::npos) << marked;
    EXPECT_NE(lineWith(marked, "GLR:ClearedDeposits").find("500.00"), std::string::npos) << marked;
    const std::string& analysis = r.reading("analysis");
    EXPECT_NE(lineWith(analysis, "COMPUTERBEGINNINGBALANCE").find("800.00"), std::string::npos) << analysis;
    EXPECT_NE(lineWith(analysis, "GLR:EndingBalance").find("1,200.00"), std::string::npos) << analysis;
    EXPECT_NE(lineWith(analysis, "TOTALDIFF").find("0.00"), std::string::npos) << analysis;
    const std::string& outstanding = r.reading("outstanding");
    EXPECT_NE(outstanding.find("1002"), std::string::npos) << outstanding;
    EXPECT_EQ(outstanding.find("| 1001"), std::string::npos) << "a marked entry is not outstanding";
    const std::string& proof = r.reading("proof");
    EXPECT_NE(lineWith(proof, "GLR:OpenChecks").find("-200.00"), std::string::npos) << proof;
    EXPECT_NE(lineWith(proof, "COMPUTERBALANCESB").find("1,000.00"), std::string::npos) << proof;
    EXPECT_NE(lineWith(proof, "COMPUTERBALANCEIS").find("1,000.00"), std::string::npos) << proof;
    EXPECT_NE(proof.find("&Finish"), std::string::npos);
    EXPECT_NE(lineWith(proof, "&Next>>").find("[disabled]"), std::string::npos) << proof;

    EXPECT_EQ(status(check1), "C");
    EXPECT_EQ(status(deposit), "C");
    EXPECT_EQ(status(check2), "N");
    ASSERT_EQ(GLREC.records(), 1);
    GLREC.set();
    ASSERT_EQ(GLREC.next(), 0);
    EXPECT_NE(GLR.CompletionDate, 0);
    EXPECT_EQ(GLR.ComputerBeginningBalance, money(800));
    EXPECT_EQ(GLRECTRN.records(), 2);
    EXPECT_EQ(RecWindowClosed, 1);
}

TEST_F(Worksheet, CreateTransactionsRecordsAnEntryThroughTheLedgersBatchAndListsItOncePosted)
{
    crvm2::registerProcedure("BROWSEGLBATCH", crvgl::BROWSEGLBATCH);
    crvm2::registerProcedure("BROWSEGLMASTER", crvgl::BROWSEGLMASTER);
    GLMASTER.clear();
    GLM.AccountNumber = "6100";
    GLM.Description = "Bank Charges";
    GLM.AccountType = "X";
    ASSERT_EQ(GLMASTER.add(), 0);
    crv::Script s;
    s.window("Bank Statement Reconciliation")
        .press("&Next>>")
        .choose("?LEDGERLIST", 1)
        .press("&Mark / Unmark")
        .press("Create Transactions")
        .answer("G/L Trans", "Please select which kind of transaction you wish to create.")
        .read("reloaded")
        .press("Cancel")
        .answer("&No", "save the reconciliation work");
    s.window("General Ledger Batches")
        .press("&Insert")
        .press("New &Entry")
        .press("&Post")
        .answer("&Yes", "Post batch 5")
        .answer("OK", "1 entry of 2 lines posted")
        .press("&Close");
    s.window("Record Will Be Added").type("GLB:BatchID", "5").type("GLB:Description", "Charges").press("&OK");
    s.window("General Journal Entry - Batch 5")
        .type("GLTB:TransDate", "01/20/27")
        .type("GLTB:FiscalPeriod", "1")
        .type("GLTB:AccountNumber", "1010")
        .type("OffsetAccount", "6100")
        .type("GLTB:Amount", "-15")
        .type("GLTB:Description", "Service charge")
        .press("&OK");
    const Ran r = run(std::move(s));
    // The work was saved first (the marked deposit), and the list read again with the new line.
    const std::string& reloaded = r.reading("reloaded");
    EXPECT_NE(lineWith(reloaded, "Service charge").find("-15.00"), std::string::npos) << reloaded;
    EXPECT_NE(lineWith(reloaded, "| 500.00 |").find("|  | 500.00"), std::string::npos) << "still marked\n" << reloaded;
    EXPECT_EQ(status(deposit), "M");
}

// Each kind of transaction opens its ledger's window; what is entered there is kept, and the
// marking list is read again when it closes.
struct TransactionKind {
    const char* button;
    const char* window;
    std::vector<std::pair<const char*, const char*>> typed; // the form's fields
    crv::data::File* file;
};

class CreateTransactions : public Worksheet, public ::testing::WithParamInterface<TransactionKind> {
protected:
    void SetUp() override
    {
        Worksheet::SetUp();
        crvm2::registerProcedure("BROWSEGLBATCH", crvgl::BROWSEGLBATCH);
        crvm2::registerProcedure("BROWSEAPBATCH", crvap::BROWSEAPBATCH);
        crvm2::registerProcedure("BROWSEARBATCH", crvar::BROWSEARBATCH);
        crvm2::registerProcedure("BROWSEARRECPT", crvar::BROWSEARRECPT);
    }
};

TEST_P(CreateTransactions, EachKindOpensItsWindowSavingTheWorkFirst)
{
    const TransactionKind& k = GetParam();
    crv::Script s;
    s.window("Bank Statement Reconciliation")
        .press("&Next>>")
        .choose("?LEDGERLIST", 1)
        .press("&Mark / Unmark")
        .press("Create Transactions")
        .answer(k.button, "Please select which kind of transaction you wish to create.")
        .read("reloaded")
        .press("Cancel")
        .answer("&No", "save the reconciliation work");
    auto& list = s.window(k.window);
    if (k.file)
        list.press("&Insert").read("list");
    list.press("&Close");
    if (k.file) {
        auto& form = s.window("Record Will Be Added");
        for (const auto& [field, text] : k.typed)
            form.type(field, text);
        form.press("&OK");
    }
    const Ran r = run(std::move(s));
    EXPECT_NE(r.transcript().find("G/L Trans|A/P Invoice|A/R Invoice|Receipt|Cancel"), std::string::npos) << r.transcript();
    EXPECT_EQ(status(deposit), "M") << "the work is saved before the window opens";
    EXPECT_NE(lineWith(r.reading("reloaded"), "| 500.00 |").find("|  | 500.00"), std::string::npos) << r.reading("reloaded");
    if (!k.file)
        return;
    EXPECT_NE(r.reading("list").find(k.typed.back().second), std::string::npos) << r.reading("list");
    ASSERT_EQ(k.file->open(), 0);
    EXPECT_EQ(k.file->records(), 1);
    k.file->close();
}

INSTANTIATE_TEST_SUITE_P(
    Worksheet, CreateTransactions,
    ::testing::Values(TransactionKind{"G/L Trans", "General Ledger Batches", {}, nullptr},
                      TransactionKind{"A/P Invoice", "Payables Invoice Batches",
                                      {{"APB:BatchID", "7"}, {"APB:Description", "Supplies"}}, &crvdata::APBATCH},
                      TransactionKind{"A/R Invoice", "Receivables Invoice Batches",
                                      {{"ARB:BatchID", "8"}, {"ARB:Description", "Billings"}}, &crvdata::ARBATCH},
                      TransactionKind{"Receipt", "Receipts",
                                      {{"ARRB:CustomerID", "12"}, {"ARRB:CheckNumber", "5512"}, {"ARRB:Amount", "250"}},
                                      &crvdata::ARRCPTB}),
    [](const auto& info) {
        std::string n;
        for (const char* c = info.param.button; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                n += *c;
        return n;
    });

TEST_F(Worksheet, TheStepsStopWhereTheFiguresDoNotAgree)
{
    crv::Script s;
    auto& w = s.window("Bank Statement Reconciliation");
    // A statement one cent off: the figures question, then the analysis refuses to go on until
    // the computer's figures are copied back.
    toFigures(w, "1200.01")
        .press("&Next>>")
        .answer("&Yes", "The statement figures are Out of Balance!")
        .press("&Next>>")
        .answer("OK", "You cannot continue with the reconciliation process")
        .read("held")
        .press("< Copy Figures to Previous Step")
        .read("copied")
        .press("Cancel")
        .answer("&No", "Do you wish to save the reconciliation work");
    const Ran r = run(std::move(s));
    EXPECT_NE(r.reading("held").find("Marked Transaction Analysis"), std::string::npos);
    EXPECT_NE(lineWith(r.reading("held"), "TOTALDIFF").find("0.01"), std::string::npos) << r.reading("held");
    const std::string& copied = r.reading("copied");
    EXPECT_NE(copied.find("Bank Statement Information"), std::string::npos) << "back on the statement figures";
    EXPECT_NE(lineWith(copied, "GLR:StatementEndingBalance").find("1,200.00"), std::string::npos) << copied;
    // Cancelled without saving: nothing on file.
    EXPECT_EQ(GLREC.records(), 0);
    EXPECT_EQ(status(check1), "N");
}

TEST_F(Worksheet, FinishOutOfBalanceNeedsTheOverrideAndItsConfirmation)
{
    // A check entered and not yet posted is outstanding but in no balance: the proof is 30 off.
    const uint32_t unposted = line(-30, "N", jan10, "1003", 0);
    struct Case {
        const char* name;
        const char* warning; // what the warning gets: its button, or the override key
        const char* confirm; // the answer to "Confirm Override", none when it is not asked
        bool finished;
    } cases[] = {{"warning closed", "OK", nullptr, false}, {"override declined", "O", "&No", false}, {"override", "O", "&Yes", true}};
    for (const Case& c : cases) {
        crv::Script s;
        auto& w = s.window("Bank Statement Reconciliation");
        toFigures(w).press("&Next>>").press("&Next>>").press("&Next>>").read("proof").press("&Finish");
        if (c.confirm)
            w.answer(c.confirm, "override the out of balance situation");
        if (!c.finished)
            w.read("after").press("Cancel").answer("&No");
        auto& warning = s.window("Figures Do Not Match!");
        if (std::string(c.warning) == "OK")
            warning.press("OK");
        else
            warning.key(c.warning);
        const Ran r = run(std::move(s));
        EXPECT_NE(lineWith(r.reading("proof"), "COMPUTERBALANCESB").find("970.00"), std::string::npos) << r.reading("proof");
        if (!c.finished)
            EXPECT_NE(r.reading("after").find("Outstanding Transaction Analysis"), std::string::npos) << c.name;
        EXPECT_EQ(status(check1), c.finished ? "C" : "N") << c.name;
        EXPECT_EQ(status(unposted), "N") << c.name;
        EXPECT_EQ(GLREC.records(), c.finished ? 1 : 0) << c.name;
    }
}

TEST_F(Worksheet, ACardAccountReadsInCardTermsAndHidesTheNextCheck)
{
    GLMASTER.clear();
    GLM.AccountNumber = account;
    ASSERT_EQ(GLMASTER.fetch(GLMASTER.KeyAccount), 0);
    GLM.AccountType = "V";
    ASSERT_EQ(GLMASTER.put(), 0);
    crv::Script s;
    s.window("Bank Statement Reconciliation")
        .read("open")
        .press("&Next>>")
        .read("marking")
        .press("&Next>>")
        .read("figures")
        .press("Cancel")
        .answer("&Cancel")
        .press("Cancel")
        .answer("&Yes");
    const Ran r = run(std::move(s));
    EXPECT_NE(r.reading("open").find("Last Payment Amount:"), std::string::npos) << r.reading("open");
    EXPECT_EQ(r.reading("open").find("Next Check #:"), std::string::npos) << r.reading("open");
    EXPECT_NE(r.reading("marking").find("Jump to First Charge"), std::string::npos);
    EXPECT_NE(r.reading("marking").find("Marked Charges:"), std::string::npos);
    EXPECT_NE(r.reading("figures").find("\"Enter the following information from your Credit Card Statement...\""), std::string::npos)
        << r.reading("figures");
    EXPECT_EQ(r.reading("figures").find("Bank Statement..."), std::string::npos) << r.reading("figures");
    // Saved work: the reconciliation is on file, unfinished.
    ASSERT_EQ(GLREC.records(), 1);
    GLREC.set();
    ASSERT_EQ(GLREC.next(), 0);
    EXPECT_EQ(GLR.CompletionDate, 0);
}

} // namespace
} // namespace rectest

namespace rectest {
namespace {

std::string ofxLine(const char* type, const char* date, const char* amount, const char* fitId, const char* checkNo, const char* name)
{
    std::string s = std::string("<STMTTRN>\n<TRNTYPE>") + type + "\n<DTPOSTED>" + date + "120000\n<TRNAMT>" + amount +
                    "\n<FITID>" + fitId + "\n";
    if (*checkNo)
        s += std::string("<CHECKNUM>") + checkNo + "\n";
    return s + "<NAME>" + name + "\n</STMTTRN>\n";
}

// The bank's statement of January: both checks (the second for 210.00 where the books hold
// 200.00), the deposit, and a fee the books do not have.
std::string januaryStatement()
{
    std::string s = "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\nCHARSET:1252\n"
                    "COMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n<OFX>\n<BANKMSGSRSV1>\n<STMTTRNRS>\n<TRNUID>1\n"
                    "<STMTRS>\n<CURDEF>USD\n<BANKACCTFROM>\n<BANKID>021000021\n<ACCTID>000123456789\n<ACCTTYPE>CHECKING\n"
                    "</BANKACCTFROM>\n<BANKTRANLIST>\n<DTSTART>20270101\n<DTEND>20270131\n";
    s += ofxLine("CHECK", "20270112", "-100.00", "F1001", "1001", "Check 1001");
    s += ofxLine("CHECK", "20270114", "-210.00", "F1002", "1002", "Check 1002");
    s += ofxLine("DEP", "20270111", "500.00", "F500", "", "Deposit");
    s += ofxLine("FEE", "20270131", "-15.00", "FFEE", "", "Service charge");
    return s + "</BANKTRANLIST>\n<LEDGERBAL>\n<BALAMT>975.00\n<DTASOF>20270131\n</LEDGERBAL>\n</STMTRS>\n</STMTTRNRS>\n"
               "</BANKMSGSRSV1>\n</OFX>\n";
}

class ElectronicWorksheet : public Worksheet {
protected:
    void SetUp() override
    {
        Worksheet::SetUp();
        file = company_->path() + "/january.ofx";
        std::ofstream(file) << januaryStatement();
        GLMASTER.clear();
        GLM.AccountNumber = account;
        ASSERT_EQ(GLMASTER.fetch(GLMASTER.KeyAccount), 0);
        GLM.AutoReconcile = 1;
        GLM.BankFilename = file;
        ASSERT_EQ(GLMASTER.put(), 0);
        GLMASTER.clear();
        GLM.AccountNumber = "6100";
        GLM.Description = "Bank Charges";
        GLM.AccountType = "E";
        ASSERT_EQ(GLMASTER.add(), 0);
        ASSERT_EQ(crvdata::GLBATCH.open(), 0);
        crvdata::GLBATCH.clear();
        crvdata::GLB.BatchID = "1";
        crvdata::GLB.Description = "Bank adjustments";
        ASSERT_EQ(crvdata::GLBATCH.add(), 0);
        crvdata::GLBATCH.close();
    }
    std::string file;
};

TEST_F(ElectronicWorksheet, TheStatementIsMatchedAndWhatTheBooksLackBecomesOneBatch)
{
    crv::Script s;
    s.window("Bank Statement Reconciliation")
        .press("&Next>>")
        .read("statement")
        .press("&Next>>")
        .answer("OK", "Check Number: 1002 for the amount, -200.00,|has cleared the bank for the amount,-210.00")
        .answer("&Later", "A group of transactions has been created.");
    s.window("Missing Transactions")
        .read("missing")
        .press("Tag &All")
        .type("GLM:BankChargeAccount", "6100")
        .type("LOC:FISCALPERIOD", "1")
        .press("Create &Batch from Tagged");
    const Ran r = run(std::move(s));
    const std::string& statement = r.reading("statement");
    EXPECT_NE(statement.find("Statement File Name"), std::string::npos) << statement;
    EXPECT_NE(lineWith(statement, "ACCOUNTID").find("000123456789"), std::string::npos) << statement;
    EXPECT_NE(statement.find("Service charge"), std::string::npos) << statement;
    // The adjustment of check 1002 and the fee; the check's own line is not listed again.
    const std::string& missing = r.reading("missing");
    EXPECT_NE(missing.find("Adjustment to Ck# 1002"), std::string::npos) << missing;
    EXPECT_NE(missing.find("Service charge"), std::string::npos) << missing;
    EXPECT_EQ(missing.find("Check 1002"), std::string::npos) << missing;
    EXPECT_NE(missing.find("\n  2 "), std::string::npos) << missing;
    EXPECT_EQ(missing.find("\n  3 "), std::string::npos) << "two rows only: " << missing;

    ASSERT_EQ(GLTRANSGROUP.records(), 1);
    EXPECT_EQ(GLTRANSB.records(), 4);
    int waiting = 0;
    GLRECDET.set();
    while (GLRECDET.next() == 0)
        waiting += GLRD.GLTransBID != 0;
    EXPECT_EQ(waiting, 2) << "the fee and the check name their batch lines";
    // The worksheet closed with its work kept: the reconciliation waits, unfinished, for the batch.
    ASSERT_EQ(GLREC.records(), 1);
    EXPECT_EQ(PostBatchesNow, 0);
}

} // namespace
} // namespace rectest

namespace rectest {
namespace {

// Dana Reyes's pay check 2001 of 700.00 from the account, and the signed-on user ABC with or
// without the right to see pay.
class PayrollWorksheet : public Worksheet {
protected:
    void SetUp() override
    {
        Worksheet::SetUp();
        ASSERT_EQ(crvdata::PREMP.open(), 0);
        crvdata::PREMP.clear();
        crvdata::PRE.EmployeeID = 5;
        crvdata::PRE.FullName = "Dana Reyes";
        ASSERT_EQ(crvdata::PREMP.add(), 0);
        crvdata::PREMP.close();
        GLTRANS.clear();
        GLTRANS.primeAutoInc();
        GLT.AccountNumber = account;
        GLT.FiscalPeriod = 1;
        GLT.JournalID = "P/R";
        GLT.EmployeeID = 5;
        GLT.TransDate = jan10;
        GLT.CheckNo = "2001";
        GLT.ClearedStatus = "N";
        GLT.CreditDebit = "C";
        GLT.Amount = money(700);
        GLT.Posted = 1;
        ASSERT_EQ(GLTRANS.add(), 0);
    }
    void payRight(uint8_t right)
    {
        ASSERT_EQ(crvdata::USERFILE.open(), 0);
        crvdata::USERFILE.clear();
        crvdata::USR.UserID = "ABC";
        const bool had = crvdata::USERFILE.fetch(crvdata::USERFILE.KeyUserID) == 0;
        crvdata::USR.PRAmounts = right;
        ASSERT_EQ(had ? crvdata::USERFILE.put() : crvdata::USERFILE.add(), 0);
        crvdata::USERFILE.close();
        USERID = "ABC";
    }
};

TEST_F(PayrollWorksheet, PayrollAmountsInTheListsAreMaskedWithoutThePayRight)
{
    for (uint8_t right : {0, 1}) {
        payRight(right);
        crv::Script s;
        s.window("Bank Statement Reconciliation")
            .press("&Next>>")
            .read("marking")
            .press("&Next>>")
            // Nothing marked: the statement is the computer's beginning balance.
            .type("GLR:StatementBeginningBalance", "1500")
            .type("GLR:StatementEndingBalance", "1500")
            .press("&Next>>")
            .press("&Next>>")
            .read("outstanding")
            .press("Cancel")
            .answer("&No");
        const Ran r = run(std::move(s));
        const std::string row = lineWith(r.reading("marking"), "Dana Reyes (5)");
        const std::string open = lineWith(r.reading("outstanding"), "Dana Reyes (5)");
        EXPECT_EQ(row.find("Masked") != std::string::npos, right == 0) << row;
        EXPECT_EQ(row.find("-700.00") != std::string::npos, right == 1) << row;
        EXPECT_EQ(open.find("Masked") != std::string::npos, right == 0) << r.reading("outstanding");
        EXPECT_EQ(open.find("-700.00") != std::string::npos, right == 1) << open;
    }
}

TEST_F(PayrollWorksheet, TotalsThatHoldAMaskedAmountAreMasked)
{
    payRight(0);
    crv::Script s;
    s.window("Bank Statement Reconciliation")
        .press("&Next>>")
        .choose("?LEDGERLIST", 1)
        .press("&Mark / Unmark") // the deposit: its total shows
        .choose("?LEDGERLIST", "2001", 2)
        .press("&Mark / Unmark") // the pay check: the checks' total holds it
        .read("marked")
        .press("&Next>>")
        .type("GLR:StatementEndingBalance", "600")
        .type("GLR:StatementTotalChecks", "700")
        .type("GLR:StatementTotalDeposits", "500")
        .press("&Next>>")
        .read("analysis")
        .press("Cancel")
        .answer("&No");
    const Ran r = run(std::move(s));
    const std::string& marked = r.reading("marked");
    EXPECT_EQ(lineWith(marked, "GLR:ClearedChecks").find("-700.00"), std::string::npos) << marked;
    EXPECT_NE(lineWith(marked, "?MASKED1").find("Masked"), std::string::npos) << marked;
    EXPECT_NE(lineWith(marked, "GLR:ClearedDeposits").find("500.00"), std::string::npos) << marked;
    // The computer's figures and differences that hold the check stand masked; the statement's
    // own figures and the deposits' row show.
    const std::string& analysis = r.reading("analysis");
    for (const char* figure : {"GLR:MarkedChecks", "TOTALCHECKDIFF", "GLR:EndingBalance", "TOTALDIFF"})
        EXPECT_EQ(lineWith(analysis, figure), "") << figure << "\n" << analysis;
    size_t masks = 0;
    for (size_t at = analysis.find("= \"Masked\""); at != std::string::npos; at = analysis.find("= \"Masked\"", at + 1))
        ++masks;
    EXPECT_EQ(masks, 4u) << analysis;
    EXPECT_NE(lineWith(analysis, "GLR:MarkedDeposits").find("500.00"), std::string::npos) << analysis;
    EXPECT_NE(lineWith(analysis, "LOC:STATEMENTCHECKSOTHER").find("700.00"), std::string::npos) << analysis;
}

} // namespace
} // namespace rectest

namespace rectest {
namespace {

TEST_F(Worksheet, TheMarkingListMarksARangeSortsByItsHeadingsAndSearches)
{
    crv::Script s;
    s.window("Bank Statement Reconciliation")
        .press("?CALENDAR")
        .date("2027-01-31")
        .read("cutoff")
        .press("&Next>>")
        .press("Mark &Range")
        .read("ranged")
        .clickHeader("?LEDGERLIST", 4)
        .read("ascending")
        .clickHeader("?LEDGERLIST", 4)
        .read("descending")
        .choose("SEARCHTYPE", "Amount")
        .type("AMOUNTLOCATOR", "200")
        .read("found")
        .type("AMOUNTLOCATOR", "999")
        .answer("OK", "No items found within selected search criteria.")
        .press("Cancel")
        .answer("&No");
    // A range from 0 takes in the deposit, whose blank check number reads as 0.
    s.window("Set Check Number Range").type("MOD:RANGESTART", "0").type("MOD:RANGEEND", "1001").press("&OK");
    const Ran r = run(std::move(s));
    const std::string& ranged = r.reading("ranged");
    // A marked entry's amount stands in the "Marked" column, an unmarked one's in "Unmarked"; the
    // mark itself is its icon.
    EXPECT_NE(lineWith(ranged, "| 500.00 |").find("  |  | 1/10/27 |  | 500.00"), std::string::npos) << ranged;
    EXPECT_NE(lineWith(ranged, "| 1001 |").find("  | 1001 | 1/10/27 |  | -100.00"), std::string::npos) << ranged;
    EXPECT_NE(lineWith(ranged, "| 1002 |").find("  | 1002 | 1/10/27 | -200.00 |  |"), std::string::npos) << ranged;
    EXPECT_NE(lineWith(ranged, "GLR:ClearedDeposits").find("500.00"), std::string::npos) << ranged;
    EXPECT_NE(lineWith(r.reading("cutoff"), "GLR:CutoffDate").find("1/31/27"), std::string::npos) << r.reading("cutoff");
    EXPECT_NE(r.reading("ascending").find("Unmarked[+]"), std::string::npos) << r.reading("ascending");
    EXPECT_NE(r.reading("descending").find("Unmarked[-]"), std::string::npos) << r.reading("descending");
    EXPECT_NE(lineWith(r.reading("found"), "| 1002 |").find("*"), std::string::npos) << r.reading("found");
}

} // namespace
} // namespace rectest

namespace rectest {
namespace {

TEST_F(ElectronicWorksheet, UnmarkAllTakesBackTheMatchesAndCancellingForgetsTheImport)
{
    const uint32_t older = statementLine(2, -40, crv::date(12, 20, 2026), "999"); // matched in an earlier session
    crv::Script s;
    s.window("Bank Statement Reconciliation")
        .press("&Next>>")
        .press("&Next>>")
        .answer("OK", "Check Number: 1002")
        .read("matched")
        .press("Unmark All")
        .read("unmarked")
        .press("Cancel")
        .answer("&No");
    s.window("Missing Transactions").press("&Close");
    const Ran r = run(std::move(s));
    EXPECT_NE(lineWith(r.reading("matched"), "| 500.00 |").find("| 1/10/27 |  | 500.00"), std::string::npos) << r.reading("matched");
    EXPECT_NE(lineWith(r.reading("unmarked"), "| 500.00 |").find("| 1/10/27 | 500.00 |  |"), std::string::npos)
        << r.reading("unmarked");
    // The lines imported in the session are gone; the older matched line is matched again.
    EXPECT_EQ(GLRECDET.records(), 1);
    EXPECT_EQ(marked(older), 2);
    EXPECT_EQ(status(check1), "N");
    EXPECT_EQ(GLREC.records(), 0);
}

} // namespace
} // namespace rectest
