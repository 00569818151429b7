// The month end on the demo company, through the windows as a bookkeeper goes: the account
// list, the worksheet importing the bank's file and matching it, the lines the books lack made
// into a new batch of the ledger, the batch posted from the ledger's batch window, and the
// next session matching everything and finishing; a report printed at every step on the way.
#include <filesystem>
#include <map>
#include <set>

#include "crvdata/GLBATCH.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLREC.h"
#include "crvdata/GLRECDET.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/GLTRANSB.h"
#include "crvdata/GLTRANSGROUP.h"
#include "crvm2/bankrec/bankrec.h"
#include "crvm2/bankrec/rec_values.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/frame/report/report_flags.h"
#include "platform/runtime/report/page_queue.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "platform/siblings/crvgl/browse_glfiscal.h"
#include "platform/siblings/crvgl/check_register.h"
#include "platform/siblings/crvgl/gl_batches.h"
#include "tests/crvm2/bankrec/worksheet/readings.h"
#include "tests/crvm2/overview/dashboard/sql.h"
#include "tests/platform/crvdata/generated_demo.h"

namespace {

namespace fs = std::filesystem;
using namespace crvdata;
using rectest::joined;
using rectest::lineWith;

// The first column of the first row as text.
std::string text(const std::string& database, const std::string& query)
{
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, query.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            if (const unsigned char* t = sqlite3_column_text(st, 0))
                out = reinterpret_cast<const char*>(t);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}


class MonthEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(crv::test::demoGenerator()))
            GTEST_SKIP() << "the demo generator is not built: " << crv::test::demoGenerator();
        folder_ = crv::test::openGeneratedDemo("bankrec-month-end", "small");
        crv::setTestClock(crv::date(12, 15, 2026), crv::Time(1000 * 3600 + 1));
        USERID = "ADM";
        GLO_PRINTPREVIEW = 1;
        crvm2::ReportPdfWanted = crvm2::ReportViewPdf = 0;
        crv::report::setReportTempFolder(folder_ / "pages");
        crvm2::registerProcedure("BROWSEGLFISCAL", crvgl::BROWSEGLFISCAL);
        crvm2::registerProcedure("BROWSEGLBATCH", crvgl::BROWSEGLBATCH);
        crvm2::registerProcedure("LOOKUPGLBATCH", crvgl::LOOKUPGLBATCH);
        crvm2::registerProcedure("BROWSEGLMASTERALIAS", crvgl::BROWSEGLMASTERALIAS);
        crvm2::registerProcedure("BROWSECHECKREGISTERLIMITS", crvgl::BROWSECHECKREGISTERLIMITS);
    }
    void TearDown() override
    {
        crv::report::setReportTempFolder({});
        crv::clearTestClock();
    }
    std::string database() const { return (folder_ / "company.db").string(); }
    fs::path folder_;
};

