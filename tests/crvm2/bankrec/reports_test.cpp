// Completed reconciliations on the medium demo company: the outstanding list rebuilt from each
// account's trail, the analysis report printed from the prior view (PDF and export lines), the
// missing listing, and payroll amounts hidden from a user without the pay right.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "crvdata/GLMASTER.h"
#include "crvdata/GLREC.h"
#include "crvdata/files.h"
#include "crvm2/bankrec/bankrec.h"
#include "crvm2/bankrec/prior.h"
#include "crvm2/bankrec/rec_lists.h"
#include "crvm2/bankrec/rec_values.h"
#include "crvm2/frame/report/report_flags.h"
#include "platform/crvdata/company_open.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/report/page_queue.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/crvm2/overview/dashboard/sql.h"
#include "tests/platform/crvdata/generated_demo.h"

namespace {

namespace fs = std::filesystem;
using namespace crvdata;

std::string shell(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

std::vector<std::string> split(const std::string& line)
{
    std::vector<std::string> out(1);
    for (char c : line)
        if (c == '\t')
            out.emplace_back();
        else
            out.back() += c;
    return out;
}

class DemoRec : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        registerAllFiles();
        char tmpl[] = "/tmp/crv-bankrec2-XXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        root_ = tmpl;
        demo::Options o;
        o.folder = (root_ / "company").string();
        o.size = demo::Size::Medium;
        o.seed = 7;
        std::string error;
        ASSERT_EQ(crv::test::generateDemo(o, error), 0) << error;
    }
    static void TearDownTestSuite()
    {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void SetUp() override
    {
        resetGlobals();
        const std::string folder = (root_ / "company").string();
        ASSERT_EQ(openCompanyFolder(folder, folder), "");
        USERID = "ADM";
        GLO_PRINTPREVIEW = 1;
        crvm2::ReportPdfWanted = crvm2::ReportViewPdf = 0;
        crv::report::setReportTempFolder(root_ / "pages");
    }
    void TearDown() override { crv::report::setReportTempFolder({}); }
    static std::string database() { return (root_ / "company" / "company.db").string(); }

    // The completed reconciliation `id` in the GLREC buffer and its account in GLMASTER's.
    static void load(uint32_t id)
    {
        GLREC.open();
        GLREC.clear();
        GLR.RecordID = id;
        ASSERT_EQ(GLREC.fetch(GLREC.KeyRecordID), 0);
        GLREC.close();
        GLMASTER.open();
        GLMASTER.clear();
        GLM.AccountNumber = GLR.AccountNumber;
        ASSERT_EQ(GLMASTER.fetch(GLMASTER.KeyAccount), 0);
        GLMASTER.close();
    }
    // A report of the prior reconciliation in the buffers, started from its view by `road` and
    // written as the PDF; the PDF's text.
    static std::string printFromView(const fs::path& pdf, const std::function<void(crv::WindowScript&)>& road)
    {
        fs::remove(pdf);
        crv::Script s;
        road(s.window("Viewing a Prior Reconciliation"));
        s.windows.back().file(pdf.string()).answer("&No", "view the PDF file").close();
        s.window("PRINTPREVIEW").press("Generate PDF File");
        crv::HeadlessDisplay hd(std::move(s));
        GLOBALREQUEST = 2;
        crv::runMain([] { crvm2::UpdatePrior(); });
        hd.check();
        keep(pdf);
        // The reconciliation's lines, payroll checks among them, are this user's alone.
        std::error_code ec;
        EXPECT_EQ(fs::status(pdf, ec).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write) << pdf;
        return fs::exists(pdf) ? shell("pdftotext -layout '" + pdf.string() + "' -") : std::string("<no pdf>");
    }
    // The analysis, RXQUEUE holding its export lines.
    static std::string printAnalysis(const std::string& answer = "&Yes")
    {
        return printFromView(root_ / "company" / "Bank Statement Reconciliation Analysis.pdf", [&](crv::WindowScript& w) {
            w.press("Print Reconciliation Analysis").answer(answer, "itemized listings");
        });
    }
    static std::string printOutstanding(const fs::path& pdf)
    {
        return printFromView(pdf, [](crv::WindowScript& w) {
            w.tab("Outstanding Transactions").press("Print Outstanding Listing");
        });
    }
    // A copy of the PDF beside the screenshots, to be looked at.
    static void keep(const fs::path& pdf)
    {
        const fs::path folder = fs::path(CRV_BINARY_DIR) / "screenshots";
        std::error_code ec;
        fs::create_directories(folder, ec);
        fs::copy_file(pdf, folder / pdf.filename(), fs::copy_options::overwrite_existing, ec);
    }
    static std::vector<std::string> exportLines()
    {
        std::vector<std::string> out;
        for (const std::string& l : RXQUEUE)
            out.push_back(l);
        return out;
    }
    static std::string outstandingSql(int64_t id)
    {
        const std::string rec = "(SELECT * FROM GLREC WHERE RecordID = " + std::to_string(id) + ")";
        return "WITH r AS " + rec + ", start AS (SELECT MIN(g.TransDate) AS d FROM GLTRANS g JOIN GLRECTRN x ON x.GLTransID = g.RecordID"
               " WHERE g.AccountNumber = (SELECT AccountNumber FROM r) AND g.TransDate <> 0)"
               " SELECT t.RecordID FROM GLTRANS t, r, start WHERE t.AccountNumber = r.AccountNumber"
               " AND t.TransDate <= r.StatementEndDate AND t.TransDate >= start.d"
               " AND NOT EXISTS (SELECT 1 FROM GLRECTRN x WHERE x.GLTransID = t.RecordID AND x.GLRecID <= r.RecordID)";
    }
    static std::set<int64_t> column(const std::string& sql)
    {
        std::set<int64_t> out;
        const std::string text = shell("sqlite3 '" + database() + "' \"" + sql + "\"");
        size_t at = 0;
        while (at < text.size()) {
            const size_t end = text.find('\n', at);
            const std::string line = text.substr(at, end - at);
            if (!line.empty())
                out.insert(std::stoll(line));
            at = end == std::string::npos ? text.size() : end + 1;
        }
        return out;
    }
    static fs::path root_;
};
fs::path DemoRec::root_;

TEST_F(DemoRec, EveryCompletedReconciliationsOutstandingListIsWhatItsTrailLeftOpen)
{
    ovtest::Sql sql(database());
    // The first, a middle and the last completed reconciliation of every account.
    const std::set<int64_t> recs = column("SELECT MIN(RecordID) FROM GLREC WHERE CompletionDate <> 0 GROUP BY AccountNumber"
                                          " UNION SELECT MAX(RecordID) FROM GLREC WHERE CompletionDate <> 0 GROUP BY AccountNumber"
                                          " UNION SELECT (MIN(RecordID) + MAX(RecordID)) / 2 FROM GLREC WHERE CompletionDate <> 0"
                                          " GROUP BY AccountNumber");
    ASSERT_GE(recs.size(), 6u);
    std::set<std::string> accounts;
    for (int64_t id : recs) {
        load(uint32_t(id));
        accounts.insert(GLR.AccountNumber.str());
        ASSERT_TRUE(crvm2::bankrec::buildPriorOutstanding(GLR.AccountNumber, GLR.RecordID, GLR.StatementEndDate));
        auto& q = crvm2::bankrec::OutstandingQueue();
        std::set<int64_t> listed;
        int64_t total = 0;
        for (size_t i = 1; i <= q.records(); ++i) {
            listed.insert(q.entry(i).OQRECORDID);
            total += int64_t(q.entry(i).OQAMOUNT.raw());
            if (i > 1)
                EXPECT_LE(q.entry(i - 1).OQCHECKNO.str(), q.entry(i).OQCHECKNO.str());
        }
        EXPECT_EQ(listed, column(outstandingSql(id))) << "reconciliation " << id;
        // What was left open is what the reconciliation stored as its open checks and deposits.
        EXPECT_EQ(total, sql.one("SELECT OpenChecks + OpenDeposits FROM GLREC WHERE RecordID = " + std::to_string(id)))
            << "reconciliation " << id;
    }
    EXPECT_GE(accounts.size(), 2u);
}

TEST_F(DemoRec, WithoutACutoffTheOutstandingListRunsFromTheAccountsOwnTrailToToday)
{
    // Lines of the account dated before its own trail begins are left out; the other
    // accounts' trails play no part.
    const int64_t id = *column("SELECT MAX(RecordID) FROM GLREC WHERE CompletionDate <> 0 AND AccountNumber = '100000'").begin();
    load(uint32_t(id));
    ASSERT_TRUE(crvm2::bankrec::buildPriorOutstanding(GLR.AccountNumber, GLR.RecordID, crv::Date()));
    std::set<int64_t> listed;
    for (size_t i = 1; i <= crvm2::bankrec::OutstandingQueue().records(); ++i)
        listed.insert(crvm2::bankrec::OutstandingQueue().entry(i).OQRECORDID);
    std::string sql = outstandingSql(id);
    sql.replace(sql.find(" AND t.TransDate <= r.StatementEndDate"), std::string(" AND t.TransDate <= r.StatementEndDate").size(), "");
    EXPECT_EQ(listed, column(sql));
    // Lines cleared by later reconciliations are listed as outstanding for this one; none here
    // is later, so every listed line is uncleared to this day.
    for (int64_t t : listed)
        EXPECT_TRUE(column("SELECT 1 FROM GLRECTRN WHERE GLTransID = " + std::to_string(t) + " AND GLRecID <= " + std::to_string(id))
                        .empty());
}

TEST_F(DemoRec, TheAnalysisOfAPriorReconciliationBalancesAndItemisesItsTrail)
{
    const int64_t id = *column("SELECT MAX(RecordID) FROM GLREC WHERE CompletionDate <> 0 AND AccountNumber = '100000'").begin();
    load(uint32_t(id));
    const std::string text = printAnalysis();
    for (const char* t : {"Bank Statement Reconciliation Analysis", "Bank Statement Information", "Marked Transaction Analysis",
                          "Outstanding Transaction Analysis", "Cleared Transactions", "Outstanding Transactions",
                          "Computer Balance Should Be:", "Reconciliation Analysis for a Prior Reconciliation"})
        EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text.substr(0, 3000);
    const std::vector<std::string> lines = exportLines();
    ASSERT_GT(lines.size(), 27u);
    EXPECT_EQ(lines[1], "Bank Statement Reconciliation Analysis");
    EXPECT_EQ(lines[14], "\tComputer\tStatement\tDifference");
    EXPECT_EQ(lines[21], "Outstanding Transaction Analysys");
    // The statement and the computer agree: no difference on the ending balance, and the
    // balance it should be is the balance it is.
    EXPECT_EQ(split(lines[18]).back(), "0.00") << lines[18];
    EXPECT_EQ(split(lines[25])[1], split(lines[26])[1]);
    // The itemised lists are the trail and the lines it left open.
    size_t cleared = 0, outstanding = 0, section = 0;
    for (size_t i = 27; i < lines.size(); ++i) {
        if (lines[i].rfind("Check #\tDate\tDebit", 0) == 0)
            section = 1;
        else if (lines[i].rfind("Check #\tDate\tDescription", 0) == 0)
            section = 2;
        else if (section == 1)
            ++cleared;
        else if (section == 2)
            ++outstanding;
    }
    ovtest::Sql sql(database());
    EXPECT_EQ(int64_t(cleared), sql.one("SELECT COUNT(*) FROM GLRECTRN x JOIN GLTRANS t ON t.RecordID = x.GLTransID WHERE x.GLRecID = " +
                                        std::to_string(id)));
    EXPECT_EQ(outstanding, column(outstandingSql(id)).size());
}

TEST_F(DemoRec, WithoutListingsTheAnalysisEndsWithItsFigures)
{
    const int64_t id = *column("SELECT MIN(RecordID) FROM GLREC WHERE CompletionDate <> 0 AND AccountNumber = '205000'").begin();
    load(uint32_t(id));
    const std::string text = printAnalysis("&No");
    EXPECT_EQ(text.find("Cleared Transactions"), std::string::npos);
    const std::vector<std::string> lines = exportLines();
    ASSERT_GE(lines.size(), 27u);
    // A card account's labels, in the page and the export.
    EXPECT_EQ(split(lines[7])[2], "Total Charges");
    EXPECT_EQ(split(lines[16])[0], "Cleared Charges/Other");
    EXPECT_EQ(split(lines[23])[0], "(less) Outstanding Charges:");
    EXPECT_NE(text.find("Cleared Payments"), std::string::npos);
    EXPECT_EQ(lines[26].rfind("Computer Balance Is:", 0), 0u);
    for (size_t i = 27; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].empty() || lines[i] == "Report Parameters:" || lines[i].rfind("General Ledger", 0) == 0 ||
                    lines[i].rfind("Reconciliation Analysis", 0) == 0 || lines[i].rfind("Cutoff", 0) == 0)
            << lines[i];
}

