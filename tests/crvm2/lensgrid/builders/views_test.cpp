// Views as a user sets them up, built over the demo company and checked against SQL: limits
// entered in the ledger's limits window, true/false columns, and a formula's total over a
// field the view does not show.
#include <algorithm>

#include "crvdata/CRHEADER.h"
#include "crvdata/GLLIMITS.h"
#include "crvm2/lensgrid/engine/view_rows.h"
#include "harness.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/threads.h"
#include "platform/siblings/crvgl/crvgl.h"

namespace lgbuild {
namespace {

using namespace crvm2::lensgrid;

TEST_F(Builders, PeriodsEnteredInTheLimitsWindowGiveExactlyThoseLines)
{
    using namespace crvdata;
    crv::Script s;
    s.window("Transaction Report Limits").type("Fiscal Period From", "1").type("Fiscal Period To", "3").press("&OK");
    crv::HeadlessDisplay display(s);
    crv::runMain([] {
        GLLIMITS.clear();
        GLOBALREQUEST = 1;
        crvgl::UPDATEGLTRANSLIMITS();
    });
    display.check();
    ASSERT_EQ(GLOBALRESPONSE, 1);
    const uint32_t limits = GLL.LimitID;
    view("Transaction Report", {{"Account", 1}, {"Fiscal Period", 21}, {"Amount", 22}});
    CRH.FILTERTYPE = 2;
    CRH.LimitID = limits;
    EXPECT_EQ(build(), BuildOutcome::Built) << transcript();
    const auto expected = sql().rows(
        "SELECT RecordID, rtrim(AccountNumber), printf('%.2f', FiscalPeriod), printf('%.2f', (CASE WHEN CreditDebit = "
        "'D' THEN 1 ELSE -1 END) * Amount / 100.0) FROM GLTRANS WHERE FiscalPeriod BETWEEN 1 AND 3 ORDER BY RecordID");
    ASSERT_GT(expected.size(), 10u);
    std::vector<std::string> built = builtRows();
    std::sort(built.begin(), built.end(), [](const std::string& a, const std::string& b) {
        return std::stoll(a.substr(0, a.find('|'))) < std::stoll(b.substr(0, b.find('|')));
    });
    expectSameRows(built, expected);
}

TEST_F(Builders, TrueFalseColumnsShowTheirStyle)
{
    view("Job Listing", {{"Job Number", 1}, {"Job is Active", 2}, {"Job is Active", 3}, {"Job is Active", 4}});
    const char* styles[] = {"Check", "TF", "YN"};
    for (size_t c = 2; c <= 4; ++c) {
        UsedQueue.get(c);
        UsedQueue.UQTRUEFALSETYPE = styles[c - 2];
        UsedQueue.put();
    }
    EXPECT_EQ(build(), BuildOutcome::Built) << transcript();
    const auto expected = sql().rows(
        "SELECT JobID, rtrim(JobID), CASE WHEN Active <> 0 THEN 'X' ELSE '' END, CASE WHEN Active <> 0 THEN 'True' "
        "ELSE 'False' END, CASE WHEN Active <> 0 THEN 'Yes' ELSE 'No' END FROM JCHEADER ORDER BY JobID");
    ASSERT_GT(expected.size(), 3u);
    std::vector<std::string> rows = builtRows();
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> want = expected;
    std::sort(want.begin(), want.end());
    expectSameRows(rows, want);
    // The view ticks an active job's cell.
    size_t ticked = 0;
    for (size_t i = 1; i <= DataQueue.records(); ++i)
        ticked += cellText(2, i) == "X";
    EXPECT_EQ(std::to_string(ticked), sql().rows("SELECT count(*) FROM JCHEADER WHERE Active <> 0")[0]);
}

// The demo's "Jobs by Customer": "Left to Bill" is {Contract Amount} - {Billed to Date}, totalled
// by its formula, and the view has no "Billed to Date" column.
TEST_F(Builders, AFormulaTotalComputesWithAFieldTheViewDoesNotShow)
{
    view("Job Listing", {{"Customer Name", 1}, {"Contract Amount", 21}, {"Calculated Field", 22, "", "{Contract Amount} - {Billed to Date}"}});
    for (size_t c = 2; c <= 3; ++c) {
        UsedQueue.get(c);
        UsedQueue.UQTOTAL = c == 2 ? 1 : 2;
        UsedQueue.UQUSERPICTURE = "@n-15.2";
        UsedQueue.put();
    }
    SortQueue.free();
    SortQueue.buffer() = SortRow{};
    SortQueue.SQSIGN = "+";
    SortQueue.SQFIELDNAME = UsedQueue.entry(1).UQCOLUMNNAME;
    SortQueue.SQSUBTOTAL = "S";
    SortQueue.SQSORT = 1;
    SortQueue.add();
    EXPECT_EQ(build(), BuildOutcome::Built) << transcript();
    FinishViewRows();
    ASSERT_TRUE(hasTotalsRow());
    const std::string total = sql().rows("SELECT printf('%.2f', sum(CurrentContract - Billed) / 100.0) FROM JCHEADER")[0];
    char shown[64];
    std::snprintf(shown, sizeof shown, "%.2f", slotNumber(DataQueue.entry(DataQueue.records()), 22));
    EXPECT_EQ(shown, total);
    // Each customer's subtotal likewise.
    const auto perCustomer = sql().rows(
        "SELECT printf('%.2f', sum(j.CurrentContract - j.Billed) / 100.0) FROM JCHEADER j LEFT JOIN ARCUST c ON "
        "c.CustomerID = j.CustomerID GROUP BY upper(rtrim(COALESCE(c.CustomerName, ''))) ORDER BY upper(rtrim(COALESCE(c.CustomerName, '')))");
    std::vector<std::string> subtotals;
    for (const ViewLine& l : viewLines(true))
        if (l.kind == ViewLine::Subtotal)
            subtotals.push_back(lineCellText(3, l));
    std::vector<std::string> want;
    for (const std::string& v : perCustomer)
        want.push_back(std::string(crv::trimView(crv::format(crv::Value(std::stod(v)), "@n-15.2"))));
    EXPECT_EQ(subtotals, want);
    SortQueue.free();
}

// A Federal Earnings view of a year shows that year's figures of each employee.
TEST_F(Builders, APayrollViewOfAYearShowsThatYearsFigures)
{
    const std::string year = sql().rows("SELECT max(EarningsYear) FROM PRPRIOR")[0];
    ASSERT_FALSE(year.empty());
    view("Federal Earnings", {{"Employee ID", 21}, {"YTD Regular Hours", 22}});
    crvdata::CRH.EarningsYear = crv::Number(std::stoi(year));
    EXPECT_EQ(build(), BuildOutcome::Built) << transcript();
    const auto expected = sql().rows(
        "SELECT e.EmployeeID, printf('%.2f', e.EmployeeID), printf('%.2f', COALESCE(p.YTDRegHoursUser, 0) / 100.0) FROM "
        "PREMP e LEFT JOIN PRPRIOR p ON p.EmployeeID = e.EmployeeID AND p.EarningsYear = " + year +
        " ORDER BY e.EmployeeID");
    ASSERT_GT(expected.size(), 3u);
    expectSameRows(builtRows(), expected);
    EXPECT_NE(sql().rows("SELECT count(*) FROM PRPRIOR WHERE YTDRegHoursUser <> 0 AND EarningsYear = " + year)[0], "0");
}

} // namespace
} // namespace lgbuild
