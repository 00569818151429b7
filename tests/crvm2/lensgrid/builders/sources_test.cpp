// The tested handful of report types against the same views recomputed in SQL: values per slot,
// record ids and natural order.
#include <algorithm>
#include <tuple>

#include "crvdata/ARINV.h"
#include "crvdata/EQCOST.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/JCMANAGER.h"
#include "crvdata/CRHEADER.h"
#include "crvdata/PREMPD.h"
#include "crvdata/PRTDED.h"
#include "crvdata/PRPRIORD.h"
#include "crvm2/lensgrid/builders/source_build.h"
#include "harness.h"
#include "platform/crvdata/globals/globals.h"

namespace lgbuild {
namespace {

using namespace crvdata;
using crvm2::lensgrid::BuildOutcome;
using crvm2::lensgrid::DataQueue;

crv::Number num(const char* t) { return *crv::Number::parse(t); }

template <class Fill>
void addRecord(crv::data::File& f, Fill fill)
{
    ASSERT_EQ(f.open(), 0) << f.name();
    f.clear();
    fill();
    ASSERT_EQ(f.add(), 0) << f.name() << ": " << crv::data::error();
    f.close();
}

TEST_F(Builders, JobCostDetailListsTheJobLinesByJobWithTheirCostCodesAndParties)
{
    view("Job Cost Detail Listing", {{"Job Number", 1},
                                     {"Job Name", 2},
                                     {"Cost Code", 3},
                                     {"Cost Code Description", 4},
                                     {"Amount", 21},
                                     {"Customer Name", 5},
                                     {"Vendor Name", 6},
                                     {"Employee Name", 7},
                                     {"Transaction Date", 22}});
    EXPECT_EQ(build(), BuildOutcome::Built);
    const auto expected = sql().rows(
        "SELECT t.RecordID, rtrim(COALESCE(h.JobID, '')), rtrim(COALESCE(h.JobName, '')), "
        "CASE WHEN rtrim(t.CostCode) = '' THEN '' WHEN t.CostCode = '0000000000' THEN '0000000000' "
        "ELSE rtrim(COALESCE(c.EntryMask, '')) END, "
        "CASE WHEN rtrim(t.CostCode) = '' THEN '' WHEN t.CostCode = '0000000000' THEN 'Income' "
        "ELSE rtrim(substr(COALESCE(c.Description, ''), 1, 30)) END, "
        "printf('%.2f', (CASE WHEN t.CreditDebit = 'D' THEN 1 ELSE -1 END) * t.Amount / 100.0), "
        "rtrim(COALESCE(cu.CustomerName, '')), rtrim(COALESCE(v.VendorName, '')), rtrim(COALESCE(e.FullName, '')), "
        "printf('%.2f', t.TransDate) "
        "FROM GLTRANS t LEFT JOIN JCHEADER h ON upper(h.JobID) = upper(t.JobID) "
        "LEFT JOIN JCCOST c ON upper(c.JobEntryMask) = upper(t.SubsidiaryCode) "
        "LEFT JOIN ARCUST cu ON cu.CustomerID = t.CustomerID AND t.CustomerID <> 0 "
        "LEFT JOIN APVENDOR v ON v.VendorID = t.VendorID AND t.VendorID <> 0 "
        "LEFT JOIN PREMP e ON e.EmployeeID = t.EmployeeID AND t.EmployeeID <> 0 "
        "WHERE t.SubsidiaryID = 'J' ORDER BY upper(t.JobID), t.rowid");
    ASSERT_GT(expected.size(), 100u);
    expectSameRows(builtRows(), expected);
    expectNaturalOrder();
}

TEST_F(Builders, ARInvoiceListingShowsCustomerJobManagerAndSalesTax)
{
    const std::string job = sql().rows("SELECT JobID FROM ARINV WHERE rtrim(JobID) <> '' LIMIT 1").at(0);
    const std::string employee = sql().rows("SELECT min(EmployeeID) FROM PREMP").at(0);
    const std::string customer = sql().rows("SELECT min(CustomerID) FROM ARCUST").at(0);
    addRecord(JCMANAGER, [&] {
        JCM.JobID = job;
        JCM.Role = "Project Manager";
        JCM.EmployeeID = uint16_t(std::stoi(employee));
    });
    addRecord(ARINV, [&] {
        ARI.InvoiceID = 900001;
        ARI.InvoiceNo = "TAXED-1";
        ARI.CustomerID = uint32_t(std::stoul(customer));
        ARI.JobID = job;
        ARI.Amount = num("1000.00");
        ARI.Tax1 = num("1.50");
        ARI.Tax3 = num("2.25");
    });
    view("AR Invoice Listing", {{"Invoice No.", 1},
                                {"Customer Name", 2},
                                {"Job Name", 3},
                                {"Project Manager", 4},
                                {"Amount", 21},
                                {"Total Tax", 22},
                                {"Invoice Date", 23}});
    EXPECT_EQ(build(), BuildOutcome::Built);
    const auto expected = sql().rows(
        "SELECT i.InvoiceID, rtrim(i.InvoiceNo), rtrim(COALESCE(c.CustomerName, '')), rtrim(COALESCE(h.JobName, '')), "
        // The job's first project manager in the file, the demo's own or the one added here.
        "COALESCE((SELECT rtrim(substr(e.FullName, 1, 30)) FROM JCMANAGER m JOIN PREMP e ON e.EmployeeID = m.EmployeeID "
        "WHERE upper(m.JobID) = upper(i.JobID) AND m.Role = 'Project Manager' ORDER BY m.rowid LIMIT 1), ''), "
        "printf('%.2f', i.Amount / 100.0), "
        "printf('%.2f', (i.Tax1 + i.Tax2 + i.Tax3 + i.Tax4 + i.Tax5) / 100.0), printf('%.2f', i.InvoiceDate) "
        "FROM ARINV i LEFT JOIN ARCUST c ON c.CustomerID = i.CustomerID LEFT JOIN JCHEADER h ON upper(h.JobID) = "
        "upper(i.JobID) AND rtrim(i.JobID) <> '' ORDER BY i.InvoiceID");
    ASSERT_GT(expected.size(), 100u);
    expectSameRows(builtRows(), expected);
    EXPECT_EQ(builtRows().back(), "900001|TAXED-1|" + sql().rows("SELECT rtrim(CustomerName) FROM ARCUST WHERE "
                                                               "CustomerID = " + customer).at(0) +
                                      "|" + sql().rows("SELECT rtrim(JobName) FROM JCHEADER WHERE upper(JobID) = upper('" +
                                                       job + "')").at(0) +
                                      "|" + sql().rows("SELECT rtrim(substr(e.FullName, 1, 30)) FROM JCMANAGER m JOIN PREMP e ON "
                                                       "e.EmployeeID = m.EmployeeID WHERE upper(m.JobID) = upper('" + job +
                                                       "') AND m.Role = 'Project Manager' ORDER BY m.rowid LIMIT 1").at(0) +
                                      "|1000.00|3.75|0.00");
    expectNaturalOrder();
}

TEST_F(Builders, PostedInvoiceAnalysisShowsEachBillWithItsVendorAndJob)
{
    view("Posted Invoice Analysis", {{"Vendor ID", 21},
                                     {"Vendor Name", 1},
                                     {"Invoice No.", 2},
                                     {"Approved Amount", 22},
                                     {"Job Name", 3},
                                     {"Invoice Date", 23}},
         "{Approved Amount} > 1000 OR {Job ID} = ''");
    EXPECT_EQ(build(), BuildOutcome::Built);
    const auto expected = sql().rows(
        "SELECT a.InvoiceID, printf('%.2f', a.VendorID), rtrim(COALESCE(v.VendorName, '')), rtrim(a.InvoiceNo), "
        "printf('%.2f', a.ApprovedAmount / 100.0), rtrim(COALESCE(h.JobName, '')), printf('%.2f', a.InvoiceDate) "
        "FROM APINV a LEFT JOIN APVENDOR v ON v.VendorID = a.VendorID LEFT JOIN JCHEADER h ON upper(h.JobID) = "
        "upper(a.JobID) AND rtrim(a.JobID) <> '' WHERE a.ApprovedAmount > 100000 OR rtrim(a.JobID) = '' "
        "ORDER BY a.InvoiceID");
    ASSERT_GT(expected.size(), 10u);
    EXPECT_LT(expected.size(), size_t(std::stoul(sql().rows("SELECT count(*) FROM APINV").at(0))));
    expectSameRows(builtRows(), expected);
    expectNaturalOrder();
}

// Checks with their deduction lines, one deduction column by number and a payroll-title column.
class EarningsDetail : public Builders {
protected:
    void SetUp() override
    {
        Builders::SetUp();
        if (sql().rows("SELECT count(*) FROM PRTDED").at(0) == "0") {
            for (const auto& row : sql().rows("SELECT TransID FROM PRTRANS ORDER BY TransID LIMIT 3")) {
                const int32_t trans = std::stoi(row);
                addRecord(PRTDED, [&] {
                    PRTRD.TransID = trans;
                    PRTRD.DedNumber = 1;
                    PRTRD.Amount = num("12.50");
                });
                addRecord(PRTDED, [&] {
                    PRTRD.TransID = trans;
                    PRTRD.DedNumber = 1;
                    PRTRD.Amount = num("0.25");
                });
                addRecord(PRTDED, [&] {
                    PRTRD.TransID = trans;
                    PRTRD.DedNumber = 2;
                    PRTRD.Amount = num("40.00");
                });
            }
        }
        view("Earnings Detail", {{"Employee ID", 21},
                                 {"Full Name", 1},
                                 {"Social Security No.", 2},
                                 {"Check Number", 3},
                                 {"Gross Pay", 22},
                                 {"Union Dues", 23, "1"},
                                 {"Vacation Hours", 24, "Vacation Hours"},
                                 {"Net Pay", 25}});
    }
    std::vector<std::string> expected(bool amounts, const std::string& where = "")
    {
        const std::string a = amounts ? "" : "0 * ";
        return sql().rows(
            "SELECT t.TransID, printf('%.2f', t.EmployeeID), rtrim(e.FullName), "
            "printf('%03d-%02d-%04d', abs(e.SSN) / 1000000 % 1000, abs(e.SSN) / 10000 % 100, abs(e.SSN) % 10000), "
            "rtrim(t.CheckNo), printf('%.2f', " + a + "t.GrossPay / 100.0), printf('%.2f', " + a +
            "COALESCE((SELECT sum(Amount) FROM PRTDED d WHERE d.TransID = t.TransID AND d.DedNumber = 1), 0) / 100.0), "
            "printf('%.2f', t.VacationHours / 100.0), printf('%.2f', " + a + "t.NetPay / 100.0) "
            "FROM PRTRANS t JOIN PREMP e ON e.EmployeeID = t.EmployeeID " + where + " ORDER BY t.EmployeeID, t.rowid");
    }
};

TEST_F(EarningsDetail, OneRowPerCheckWithItsDeductionByNumber)
{
    EXPECT_EQ(build(), BuildOutcome::Built);
    const auto rows = expected(true);
    ASSERT_GT(rows.size(), 100u);
    expectSameRows(builtRows(), rows);
    EXPECT_EQ(crvm2::lensgrid::PayrollInfoRestricted, 0);
    EXPECT_EQ(crvm2::lensgrid::PayrollRowsWithheld, 0);
    expectNaturalOrder();
}

TEST_F(EarningsDetail, AmountsAreZeroWithoutTheRightAndExecutivesChecksStay)
{
    // PM1 has no payroll rights; XYZ has no user record at all: both see no amounts, but every
    // check, an executive's too, is a row.
    for (const char* user : {"PM1", "XYZ"}) {
        SCOPED_TRACE(user);
        USERID = user;
        EXPECT_EQ(build(), BuildOutcome::Built);
        EXPECT_EQ(builtRows(), expected(false));
        EXPECT_EQ(crvm2::lensgrid::PayrollInfoRestricted, 1);
        EXPECT_EQ(crvm2::lensgrid::PayrollRowsWithheld, 0);
    }
    // BKP sees amounts, executives' checks included.
    USERID = "BKP";
    EXPECT_EQ(build(), BuildOutcome::Built);
    EXPECT_EQ(builtRows(), expected(true));
    EXPECT_EQ(crvm2::lensgrid::PayrollInfoRestricted, 0);
    EXPECT_GT(std::stoi(sql().rows("SELECT count(*) FROM PRTRANS t JOIN PREMP e ON e.EmployeeID = t.EmployeeID "
                                   "WHERE e.Executive <> 0")[0]),
              0)
        << "the demo has executives' checks";
}

TEST_F(Builders, StandardDeductionsAreNeverMasked)
{
    const std::string employee = sql().rows("SELECT min(EmployeeID) FROM PREMP WHERE Executive = 0").at(0);
    addRecord(PREMPD, [&] {
        PRED.EmployeeID = uint16_t(std::stoi(employee));
        PRED.DedNumber = 4;
        PRED.Rate = 5.5;
        PRED.Month = num("30.25");
    });
    // The demo's own deductions are numbered lower.
    view("Standard Deductions", {{"Employee ID", 21}, {"Deduction Number", 22}, {"Rate", 23}, {"Month to Date", 24}},
         "{Deduction Number} = 4");
    const std::string shown = employee + "|" + employee + ".00|4.00|5.50|30.25";
    for (const char* user : {"ADM", "PM1"}) {
        SCOPED_TRACE(user);
        USERID = user;
        EXPECT_EQ(build(), BuildOutcome::Built);
        EXPECT_EQ(builtRows(), std::vector<std::string>{shown});
        EXPECT_EQ(crvm2::lensgrid::PayrollInfoRestricted, 0);
    }
}

// A deduction's history is found for the view's year (the history file keyed on the year, not
// on an amount): its quarters, year to date and match; another year's history stays out.
TEST_F(Builders, StandardDeductionsShowTheHistoryOfTheViewsYear)
{
    const std::string employee = sql().rows("SELECT min(EmployeeID) FROM PREMP").at(0);
    const uint16_t id = uint16_t(std::stoi(employee));
    addRecord(PREMPD, [&] {
        PRED.EmployeeID = id;
        PRED.DedNumber = 4;
    });
    struct History {
        int year;
        const char *quarter, *ytd, *match;
    };
    for (const History& h : {History{2025, "11.00", "44.00", "4.00"}, History{2026, "100.00", "400.00", "50.00"}})
        addRecord(PRPRIORD, [&] {
            PRPD.EmployeeID = id;
            PRPD.DedNumber = 4;
            PRPD.EarningsYear = crv::Number(h.year);
            PRPD.Quarter1User = num(h.quarter);
            PRPD.YearUser = num(h.ytd);
            PRPD.MatchYearUser = num(h.match);
        });
    view("Standard Deductions", {{"Deduction Number", 21}, {"Quarter 1", 22}, {"Year to Date", 23}, {"Match YTD", 24}});
    crvdata::CRH.EarningsYear = crv::Number(2026);
    EXPECT_EQ(build(), BuildOutcome::Built) << transcript();
    const std::vector<std::string> rows = builtRows();
    EXPECT_EQ(std::count(rows.begin(), rows.end(), employee + "|4.00|100.00|400.00|50.00"), 1)
        << ::testing::PrintToString(rows);
}

TEST_F(Builders, EquipmentDetailListsTheLedgerLinesOfEachCostCategory)
{
    const auto costs = sql().rows("SELECT RecordID FROM EQCOST ORDER BY upper(EquipmentID), rowid LIMIT 2");
    ASSERT_EQ(costs.size(), 2u);
    int n = 0;
    for (const std::string& cost : {costs[1], costs[0], costs[1]})
        addRecord(GLTRANS, [&] {
            GLTRANS.primeAutoInc();
            GLT.SubsidiaryID = "E";
            GLT.SubsidiaryCode = cost;
            GLT.JournalID = "E/Q";
            GLT.Description = "Usage " + std::to_string(++n);
            GLT.CreditDebit = n == 2 ? "C" : "D";
            GLT.Amount = num("125.40");
            GLT.SubsidiaryQuantity = num("3");
        });
    view("Equipment Detail Reports", {{"Equipment ID", 1},
                                      {"Equipment Description", 2},
                                      {"License Plate", 3},
                                      {"Cost Category", 4},
                                      {"Cost Category Description", 5},
                                      {"Description", 6},
                                      {"Amount", 21},
                                      {"Quantity", 22}});
    EXPECT_EQ(build(), BuildOutcome::Built);
    const auto expected = sql().rows(
        "SELECT t.RecordID, rtrim(COALESCE(h.EquipmentID, '')), rtrim(COALESCE(h.Description, '')), "
        "rtrim(COALESCE(h.VehicleLicense, '')), rtrim(c.CostCategory), rtrim(COALESCE(d.Description, '')), "
        "rtrim(t.Description), printf('%.2f', (CASE WHEN t.CreditDebit = 'D' THEN 1 ELSE -1 END) * t.Amount / 100.0), "
        "printf('%.2f', (CASE WHEN t.CreditDebit = 'D' THEN 1 ELSE -1 END) * t.SubsidiaryQuantity / 100.0) "
        "FROM EQCOST c JOIN GLTRANS t ON upper(t.SubsidiaryCode) = upper(c.RecordID) "
        "LEFT JOIN EQHEADER h ON upper(h.EquipmentID) = upper(c.EquipmentID) "
        "LEFT JOIN EQCODE d ON upper(d.CategoryID) = upper(c.CostCategory) "
        "ORDER BY upper(c.EquipmentID), c.rowid, upper(t.SubsidiaryCode), t.rowid");
    ASSERT_GE(expected.size(), 3u) << "the demo's own lines and the three added";
    expectSameRows(builtRows(), expected);
    expectNaturalOrder();
}

// Each piece's cumulative, year and month income and the month's units, recomputed from the
// income lines its usage posted (units from the usage log entry of each line), for a period
// with usage.
TEST_F(Builders, EquipmentListingCarriesEachPiecesYearAndMonthIncome)
{
    const std::string lines =
        "WITH fy AS (SELECT FiscalPeriod p, CAST(strftime('%Y', julianday('1801-01-01') + EndDate - 4) AS INTEGER) y "
        "FROM GLFISCAL), "
        "lines AS (SELECT upper(t.EquipmentID) e, fy.y y, t.FiscalPeriod p, "
        "CASE WHEN t.CreditDebit = 'C' THEN t.Amount ELSE -t.Amount END income, l.Units units "
        "FROM GLTRANS t JOIN fy ON fy.p = t.FiscalPeriod "
        "JOIN EQLOG l ON l.JournalNumber = t.JournalNo AND l.EquipmentID = t.EquipmentID "
        "WHERE t.JournalID = 'E/Q' AND t.EquipmentID <> '' AND t.AccountNumber = "
        "(SELECT AccountNumber FROM GLMASTER WHERE Description = 'Equipment Internal Income')) ";
    const auto periods = sql().rows(lines + "SELECT max(p) - 1 FROM lines");
    ASSERT_EQ(periods.size(), 1u);
    crv::test::writeSettings([&](SYSTEMS_Record& r) { r.CURRENTFISCALPERIOD = std::stoi(periods[0]); });
    const std::string p = periods[0], y = "(SELECT y FROM fy WHERE p = " + p + ")";
    auto sum = [&](const char* what, const std::string& where) {
        return "printf('%.2f', COALESCE((SELECT sum(" + std::string(what) + ") FROM lines WHERE e = upper(h.EquipmentID)" +
               where + "), 0) / 100.0)";
    };
    view("Equipment Listing", {{"Equipment ID", 1},
                               {"Cumulative Internal Income", 21},
                               {"YTD Internal Income", 22},
                               {"MTD Internal Income", 23},
                               {"MTD Internal Units", 24},
                               {"MTD Units", 25},
                               {"MTD Rental Income", 26}});
    EXPECT_EQ(build(), BuildOutcome::Built);
    const auto expected = sql().rows(lines + "SELECT rtrim(h.EquipmentID), rtrim(h.EquipmentID), " + sum("income", "") + ", " +
                                     sum("income", " AND y = " + y) + ", " + sum("income", " AND p = " + p) + ", " +
                                     sum("units", " AND p = " + p) + ", " + sum("units", " AND p = " + p) +
                                     ", '0.00' FROM EQHEADER h ORDER BY upper(h.EquipmentID), h.rowid");
    ASSERT_FALSE(expected.empty());
    expectSameRows(builtRows(), expected);
    const auto earning = sql().rows(lines + "SELECT count(DISTINCT e) FROM lines WHERE p = " + p);
    EXPECT_NE(earning, std::vector<std::string>{"0"}) << "some piece earns in the period";
    expectNaturalOrder();
}

} // namespace
} // namespace lgbuild
