// The job's receivables invoices: rows, open columns and totals against SQL over ARINV.
#include <fstream>

#include "crvdata/ARINV.h"
#include "crvm2/overview/ledgers/ar_invoice_view.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/picture.h"
#include "tests/crvm2/overview/dashboard/sql.h"
#include "tests/crvm2/projectdocs/harness.h"

using namespace crvdata;
using namespace crvm2;
using pdtest::run;

namespace {

class JobInvoicesTest : public pdtest::Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        struct Row {
            uint32_t id;
            const char* job;
            long amount, retention, reconciled, discount, retReconciled, retBilled;
            int32_t voided;
        };
        // Fully received; open retention; a void pair; another job's invoice.
        for (const Row& r : {Row{1, "O'BRIEN", 50000, 0, 49000, 1000, 0, 0, 0},
                             Row{2, "O'BRIEN", 100000, 10000, 40000, 0, 2000, 1000, 0},
                             Row{3, "O'BRIEN", 20000, 0, 0, 0, 0, 0, 4}, Row{4, "O'BRIEN", -20000, 0, 0, 0, 0, 0, 3},
                             Row{5, "OTHER", 99900, 500, 0, 0, 0, 0, 0}})
            add<ARINV_File, ARINV_Record>(ARINV, ARI, [&](ARINV_Record& x) {
                x.InvoiceID = r.id;
                x.JobID = r.job;
                x.InvoiceNo = "INV" + std::to_string(r.id);
                x.Amount = crv::Number::fromScaled(r.amount, 2);
                x.Retention = crv::Number::fromScaled(r.retention, 2);
                x.AmountReconciled = crv::Number::fromScaled(r.reconciled, 2);
                x.DiscountReconciled = crv::Number::fromScaled(r.discount, 2);
                x.RetentionReconciled = crv::Number::fromScaled(r.retReconciled, 2);
                x.RetentionBillingsApplied = crv::Number::fromScaled(r.retBilled, 2);
                x.VOIDED = r.voided;
            });
    }
    void TearDown() override
    {
        while (ARINV.isOpen())
            ARINV.close();
        Company::TearDown();
    }
    std::string sqlMoney(const std::string& expr, const char* picture = "@n-19.2")
    {
        ovtest::Sql db(company_->database());
        const std::string t = crv::format(
            crv::Value(crv::Number::fromScaled(db.one("SELECT SUM(" + expr + ") FROM ARINV WHERE JobID='O''BRIEN'"), 2)),
            picture);
        return t.substr(t.find_first_not_of(' ') == std::string::npos ? t.size() : t.find_first_not_of(' '));
    }
    static std::string shown(const std::string& reading, const std::string& name)
    {
        const std::string l = pdtest::line(reading, "string " + name);
        const size_t q = l.find(" = \"");
        std::string t = q == std::string::npos ? l : l.substr(q + 4, l.rfind('"') - q - 4);
        return t.erase(0, t.find_first_not_of(' '));
    }
};

TEST_F(JobInvoicesTest, TotalsEqualTheirSumsOverTheJobsInvoices)
{
    crv::Script s;
    s.window("Open Accounts Receivable Invoices").read("list").press("&Close");
    const auto r = run([] { JOBFIELD = "O'BRIEN"; OVBrowseARInv(); }, s);
    const std::string v = r.reading("list");
    EXPECT_EQ(shown(v, "?TOTALORIGAMOUNT"), sqlMoney("Amount"));
    EXPECT_EQ(shown(v, "?TOTALOPENAMOUNT"), sqlMoney("Amount-AmountReconciled-DiscountReconciled"));
    EXPECT_EQ(shown(v, "?TOTALORIGRET"), sqlMoney("Retention"));
    EXPECT_EQ(shown(v, "?TOTALOPENRET"), sqlMoney("Retention-RetentionReconciled-RetentionBillingsApplied"));
    EXPECT_EQ(r.response, Response::Completed);
    // The other job's invoice is not listed; the fully received one shows a blank open amount,
    // and the open retention stands in its own column.
    EXPECT_EQ(v.find("INV5"), std::string::npos) << v;
    EXPECT_NE(v.find("| 1 | INV1 |  |  | 500.00 |  |  | \n"), std::string::npos) << v;
    EXPECT_NE(v.find("| INV2 |  |  | 1,000.00 | 530.00 | 100.00 | 70.00"), std::string::npos) << v;
}

TEST_F(JobInvoicesTest, SendToHandsOnEveryInvoiceOfTheJobUnderTheTitle)
{
    const std::string file = company_->path() + "/invoices.txt";
    crv::Script s;
    s.window("Open Accounts Receivable Invoices").read("list").press("?SENDTO").press("&Close");
    s.window("Send To").press("&Save to File...").file(file);
    const auto r = run([] { JOBFIELD = "O'BRIEN"; OVBrowseARInv(); }, s);
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Open Accounts Receivable Invoices");
    EXPECT_EQ(lines[1].rfind("\tRec #\tInvoice #\tDate", 0), 0u) << lines[1];
    size_t rows = 0;
    for (size_t at = r.reading("list").find("INV"); at != std::string::npos; at = r.reading("list").find("| INV", at + 1))
        ++rows;
    EXPECT_EQ(lines.size() - 2, rows) << r.reading("list");
}

TEST_F(JobInvoicesTest, AHeaderClickSortsTheListAndKeepsItsTotals)
{
    crv::Script s;
    s.window("Open Accounts Receivable Invoices")
        .clickHeader("?BROWSE:1", 3)
        .clickHeader("?BROWSE:1", 3)
        .read("down")
        .press("&Close");
    const auto r = run([] { JOBFIELD = "O'BRIEN"; OVBrowseARInv(); }, s);
    const std::string v = r.reading("down");
    EXPECT_LT(v.find("| INV4 |"), v.find("| INV1 |")) << v;
    EXPECT_EQ(shown(v, "?TOTALORIGAMOUNT"), sqlMoney("Amount"));
}

TEST_F(JobInvoicesTest, ViewInvoiceOpensTheHighlightedInvoiceUnlessViewOnly)
{
    crv::Script s;
    s.window("Open Accounts Receivable Invoices").choose("?BROWSE:1", 2).press("&View Invoice").press("&Close");
    s.window("Open Receivables Invoice").read("invoice").press("&Close");
    const auto r = run([] { JOBFIELD = "O'BRIEN"; OVBrowseARInv(); }, s);
    EXPECT_NE(pdtest::line(r.reading("invoice"), "string ARI:InvoiceNo").find("INV2"), std::string::npos);

    crv::Script view;
    view.window("Open Accounts Receivable Invoices").choose("?BROWSE:1", 2).press("&View Invoice").press("&Close");
    run([] { JOBFIELD = "O'BRIEN"; OVBrowseARInv(); }, view, Request::View);
}

} // namespace