TEST_F(DemoRec, APayrollAccountsAmountsAreHiddenFromAUserWithoutThePayRight)
{
    const int64_t id = *column("SELECT MAX(RecordID) FROM GLREC WHERE CompletionDate <> 0 AND AccountNumber = '101000'").begin();
    ovtest::Sql sql(database());
    ASSERT_GT(sql.one("SELECT COUNT(*) FROM GLRECTRN x JOIN GLTRANS t ON t.RecordID = x.GLTransID WHERE t.EmployeeID <> 0 AND x.GLRecID = " +
                      std::to_string(id)),
              0);
    // The payroll amounts of the trail, as the report would print them.
    std::set<std::string> amounts;
    for (int64_t cents : column("SELECT t.Amount FROM GLRECTRN x JOIN GLTRANS t ON t.RecordID = x.GLTransID"
                                " WHERE t.EmployeeID <> 0 AND t.Amount >= 100000 AND x.GLRecID = " + std::to_string(id))) {
        crv::Decimal<15, 2> a;
        a = double(cents) / 100;
        amounts.insert(crv::clip(crv::left(crv::format(crv::Value(a), "n-21.2")))); // as the list prints it, 1,234.56
    }
    ASSERT_FALSE(amounts.empty());
    for (const char* user : {"ADM", "PM1"}) {
        load(uint32_t(id));
        USERID = user;
        const std::string text = printAnalysis();
        std::string exported;
        for (const std::string& l : exportLines())
            exported += l + "\n";
        size_t seen = 0;
        for (const std::string& a : amounts)
            seen += text.find(a) != std::string::npos;
        // Totals that sum a payroll line show "Masked", in the PDF and in the export alike.
        if (std::string(user) == "ADM") {
            EXPECT_GT(seen, 0u) << user;
            EXPECT_EQ(text.find("Masked"), std::string::npos) << text.substr(0, 3000);
        } else {
            EXPECT_EQ(seen, 0u) << user;
            EXPECT_NE(text.find("Masked"), std::string::npos) << text.substr(0, 3000);
            EXPECT_NE(exported.find("Masked"), std::string::npos) << exported.substr(0, 3000);
            for (const std::string& a : amounts) {
                std::string plain = a;
                std::erase(plain, ',');
                EXPECT_EQ(exported.find("\t" + plain + "\t"), std::string::npos) << a;
            }
        }
    }
}

