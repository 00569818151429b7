// The job overview's drill-downs headless: the cost code overview agrees with the job's figures,
// and the change orders of a job with their totals and the view of one of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "crvdata/GLTRANS.h"
#include "crvdata/JCCOD.h"
#include "crvdata/JCCOH.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/catalog.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/jobs/change_order_totals.h"
#include "crvm2/overview/jobs/job_figures.h"
#include "crvm2/overview/jobs/job_overview.h"
#include "job_company_test.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "platform/siblings/crvmisc/jccalc/jccalc.h"
#include "tests/platform/runtime/data/fixture.h"

namespace {

using namespace crvdata;
using jobtest::line;

class DrillDowns : public jobtest::JobCompanyTest {
protected:
    void SetUp() override
    {
        JobCompanyTest::SetUp();
        crvm2::registerProcedure("OVVIEWCHANGEORDERS", crvm2::OVViewChangeOrders);
    }
    void TearDown() override
    {
        crvm2::registerProcedure("OVVIEWCHANGEORDERS", nullptr);
        JobCompanyTest::TearDown();
    }
};

TEST_F(DrillDowns, CostCodeFiguresAgreeWithTheJobs)
{
    // Ledger lines of the labour code: a debit and a credit.
    auto post = [](const char* cd, double amount, double qty) {
        GLTRANS.open();
        GLTRANS.clear();
        GLTRANS.primeAutoInc();
        GLT.JobID = jobtest::kJob;
        GLT.SubsidiaryCode = std::string(crv::Str<10>(jobtest::kJob).view()) + "0100L";
        GLT.CreditDebit = cd;
        GLT.Amount = amount;
        GLT.SubsidiaryQuantity = qty;
        GLT.Description = "Labour";
        ASSERT_EQ(GLTRANS.add(), 0);
        GLTRANS.close();
    };
    crv::Script s;
    s.window("OVViewJCCost").read("code").press("Close");
    crv::HeadlessDisplay d(s);
    crvm2::jobs::JobFigures f;
    crv::runMain([&] {
        post("D", 900, 30);
        post("C", 100, 5);
        JCCOST.open();
        JCC.JobEntryMask = std::string(crv::Str<10>(jobtest::kJob).view()) + "0100L";
        ASSERT_EQ(JCCOST.fetch(JCCOST.KeyRecordID), 0);
        JCCOST.close();
        GLOBALREQUEST = 2;
        crvm2::OVViewJCCost();
        JCHEADER.open();
        JCH.JobID = jobtest::kJob;
        JCHEADER.fetch(JCHEADER.KeyJobID);
        JCHEADER.close();
        crvm2::jobs::takeJob(f);
        crvmisc::JobCostFigures t{};
        crvmisc::JCCALCVIEW("", "0", jobtest::kJob, "V", t);
        crvm2::jobs::buildCostTypeQueue(f, "Burden");
    });
    d.check();
    const std::string& r = d.reading("code");
    EXPECT_NE(r.find("Cost Code Overview  (Job O'BRIEN, Cost Code 0100L - Cost code 0100)"), std::string::npos) << r;
    // The labour line is the job's only labour code: its figures are the job's labour figures.
    auto shown = [&](const std::string& label) { return line(r, label); };
    EXPECT_NE(shown("?JCC:CurrentBudget").find("22,000.00"), std::string::npos);
    EXPECT_EQ(f.BUDGETBYTYPE[0].toString(), "22000");
    EXPECT_NE(shown("?JCC:CostToDate").find("15,000.00"), std::string::npos);
    EXPECT_EQ(f.COSTBYTYPE[0].toString(), "15000");
    EXPECT_NE(shown("?PROJECTEDCOST").find("22,000.00"), std::string::npos) << shown("?PROJECTEDCOST");
    EXPECT_EQ(f.PROJECTEDBYTYPE[0].toString(), "22000");
    EXPECT_NE(shown("?BCPU BCPU").find("55.00"), std::string::npos);  // 22,000 over 400 hours
    EXPECT_NE(shown("?UCTD UCTD").find("50.00"), std::string::npos);  // 15,000 over 300 hours
    EXPECT_NE(shown("?UTDPROMPT").find("HRS to Date"), std::string::npos);
    EXPECT_NE(r.find("No subcontractor associated with this code"), std::string::npos);
    EXPECT_NE(shown("?TOTALAMOUNT").find("800.00"), std::string::npos) << r;
    EXPECT_NE(shown("?TOTALUNITS").find("25.00"), std::string::npos);
    EXPECT_NE(r.find("-100.00"), std::string::npos); // the credit line, negated
}

TEST_F(DrillDowns, ChangeOrderTotalsByStatusAndTheGrandTotalOfTheRows)
{
    crvm2::ChangeOrderTotals t;
    crv::runMain([&] { ASSERT_TRUE(crvm2::changeOrderTotals(jobtest::kJob, t)); });
    EXPECT_EQ(t.count, 6);
    EXPECT_EQ(t.approvedContract.toString(), "10000");
    EXPECT_EQ(t.approvedBudget.toString(), "7500");
    EXPECT_EQ(t.pendingContract.toString(), "500");
    EXPECT_EQ(t.rejectedBudget.toString(), "200");
    EXPECT_EQ(t.internalBudget.toString(), "100");
    // The blank-status change order of 70 is counted but enters neither grand total.
    EXPECT_EQ(t.totalContract.toString(), "10800");
    EXPECT_EQ(t.totalBudget.toString(), "8200");
}

TEST_F(DrillDowns, ChangeOrdersListOneJobAndOpenTheChosenOne)
{
    {
        JCCOD.open();
        for (double amount : {3000.0, 500.0}) {
            JCCOD.clear();
            JCCOD_.COID = std::string(jobtest::kJob) + "-1";
            JCCOD_.CostCode = "0100L";
            JCCOD_.BudgetRevisionAmt = amount;
            ASSERT_EQ(JCCOD.add(), 0);
        }
        JCCOD.close();
    }
    crv::Script s;
    s.window("OVBrowseJCCOH").read("list").choose("?List", 1).press("&View Change Order").press("Close");
    s.window("OVViewChangeOrders").read("view").press("Close");
    crv::HeadlessDisplay d(s);
    crv::runMain([] {
        JOBFIELD = jobtest::kJob;
        crvm2::OVBrowseJCCOH();
    });
    d.check();
    const std::string& list = d.reading("list");
    EXPECT_EQ(list.find("999.00"), std::string::npos) << list; // the other job's change order
    EXPECT_NE(line(list, "?NUMBEROFCHANGEORDERS").find("6"), std::string::npos);
    EXPECT_NE(line(list, "?TOTALCONTRACTCHANGES").find("10,800.00"), std::string::npos) << list;
    EXPECT_NE(line(list, "?TOTALBUDGETCHANGES").find("8,200.00"), std::string::npos) << list;
    const std::string& view = d.reading("view");
    EXPECT_NE(view.find("Viewing a Change Order"), std::string::npos);
    EXPECT_NE(line(view, "?TOTALCOSTS").find("3,500.00"), std::string::npos) << view;
    EXPECT_NE(line(view, "?ESTIMATEDPROFIT").find("4,500.00"), std::string::npos); // 8,000 approved
}

// A change order's row colours follow its status, as an 8-character text; others keep the list's.
TEST(ChangeOrderColours, InternalPendingAndRejectedHaveTheirColoursAndEveryOtherStatusNone)
{
    const struct {
        const char* status;
        int32_t text, selected;
    } cases[] = {{"Internal", 0xFF0000, 0xFFFF00}, {"Pending ", 0x008000, 0x00FF00}, {"Rejected", 0x0000FF, 0xC080FF},
                 {"Approved", -1, -1},          {"", -1, -1},                  {"pending", -1, -1},
                 {"Rejected later", 0x0000FF, 0xC080FF}};
    for (const auto& c : cases) {
        const crv::CellColours got = crvm2::changeOrderColours(c.status);
        EXPECT_EQ(got.text, c.text) << c.status;
        EXPECT_EQ(got.selectedText, c.selected) << c.status;
        EXPECT_EQ(got.background, -1) << c.status;
        EXPECT_EQ(got.selectedBackground, -1) << c.status;
    }
}

} // namespace
