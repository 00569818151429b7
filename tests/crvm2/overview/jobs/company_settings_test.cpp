// The company's settings as the job windows and Lensgrid show them, on companies opened the way
// the program opens them: committed cost read after the company's cost-code length, and the
// company's names for the sixth cost type and the job roles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "crvdata/JCHEADER.h"
#include "crvm2/lensgrid/catalog/catalog.h"
#include "crvm2/overview/jobs/job_overview.h"
#include "demo_company.h"
#include "job_company_test.h"
#include "sql.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/platform/crvdata/open_company.h"

namespace {

using namespace crvdata;
using jobtest::line;

// The job overview's summary tab on job id, as read from the script.
std::string summaryOf(const std::string& id)
{
    crv::Script s;
    s.window("OVViewJCHeader").read("summary").press("Close");
    crv::HeadlessDisplay d(std::move(s));
    crv::runMain([&] {
        JCHEADER.open();
        JCH.JobID = id;
        JCHEADER.fetch(JCHEADER.KeyJobID);
        JCHEADER.close();
        GLOBALREQUEST = 2;
        crvm2::OVViewJCHeader();
    });
    d.check();
    return d.reading("summary");
}

// The cost information list's row of the type labelled label: its label and committed cells.
std::pair<std::string, std::string> costInfoRow(const std::string& summary, int number)
{
    const std::string row = line(summary, "  " + std::to_string(number) + " ");
    std::vector<std::string> cells;
    for (size_t at = 0, bar; at <= row.size(); at = bar + 3) {
        bar = row.find(" | ", at);
        if (bar == std::string::npos)
            bar = row.size();
        cells.push_back(row.substr(at, bar - at));
    }
    if (cells.size() < 3)
        return {};
    return {cells[0].substr(cells[0].find_first_not_of(' ') + std::to_string(number).size() + 1), cells[2]};
}

class CompanySettings : public jobtest::JobCompanyTest {};

// The fixture's purchase-order lines carry the type letter after a 4-character code; the
// settings record says 4, and the name of cost type B is the company's own.
TEST_F(CompanySettings, AFixtureCompanyShowsItsSettingsInCommittedCostAndALensgridCaption)
{
    crv::test::writeSettings([](SYSTEMS_Record& r) {
        r.UDCostType = "Overhead";
        r.ProjectManagerTitle = "Estimator";
    });
    const std::string open = "SELECT SUM(TotalAmount - AmountReconciled) FROM PODETAIL WHERE UPPER(TRIM(JobID)) = "
                             "'O''BRIEN' AND TRIM(DetailType) = 'Job' AND CAST(Reconciliation AS REAL) < 2 AND "
                             "SUBSTR(CostCode, 5, 1) = 'M'";
    const int64_t material = q(open);
    ASSERT_GT(material, 0);
    const std::string summary = summaryOf(jobtest::kJob);
    std::string shown = crv::format(crv::Value(crv::Number::fromScaled(material, 2)), "n-15.2");
    shown.erase(0, shown.find_first_not_of(' '));
    EXPECT_EQ(costInfoRow(summary, 3), std::make_pair(std::string("Material"), shown)) << summary;
    EXPECT_EQ(costInfoRow(summary, 7).first, "Overhead") << summary;

    std::set<std::string> captions;
    crv::runMain([&] {
        for (const auto& r : crvm2::lensgrid::catalogRows("Job Summary Report", crvm2::lensgrid::companyCatalogSources()))
            captions.insert(r.caption);
    });
    EXPECT_TRUE(captions.count("Estimator"));
    EXPECT_TRUE(captions.count("Total Overhead Budget"));
}

// The medium demo company, opened as the program opens it: job 26-0006's committed material is
// what its open material purchase-order lines still owe, the type letter read after the
// company's cost-code length.
TEST(CompanySettingsDemo, CommittedCostOfTheMediumDemoJobIsItsOpenOrderLines)
{
    std::filesystem::path root;
    jobstest::openMediumDemo(root);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const int64_t material = ovtest::Sql((root / "medium" / "company.db").string())
                                 .one("SELECT SUM(TotalAmount - AmountReconciled) FROM PODETAIL WHERE TRIM(JobID) = '26-0006' "
                                      "AND TRIM(DetailType) = 'Job' AND CAST(Reconciliation AS REAL) < 2 AND "
                                      "SUBSTR(CostCode, (SELECT CostCodeDigits FROM SYSTEMS) + 1, 1) = 'M'");
    ASSERT_GT(material, 0) << "the demo job has open material orders";
    std::string shown = crv::format(crv::Value(crv::Number::fromScaled(material, 2)), "n-15.2");
    shown.erase(0, shown.find_first_not_of(' '));
    const std::string summary = summaryOf("26-0006");
    EXPECT_EQ(costInfoRow(summary, 3), std::make_pair(std::string("Material"), shown)) << summary;
    EXPECT_EQ(costInfoRow(summary, 7).first, "Burden") << "the demo company's name for cost type B";
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

} // namespace