TEST_F(DemoRec, ThePriorViewsTotalsOfPayrollLinesAreMaskedWithoutThePayRight)
{
    const int64_t id = *column("SELECT MAX(RecordID) FROM GLREC WHERE CompletionDate <> 0 AND AccountNumber = '101000'").begin();
    for (const char* user : {"ADM", "PM1"}) {
        SCOPED_TRACE(user);
        load(uint32_t(id));
        USERID = user;
        crv::Script s;
        s.window("Viewing a Prior Reconciliation").read("cleared").tab("Reconciliation Analysis").read("proof").close();
        crv::HeadlessDisplay hd(std::move(s));
        GLOBALREQUEST = 2;
        crv::runMain([] { crvm2::UpdatePrior(); });
        hd.check();
        const std::string& cleared = hd.reading("cleared");
        const bool masked = std::string(user) == "PM1";
        // The checks side holds the pay checks: its total is masked as its rows are.
        EXPECT_EQ(cleared.find("GLR:ClearedChecks") == std::string::npos, masked) << cleared;
        EXPECT_EQ(cleared.find("Masked") != std::string::npos, masked) << cleared;
    }
}

TEST_F(DemoRec, TheOutstandingListingsTotalsOfPayrollLinesAreMaskedWithoutThePayRight)
{
    const int64_t id = *column("SELECT MAX(RecordID) FROM GLREC WHERE CompletionDate <> 0 AND AccountNumber = '101000'").begin();
    ovtest::Sql sql(database());
    ASSERT_GT(sql.one("SELECT COUNT(*) FROM GLTRANS WHERE EmployeeID <> 0 AND RecordID IN (" + outstandingSql(id) + ")"), 0)
        << "a pay check is open";
    const fs::path pdf = root_ / "company" / "Outstanding Transaction Listing.pdf";
    for (const char* user : {"ADM", "PM1"}) {
        SCOPED_TRACE(user);
        load(uint32_t(id));
        USERID = user;
        const std::string text = printOutstanding(pdf);
        EXPECT_EQ(text.find("Masked") != std::string::npos, std::string(user) == "PM1") << text.substr(0, 3000);
    }
}