TEST_F(MonthEnd, TheMissingLinesGoThroughANewBatchOfTheLedgerAndTheNextSessionFinishes)
{
    ovtest::Sql sql(database());
    const std::string account = text(database(), "SELECT AccountNumber FROM GLREC WHERE CompletionDate = 0 AND BankAccountID <> ''");
    const int64_t ledgerBefore = sql.one("SELECT COUNT(*) FROM GLTRANS");
    const int64_t nextCheck = sql.one("SELECT NextCheck FROM GLMASTER WHERE AccountNumber = '" + account + "'");

    crv::Script s;
    // The account list: the first session, then (on its timer) the ledger's batch window, then
    // the second session.
    s.window("BrowseGLRec")
        .read("accounts")
        .choose("?LIST", account, 1)
        .press("Reconcile Highlighted Account")
        .timers(2)
        .choose("?LIST", account, 1)
        .press("Reconcile Highlighted Account")
        .read("finished")
        .press("Close");
    // The first session: the file imported and matched, the lines the books lack tagged and
    // made into batch 2, a new batch of the ledger, and posted at once.
    s.window("UpdateGLRec")
        .press("&Next>>")
        .read("statement")
        .press("&Next>>")
        .answer("OK", "Check Number:")
        .answer("&Yes", "A group of transactions has been created.");
    s.window("Missing Transactions")
        .read("missing")
        .press("&Print")
        .press("Tag &All")
        .press("?LOOKUPBATCH")
        .read("with batch")
        .press("Create &Batch from Tagged");
    s.window("PRINTPREVIEW").close();
    s.window("Select a Batch").read("batches").press("&Insert").read("new batch").press("&Select");
    s.window("Record Will Be Added").type("GLB:BatchID", "2").type("GLB:Description", "December bank lines").press("&OK");
    // The account list opens the ledger's batch window on its timer: the batch is posted there.
    s.window("General Ledger Batches")
        .choose("?LIST", "2", 1)
        .read("batch window")
        .press("&Lines")
        .press("&Post")
        .answer("&Yes", "Post batch 2 to the general ledger?")
        .answer("OK", "posted to the general ledger")
        .read("posted")
        .press("&Close");
    s.window("Lines of Batch 2").read("lines").press("&Close");
    // The second session: nothing waits for posting, the file's lines all match, and the
    // reconciliation is finished with a report printed on each printing step.
    s.window("UpdateGLRec")
        .press("Print a Check Register")
        .press("&Next>>")
        .press("&Next>>")
        .read("marking")
        .press("&Next>>")
        .read("figures")
        .press("&Next>>")
        .read("analysis")
        .press("&Next>>")
        .read("outstanding")
        .press("Print Outstanding Listing")
        .press("&Next>>")
        .press("Print Reconciliation Analysis")
        .answer("&Yes", "itemized listings")
        .read("proof")
        .press("&Finish");
    s.window("Check Register").read("register limits").press("&Print").press("&Close");
    s.window("PRINTPREVIEW").read("register").close();
    s.window("PRINTPREVIEW").close();
    s.window("PRINTPREVIEW").close();

    crv::HeadlessDisplay d(std::move(s));
    crv::runMain([] { crvm2::BrowseGLRec(); });
    const std::string seen = joined(d.transcript());
    for (auto& [name, text] : d.readings())
        RecordProperty(name, text);
    d.check();

    // What the books lacked: the check the bank paid for less, the interest, the wire fee and the
    // returned-item fee the bank's earlier file held.
    const std::string& missing = d.reading("missing");
    EXPECT_NE(missing.find("Adjustment to Ck#"), std::string::npos) << missing;
    for (const char* t : {"Interest earned", "Outgoing wire fee", "Returned item fee"})
        EXPECT_NE(missing.find(t), std::string::npos) << t << "\n" << missing;
    EXPECT_NE(d.reading("batches").find(" 1 | Bank adjustments | 0 "), std::string::npos) << d.reading("batches");
    EXPECT_NE(lineWith(d.reading("with batch"), "LOC:BATCHID").find("2"), std::string::npos) << d.reading("with batch");
    EXPECT_NE(d.reading("with batch").find("December bank lines"), std::string::npos) << d.reading("with batch");
    // One entry of eight lines: each missing row's bank line and its offset.
    EXPECT_NE(lineWith(d.reading("batch window"), "December bank lines").find("| 1 | 75.67 | 75.67"), std::string::npos)
        << d.reading("batch window");
    EXPECT_NE(d.reading("lines").find("Interest earned"), std::string::npos) << d.reading("lines");
    // Posted: four entries of two lines in the ledger, nothing left in the batch, and no
    // statement line waits for a batch any more.
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM GLTRANS"), ledgerBefore + 8);
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM GLTRANSB"), 0);
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM GLTRANSGROUP"), 0);
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM GLRECDET WHERE GLTransBID <> 0"), 0);
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM GLRECDET WHERE GLTransID <> 0"), 4);
    // The posting is in the log of postings as every posting is.
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM POSTLOG WHERE Type = 'P' AND Error LIKE '0001 Completed: General Journal - Batch 2%'"), 1);
    EXPECT_EQ(seen.find("Post Adjusting Transactions?"), std::string::npos) << "the second session went on\n" << seen;
    // The check's difference, once in the ledger, made the check match: said in the first
    // session only.
    EXPECT_EQ(seen.find("Conflicting Amounts!"), seen.rfind("Conflicting Amounts!")) << seen;
    // Tags and marks show as their icons, not as letters.
    EXPECT_NE(d.reading("with batch").find("\n  1*  | "), std::string::npos) << d.reading("with batch");

    // Finished: every line of the file is cleared, once; the account keeps what it had.
    const std::string& proof = d.reading("proof");
    EXPECT_EQ(lineWith(proof, "COMPUTERBALANCESB").substr(lineWith(proof, "COMPUTERBALANCESB").find('=')),
              lineWith(proof, "COMPUTERBALANCEIS").substr(lineWith(proof, "COMPUTERBALANCEIS").find('=')))
        << proof;
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM GLREC WHERE CompletionDate = 0"), 0) << seen;
    EXPECT_NE(lineWith(d.reading("finished"), account).find("| 12/15/26 | "), std::string::npos) << d.reading("finished");
    // The check and its adjustment count with the checks, as the bank's statement counts them.
    const std::string& analysis = d.reading("analysis");
    EXPECT_NE(lineWith(analysis, "TOTALCHECKDIFF").find("0.00"), std::string::npos) << analysis;
    EXPECT_NE(lineWith(analysis, "TOTALDEPDIFF").find("0.00"), std::string::npos) << analysis;
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM GLRECDET WHERE Marked NOT IN (0, 1)"), 0);
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM GLRECDET WHERE Marked = 0 AND Date <= (SELECT MAX(StatementEndDate) FROM GLREC)"), 0);
    EXPECT_EQ(sql.one("SELECT NextCheck FROM GLMASTER WHERE AccountNumber = '" + account + "'"), nextCheck);
    EXPECT_EQ(text(database(), "SELECT BankChargeAccount FROM GLMASTER WHERE AccountNumber = '" + account + "'"), "630000");
    EXPECT_EQ(sql.one("SELECT AutoReconcile FROM GLMASTER WHERE AccountNumber = '" + account + "'"), 1);
}

} // namespace
