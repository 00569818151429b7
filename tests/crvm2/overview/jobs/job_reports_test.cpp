// The job-cost reports the job overview prints: each figure they print is the overview's own,
// and the cost lines are those of the job in the books.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "crvdata/JCHEADER.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/jobs/job_module_values.h"
#include "crvm2/overview/jobs/job_overview.h"
#include "job_company_test.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/threads.h"
#include "tests/platform/kits/previewer/printed_text.h"

namespace {

using namespace crvdata;
using jobtest::line;

// Cents as a report prints them ("12,000.00").
std::string money(int64_t cents)
{
    crv::Decimal<15, 2> m;
    m.setRaw(cents);
    return std::string(crv::trimView(crv::format(crv::Value(m), "n-15.2")));
}

class JobReports : public jobtest::JobCompanyTest {
protected:
    void SetUp() override
    {
        JobCompanyTest::SetUp();
        crvm2::OvManagerMode = 1; // signed in: the prints ask no question
        crvtest::collectPrintedText(printed_);
    }
    void TearDown() override
    {
        crv::previewer::setPrintHook(nullptr);
        crvm2::OvManagerMode = 0;
        GLO_PRINTPREVIEW = 1;
        JobCompanyTest::TearDown();
    }
    // The overview on the fixture's job, each print sent straight to the printer.
    std::unique_ptr<crv::HeadlessDisplay> open(crv::Script s)
    {
        auto d = std::make_unique<crv::HeadlessDisplay>(std::move(s));
        crv::runMain([&] {
            JCHEADER.open();
            JCH.JobID = jobtest::kJob;
            JCHEADER.fetch(JCHEADER.KeyJobID);
            JCHEADER.close();
            GLOBALREQUEST = 2;
            crvm2::OVViewJCHeader();
        });
        d->check();
        return d;
    }
    // The figure on a window's line, as the window shows it ("88,000.00").
    static std::string figure(const std::string& reading, const std::string& name)
    {
        const std::string l = line(reading, name);
        const size_t end = l.find_last_of("0123456789");
        const size_t start = l.find_last_of(" \"|", end);
        return end == std::string::npos ? std::string() : l.substr(start + 1, end - start);
    }
    std::string printed_;
};

TEST_F(JobReports, SummaryAndBondingPrintTheFiguresTheOverviewShows)
{
    crv::Script s;
    s.window("OVViewJCHeader").read("summary").tab("&Bonding").read("bonding")
        .rightClick("Print Summary").popup("Print Report Directly to Default Printer")
        .rightClick("Print Bonding").popup("Print Report Directly to Default Printer").press("Close");
    auto d = open(s);
    const std::string& summary = d->reading("summary");
    const std::string& bonding = d->reading("bonding");
    ASSERT_NE(printed_.find("Job Summary Report"), std::string::npos) << printed_;
    ASSERT_NE(printed_.find("Bonding Report"), std::string::npos) << printed_;
    const std::string summaryPage = printed_.substr(0, printed_.find("Bonding Report"));
    const std::string bondingPage = printed_.substr(printed_.find("Bonding Report"));
    // Contract, change orders, the estimate and the profit, each as the overview shows it.
    for (const auto& [reading, name] : {std::pair{&summary, "?JCH:CURRENTCONTRACT"}, {&summary, "?CONTRACTCHANGEORDERS"},
                                        {&bonding, "?LATESTCOSTEST "}, {&bonding, "?ESTIMATEDFINALPROFIT"}}) {
        const std::string shown = figure(*reading, name);
        ASSERT_FALSE(shown.empty()) << name << "\n" << *reading;
        EXPECT_NE(summaryPage.find(shown + "\n"), std::string::npos) << name << " " << shown << "\n" << summaryPage;
    }
    EXPECT_NE(summaryPage.find("O'Brien Residence\n"), std::string::npos);
    EXPECT_NE(summaryPage.find("Report Total:\n"), std::string::npos);
    EXPECT_EQ(summaryPage.find("O'BRIEN2"), std::string::npos) << "the other job is not on a one-job print";
    // Bonding: the contract, the cost to complete (estimate less cost to date) and the backlog.
    EXPECT_NE(bondingPage.find(figure(summary, "?JCH:CURRENTCONTRACT") + "\n"), std::string::npos) << bondingPage;
    const int64_t cost = q("SELECT SUM(CostToDate) FROM JCCOST WHERE JobID='O''BRIEN'");
    const std::string estimate = figure(bonding, "?LATESTCOSTEST ");
    int64_t estimateCents = 0;
    for (char c : estimate)
        if (std::isdigit(static_cast<unsigned char>(c)))
            estimateCents = estimateCents * 10 + (c - '0');
    const int64_t toComplete = estimateCents - cost;
    EXPECT_NE(bondingPage.find(money(toComplete) + "\n"), std::string::npos) << money(toComplete) << "\n" << bondingPage;
    EXPECT_NE(printed_.find("Page:"), std::string::npos);
}

TEST_F(JobReports, TheDetailListingPrintsEveryCostLineOfTheJobWithItsBudgetAndCost)
{
    crv::Script s;
    s.window("OVViewJCHeader").tab("&Costs by Cost Code").rightClick("Print &Detail Listing")
        .popup("Print Report Directly to Default Printer").answer("&All Codes").press("Close");
    open(s);
    ASSERT_NE(printed_.find("Job Cost Detail Listing"), std::string::npos) << printed_;
    ovtest::Sql sql(company_->database());
    const int64_t lines = sql.one("SELECT COUNT(*) FROM JCCOST WHERE JobID='O''BRIEN'");
    ASSERT_GT(lines, 1);
    // The job's total line: the budgets and costs of its lines of the six cost types (the limits
    // name those types; a line of a letter of none is left out), summed as the books hold them.
    const std::string typed = " AND UPPER(CostType) IN ('L','M','S','E','G','B')";
    const std::string total = printed_.substr(std::min(printed_.find("Job O'BRIEN Total:"), printed_.size()));
    EXPECT_NE(total.find(money(sql.one("SELECT SUM(CurrentBudget) FROM JCCOST WHERE JobID='O''BRIEN'" + typed)) + "\n"),
              std::string::npos) << total;
    EXPECT_NE(total.find(money(sql.one("SELECT SUM(CostToDate) FROM JCCOST WHERE JobID='O''BRIEN'" + typed)) + "\n"),
              std::string::npos) << total;
    EXPECT_EQ(printed_.find("9,999.00"), std::string::npos) << "the other job's line";
}

} // namespace