TEST_F(DemoRec, TheOutstandingListingOfAPriorReconciliationProvesItsBalance)
{
    const int64_t id = *column("SELECT MIN(RecordID) FROM GLREC WHERE CompletionDate <> 0 AND AccountNumber = '100000'").begin();
    load(uint32_t(id));
    const fs::path pdf = root_ / "company" / "Outstanding Transaction Listing.pdf";
    const std::string text = printOutstanding(pdf);
    EXPECT_EQ(crvm2::bankrec::AccountToPrint.str(), "100000");
    for (const char* t : {"Outstanding Transaction Listing", "Current Statement Ending Balance:", "(LESS) Total Outstanding Checks:",
                          "Computer Balance Should Be:", "(In-Balance)"})
        EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text.substr(0, 2000);
    const std::vector<std::string> lines = exportLines();
    const std::set<int64_t> open = column(outstandingSql(id));
    ASSERT_GE(lines.size(), 6 + open.size());
    EXPECT_EQ(lines[3], "Period\tDate\tJournal\tCheck #\tDescription\tCash Disbursement\tAmount\tSubtotal\tRecord #");
    // One line per open entry; the last subtotal is what the reconciliation left open.
    std::set<int64_t> listed;
    std::string last;
    for (size_t i = 6; i < 6 + open.size(); ++i) {
        const std::vector<std::string> f = split(lines[i]);
        ASSERT_EQ(f.size(), 9u) << lines[i];
        EXPECT_EQ(f[0].back(), '.');
        listed.insert(std::stoll(f[8]));
        last = f[7];
    }
    EXPECT_EQ(listed, open);
    ovtest::Sql sql(database());
    crv::Decimal<15, 2> expected;
    expected = double(sql.one("SELECT OpenChecks + OpenDeposits FROM GLREC WHERE RecordID = " + std::to_string(id))) / 100;
    EXPECT_EQ(last, crv::clip(crv::left(crv::format(crv::Value(expected), "n-15.2"))));
}

