// Job Summary: each job's totals over its cost lines, change orders and invoices, against SQL.
#include "harness.h"

namespace lgbuild {
namespace {

using crvm2::lensgrid::BuildOutcome;

TEST_F(Builders, JobSummaryTotalsEachJobsCostLinesChangeOrdersAndLatestInvoice)
{
    view("Job Summary Report", {{"Job Number", 1},
                                {"Original Budget", 21},
                                {"Current Budget", 22},
                                {"Cost to Date", 23},
                                {"Total Labor Costs", 24},
                                {"Total Labor Budget", 25},
                                {"Committed Costs", 26},
                                {"Pending Change Orders", 27},
                                {"Last Invoice Date", 28},
                                {"Last Invoice Number", 2}});
    EXPECT_EQ(build(), BuildOutcome::Built);
    const std::string costs = "FROM JCCOST c WHERE upper(c.JobID) = upper(h.JobID)";
    const std::string last = "(SELECT i.%s FROM ARINV i WHERE upper(i.JobID) = upper(h.JobID) AND i.InvoiceDate <> 0 "
                             "ORDER BY i.InvoiceDate DESC, i.rowid LIMIT 1)";
    auto lastOf = [&](const std::string& field) {
        std::string s = last;
        return s.replace(s.find("%s"), 2, field);
    };
    const auto expected = sql().rows(
        "SELECT h.JobID, rtrim(h.JobID), "
        "printf('%.2f', COALESCE((SELECT sum(c.OriginalBudget) " + costs + "), 0) / 100.0), "
        "printf('%.2f', COALESCE((SELECT sum(c.CurrentBudget) " + costs + "), 0) / 100.0), "
        "printf('%.2f', COALESCE((SELECT sum(c.CostToDate) " + costs + "), 0) / 100.0), "
        "printf('%.2f', COALESCE((SELECT sum(c.CostToDate) " + costs + " AND c.CostType = 'L'), 0) / 100.0), "
        "printf('%.2f', COALESCE((SELECT sum(c.CurrentBudget) " + costs + " AND c.CostType = 'L'), 0) / 100.0), "
        "printf('%.2f', COALESCE((SELECT sum(c.CommittedCosts) " + costs + "), 0) / 100.0), "
        "printf('%.2f', COALESCE((SELECT sum(o.RequestedAmt) FROM JCCOH o WHERE upper(o.JobID) = upper(h.JobID) AND "
        "o.Status = 'Pending'), 0) / 100.0), printf('%.2f', COALESCE(" + lastOf("InvoiceDate") + ", 0)), "
        "rtrim(COALESCE(" + lastOf("InvoiceNo") + ", '')) FROM JCHEADER h ORDER BY upper(h.JobID)");
    ASSERT_GT(expected.size(), 5u);
    expectSameRows(builtRows(), expected);
    expectNaturalOrder();
}

} // namespace
} // namespace lgbuild
