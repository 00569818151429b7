// Views as a user sets them up, built over the demo company and checked against SQL: limits
// entered in the ledger's limits window, true/false columns, and a formula's total over a
// field the view does not show; the employee listing's statuses, periods and histories.
#include <algorithm>

#include "crvdata/CRHEADER.h"
#include "crvdata/GLLIMITS.h"
#include "crvdata/PREMP.h"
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

// Employee Listing reads each employee's own filing status against the tax table's "Married"
// entry, the later of the two posted periods, and one row per history entry.
TEST_F(Builders, EmployeeListingShowsEachEmployeesStatusLastPeriodAndHistory)
{
    using namespace crvdata;
    // One employee whose last adjustment is later than the last paycheck.
    const std::string someone = sql().rows("SELECT min(EmployeeID) FROM PREMP WHERE Executive = 0").at(0);
    uint16_t keptAdjust = 0;
    auto setAdjust = [&](bool later) {
        ASSERT_EQ(PREMP.open(), 0);
        PREMP.clear();
        PRE.EmployeeID = uint16_t(std::stoi(someone));
        ASSERT_EQ(PREMP.fetch(PREMP.KeyEmployeeID), 0);
        if (later)
            keptAdjust = PRE.LastAdjustFP;
        PRE.LastAdjustFP = later ? uint16_t(PRE.LastPayFP + 5) : keptAdjust;
        ASSERT_EQ(PREMP.put(), 0) << crv::data::error();
        PREMP.close();
    };
    setAdjust(true);
    const std::string married =
        "(SELECT rtrim(StatusCode) FROM PRTAXTBL WHERE rtrim(Country) = 'US' AND rtrim(Description) = 'Married')";
    view("Employee Listing", {{"Employee ID", 21}, {"Marital Status", 1}, {"Last FP Posted", 22}});
    EXPECT_EQ(build(), BuildOutcome::Built) << transcript();
    const auto status = sql().rows(
        "SELECT EmployeeID, printf('%.2f', EmployeeID), CASE WHEN rtrim(MaritalCode) = " + married +
        " THEN 'Married' ELSE 'Single' END, printf('%.2f', max(LastPayFP, LastAdjustFP)) FROM PREMP ORDER BY EmployeeID");
    ASSERT_GT(status.size(), 3u);
    expectSameRows(builtRows(), status);
    const std::string all = [&] {
        std::string a;
        for (const std::string& r : status)
            a += r + "\n";
        return a;
    }();
    EXPECT_NE(all.find("|Married|"), std::string::npos) << "the demo has married employees";
    EXPECT_NE(all.find("|Single|"), std::string::npos);
    EXPECT_NE(all.find(someone + "|" + someone + ".00|"), std::string::npos);
    EXPECT_EQ(sql().rows("SELECT LastAdjustFP > LastPayFP AND LastPayFP > 0 FROM PREMP WHERE EmployeeID = " + someone)[0], "1");

    // Each history entry is a row; without the pay right the new wage is 0 and executives are
    // left out.
    view("Employee Listing", {{"Employee ID", 21},
                              {"Emp Hst Date", 22},
                              {"Emp Hst Type", 1},
                              {"Emp Hst New Wage", 23},
                              {"Emp Hst Desc", 2}});
    auto history = [&](const char* wage, const char* where) {
        return sql().rows("SELECT e.EmployeeID, printf('%.2f', e.EmployeeID), printf('%.2f', COALESCE(h.Date, 0)), "
                          "rtrim(COALESCE(h.Type, '')), printf('%.2f', " + std::string(wage) +
                          "), rtrim(COALESCE(h.Description, '')) FROM PREMP e LEFT JOIN PREMPHST h ON h.EmployeeID = "
                          "e.EmployeeID " + where + " ORDER BY e.EmployeeID, h.Date, h.rowid");
    };
    EXPECT_EQ(build(), BuildOutcome::Built) << transcript();
    const auto rows = history("COALESCE(h.NewWage, 0) / 100.0", "");
    ASSERT_GT(rows.size(), status.size()) << "raises after hiring";
    expectSameRows(builtRows(), rows);
    expectNaturalOrder();
    USERID = "PM1";
    EXPECT_EQ(build(), BuildOutcome::Built) << transcript();
    expectSameRows(builtRows(), history("0", "WHERE e.Executive = 0"));
    EXPECT_EQ(PayrollRowsWithheld, 1);
    setAdjust(false);
}

} // namespace
} // namespace lgbuild