TEST_F(DemoRec, TheMissingListingPrintsEveryRowAndMarksTheTaggedOnes)
{
    auto& q = crvm2::bankrec::UnrecQueue();
    q.free();
    const fs::path pdf = root_ / "company" / "Missing Transaction Listing.pdf";
    {
        crv::Script s;
        s.outside.answer("&OK", "There are no Missing Transactions to print!");
        crv::HeadlessDisplay hd(std::move(s));
        crv::runMain([] { crvm2::PrintAutoGLMissing(); });
        hd.check();
    }
    for (int i = 0; i < 3; ++i) {
        crvm2::bankrec::MissingEntry& e = q;
        e = crvm2::bankrec::MissingEntry();
        e.UQCLEARED = i == 1 ? "M" : "";
        e.UQCHECKNUM = i == 2 ? "1234567890" : "n/a";
        e.UQCDATE = crv::date(12, 3 + i, 2026);
        e.UQAMT = -12.5 * (i + 1);
        e.UQNAME = i == 2 ? "Adjustment to Ck# 1234567890, Supplies" : "Service charge " + std::to_string(i);
        q.add();
    }
    crv::Script s;
    s.window("PRINTPREVIEW").press("Generate PDF File");
    s.outside.file(pdf.string()).answer("&No", "view the PDF file");
    crv::HeadlessDisplay hd(std::move(s));
    crv::runMain([] { crvm2::PrintAutoGLMissing(); });
    hd.check();
    keep(pdf);
    const std::string text = shell("pdftotext -layout '" + pdf.string() + "' -");
    for (const char* t : {"Missing Transaction Listing", "--- OR ---", "Service charge 0", "Service charge 1", "12345678",
                          "Adjustment to Ck# 1234567890, Supplies", "-37.50"})
        EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    const std::vector<std::string> lines = exportLines();
    ASSERT_GE(lines.size(), 17u);
    EXPECT_EQ(lines[13], "\tCheck #\tDate\tAmount\tDescription");
    auto day = [](int d) { return crv::clip(crv::left(crv::format(crv::Value(crv::date(12, d, 2026)), "d1b"))); };
    EXPECT_EQ(lines[14], " \tn/a\t" + day(3) + "\t-12.50\tService charge 0");
    EXPECT_EQ(lines[15], "M\tn/a\t" + day(4) + "\t-25.00\tService charge 1");
    EXPECT_EQ(split(lines[16])[1], "1234567890");
    q.free();
}

TEST_F(DemoRec, PrintingFromTheWorksheetLeavesItsBuffersAndListsAsTheyWere)
{
    // The worksheet's state: the operating account with an offset account chosen, its
    // reconciliation in progress, and its marking list in an order the user sorted.
    const int64_t id = *column("SELECT MAX(RecordID) FROM GLREC WHERE CompletionDate <> 0 AND AccountNumber = '100000'").begin();
    load(uint32_t(id));
    GLR.CompletionDate = 0;
    GLM.BankChargeAccount = "630000";
    auto& lq = crvm2::bankrec::LedgerQueue();
    lq.free();
    for (uint32_t record : {7u, 3u, 5u}) {
        crvm2::bankrec::LedgerEntry& e = lq;
        e = crvm2::bankrec::LedgerEntry();
        e.QRECORDID = record;
        e.QCLEARED = record == 3 ? "M" : "N";
        e.QSORTCHECKNO = std::to_string(10 - record);
        lq.add();
    }
    auto& uq = crvm2::bankrec::UnrecQueue();
    uq.free();
    crvm2::bankrec::MissingEntry& m = uq;
    m = crvm2::bankrec::MissingEntry();
    m.UQCHECKNUM = "n/a";
    m.UQAMT = -25;
    m.UQNAME = "Outgoing wire fee";
    uq.add();
    const auto account = GLM;
    const auto rec = GLR;
    auto same = [&](const char* after) {
        EXPECT_EQ(GLM.AccountNumber, account.AccountNumber) << after;
        EXPECT_EQ(GLM.Description, account.Description) << after;
        EXPECT_EQ(GLM.BankChargeAccount, account.BankChargeAccount) << after;
        EXPECT_EQ(GLM.AutoReconcile, account.AutoReconcile) << after;
        EXPECT_EQ(GLR.RecordID, rec.RecordID) << after;
        EXPECT_EQ(GLR.CompletionDate, 0) << after;
        ASSERT_EQ(lq.records(), 3u) << after;
        EXPECT_EQ(lq.entry(1).QRECORDID, 7u) << after << ": the list keeps the user's order";
        EXPECT_EQ(lq.entry(3).QRECORDID, 5u) << after;
    };
    auto print = [](void (*report)()) {
        crv::Script s;
        s.window("PRINTPREVIEW").close();
        crv::HeadlessDisplay hd(std::move(s));
        crv::runMain(report);
        hd.check();
    };
    crvm2::bankrec::AccountToPrint = GLR.AccountNumber;
    DECIMALVARIABLE = 0;
    print(crvm2::PrintGLOutstanding);
    same("the outstanding listing");
    crvm2::bankrec::IncludeListings = 1;
    crvm2::bankrec::PrintingPrior = 0;
    for (int i = 0; i < 2; ++i) {
        print(crvm2::PrintRecAnalysis);
        same("the analysis");
        const std::vector<std::string> lines = exportLines();
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[3], "Account: 100000 - Operating Cash") << "printed " << i + 1 << " times";
    }
    print(crvm2::PrintAutoGLMissing);
    same("the missing listing");
    lq.free();
    uq.free();
}

} // namespace
