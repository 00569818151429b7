// Ledger-line views against the same rows recomputed in SQL from the company database.
#include "crvdata/CRHEADER.h"
#include "crvdata/GLLIMITS.h"
#include "harness.h"

namespace lgbuild {
namespace {

using crvm2::lensgrid::BuildOutcome;
using crvm2::lensgrid::DataQueue;

const std::vector<Column> kTransactionColumns = {
    {"Record Number", 21}, {"Account", 1},       {"Journal ID", 2},        {"Account Description", 3},
    {"Amount", 22},        {"Debit Amount", 23}, {"Transaction Date", 24},
};

std::string transactionSql(const std::string& where)
{
    return "SELECT t.RecordID, printf('%.2f', t.RecordID), rtrim(t.AccountNumber), rtrim(t.JournalID), rtrim(COALESCE(m.Description, '')), "
           "printf('%.2f', (CASE WHEN t.CreditDebit = 'D' THEN 1 ELSE -1 END) * t.Amount / 100.0), "
           "printf('%.2f', CASE WHEN t.CreditDebit = 'D' THEN t.Amount / 100.0 ELSE 0 END), printf('%.2f', t.TransDate) "
           "FROM GLTRANS t LEFT JOIN GLMASTER m ON upper(m.AccountNumber) = upper(t.AccountNumber) " +
           where + " ORDER BY t.RecordID";
}

TEST_F(Builders, TransactionReportHasOneRowPerLedgerLineInRecordOrder)
{
    view("Transaction Report", kTransactionColumns);
    EXPECT_EQ(build(), BuildOutcome::Built);
    const auto expected = sql().rows(transactionSql(""));
    ASSERT_GT(expected.size(), 1000u);
    expectSameRows(builtRows(), expected);
    expectNaturalOrder();
}

TEST_F(Builders, TransactionReportFilterAndCalculatedFieldReadTheCaptions)
{
    std::vector<Column> columns = kTransactionColumns;
    columns.push_back({"Twice", 25, "", "{Amount} * 2"});
    view("Transaction Report", columns, "{Journal ID} = 'A/P' AND {Amount} > 100");
    EXPECT_EQ(build(), BuildOutcome::Built);
    const auto expected = sql().rows(
        "SELECT t.RecordID, printf('%.2f', t.RecordID), rtrim(t.AccountNumber), rtrim(t.JournalID), rtrim(COALESCE(m.Description, '')), "
        "printf('%.2f', s * t.Amount / 100.0), printf('%.2f', CASE WHEN t.CreditDebit = 'D' THEN t.Amount / 100.0 ELSE 0 "
        "END), printf('%.2f', t.TransDate), printf('%.2f', 2 * s * t.Amount / 100.0) FROM (SELECT *, CASE WHEN "
        "CreditDebit = 'D' THEN 1 ELSE -1 END s FROM GLTRANS) t LEFT JOIN GLMASTER m ON upper(m.AccountNumber) = "
        "upper(t.AccountNumber) WHERE t.JournalID = 'A/P' AND s * t.Amount > 10000 ORDER BY t.RecordID");
    ASSERT_FALSE(expected.empty());
    expectSameRows(builtRows(), expected);
    expectNaturalOrder();
}

// Filters that bound the period read only those periods' lines; the rows stay those of the
// whole ledger's walk, in record order, whatever else the filter says.
TEST_F(Builders, TransactionReportPeriodFiltersGiveTheRowsOfTheWholeWalk)
{
    const struct {
        const char* filter;
        const char* where;
    } cases[] = {
        {"{Fiscal Period} >= 3 AND {Fiscal Period} <= 5", "t.FiscalPeriod BETWEEN 3 AND 5"},
        {"5 >= {Fiscal Period} AND {Fiscal Period} > 3 AND {Amount} > 100",
         "t.FiscalPeriod IN (4, 5) AND (CASE WHEN t.CreditDebit = 'D' THEN 1 ELSE -1 END) * t.Amount > 10000"},
        {"{Fiscal Period} = 4", "t.FiscalPeriod = 4"},
        {"{Fiscal Period} < 3", "t.FiscalPeriod < 3"},
        {"({Fiscal Period} = 3) AND ({Journal ID} = 'A/P')", "t.FiscalPeriod = 3 AND t.JournalID = 'A/P'"},
        // An OR at the top lets every period through; one inside parentheses or a quote does not.
        {"{Fiscal Period} = 3 OR {Journal ID} = 'A/P'", "(t.FiscalPeriod = 3 OR t.JournalID = 'A/P')"},
        {"{Fiscal Period} = 3 AND ({Journal ID} = 'A/P' OR {Journal ID} = 'C/R')",
         "t.FiscalPeriod = 3 AND t.JournalID IN ('A/P', 'C/R')"},
        {"{Fiscal Period} = 3 AND {Journal ID} <> 'OR AND {Fiscal Period} = 9'", "t.FiscalPeriod = 3"},
        {"{Fiscal Period} >= 5 AND {Fiscal Period} <= 3", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        view("Transaction Report", kTransactionColumns, c.filter);
        EXPECT_EQ(build(), BuildOutcome::Built);
        const auto expected = sql().rows(transactionSql(std::string("WHERE ") + c.where));
        expectSameRows(builtRows(), expected);
        expectNaturalOrder();
    }
}

// A filter on the line's own fields is tested before the rest of the line is read; one that
// reads a value of another file, or a mix, still sees every value of its line.
TEST_F(Builders, TransactionReportFiltersGiveTheSqlRowsWhateverTheyRead)
{
    const struct {
        const char* filter;
        const char* where;
    } cases[] = {
        {"{Debit Amount} > 1000", "t.CreditDebit = 'D' AND t.Amount > 100000"},
        {"{Amount} < 0 AND {Journal ID} <> 'A/P'", "t.CreditDebit <> 'D' AND t.Amount > 0 AND t.JournalID <> 'A/P'"},
        {"{Account Description} <> '' AND {Amount} > 5000", "m.Description <> '' AND (CASE WHEN t.CreditDebit = 'D' "
                                                             "THEN 1 ELSE -1 END) * t.Amount > 500000"},
        {"UPPER({Journal ID}) = 'A/P' OR {Transaction Date} = 0", "t.JournalID = 'A/P' OR t.TransDate = 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        view("Transaction Report", kTransactionColumns, c.filter);
        EXPECT_EQ(build(), BuildOutcome::Built);
        const auto expected = sql().rows(transactionSql(std::string("WHERE ") + c.where));
        ASSERT_GT(expected.size(), 10u);
        expectSameRows(builtRows(), expected);
        expectNaturalOrder();
    }
}

TEST_F(Builders, CancelledBuildKeepsTheRowsBuiltSoFar)
{
    view("Transaction Report", kTransactionColumns);
    crv::Script s;
    s.window("Building View").timers(2).press("Cancel").answer("&Yes", "CANCEL");
    EXPECT_EQ(build(s), BuildOutcome::Cancelled);
    const auto all = sql().rows(transactionSql(""));
    const auto built = builtRows();
    ASSERT_GE(built.size(), 400u);
    ASSERT_LT(built.size(), all.size());
    EXPECT_EQ(built, std::vector<std::string>(all.begin(), all.begin() + long(built.size())));
    expectNaturalOrder();
}

TEST_F(Builders, StandardLimitsBoundTheWalkAndSetTheViewFilterAside)
{
    using namespace crvdata;
    ASSERT_EQ(GLLIMITS.open(), 0);
    GLLIMITS.clear();
    GLL.LimitID = 77;
    GLL.FiscalPeriodSelect = 1;
    GLL.FiscalPeriodFrom = 3;
    GLL.FiscalPeriodTo = 5;
    GLL.AccountSelect = 1;
    GLL.AccountFrom = "100000";
    GLL.AccountTo = "200000";
    ASSERT_EQ(GLLIMITS.add(), 0);
    GLLIMITS.close();
    const std::string filter = "{Amount} > 99999999";
    view("Detail by Account", {{"Account Number", 1}, {"Fiscal Period", 21}, {"Amount", 22}}, filter);
    CRH.FILTERTYPE = 2;
    CRH.LimitID = 77;
    EXPECT_EQ(build(), BuildOutcome::Built);
    const auto expected = sql().rows(
        "SELECT RecordID, rtrim(AccountNumber), printf('%.2f', FiscalPeriod), printf('%.2f', (CASE WHEN CreditDebit = "
        "'D' THEN 1 ELSE -1 END) * Amount / 100.0) FROM GLTRANS WHERE upper(AccountNumber) BETWEEN '100000' AND "
        "'200000' AND FiscalPeriod BETWEEN 3 AND 5 ORDER BY upper(AccountNumber), FiscalPeriod, rowid");
    ASSERT_GT(expected.size(), 10u);
    expectSameRows(builtRows(), expected);
    EXPECT_EQ(crvm2::lensgrid::TranslationSkipped, 1);
    EXPECT_EQ(crvm2::lensgrid::LOCALFILTER.clip(), filter); // kept for saving the view
}

TEST_F(Builders, DetailedDescriptionNamesTheLinesParty)
{
    view("Transaction Report", {{"Detailed Description", 1}}, "{Journal ID} = 'A/P'");
    EXPECT_EQ(build(), BuildOutcome::Built);
    const auto expected = sql().rows(
        "SELECT t.RecordID, rtrim(substr(CASE WHEN t.VendorID <> 0 THEN '(' || t.VendorID || ') ' || rtrim(COALESCE(v.VendorName, "
        "'')) ELSE '' END || CASE WHEN rtrim(COALESCE(i.InvoiceNo, '')) <> '' THEN ' (Inv#' || rtrim(i.InvoiceNo) || ')' "
        "ELSE '' END || ' - ' || rtrim(t.Description), 1, 50)) FROM GLTRANS t LEFT JOIN APVENDOR v ON v.VendorID = "
        "t.VendorID LEFT JOIN APINV i ON i.InvoiceID = t.APInvoiceID AND t.APInvoiceID <> 0 WHERE t.JournalID = 'A/P' "
        "ORDER BY t.RecordID");
    ASSERT_GT(expected.size(), 10u);
    expectSameRows(builtRows(), expected);
}

TEST_F(Builders, TrialBalanceSumsTheAccountsPeriodsThatPassTheFilter)
{
    view("Trial Balance", {{"Account Number", 1},
                           {"Previous Balance", 21},
                           {"Debits", 22},
                           {"Credits", 23},
                           {"Ending Balance", 24},
                           {"Fiscal Period", 25},
                           {"Fiscal Period Label", 2}},
         "{Fiscal Period} >= 3 AND {Fiscal Period} <= 5");
    EXPECT_EQ(build(), BuildOutcome::Built);
    const std::string bal = "(SELECT COALESCE(sum(b.Balance), 0) FROM GLBAL b WHERE upper(b.AccountNumber) = "
                            "upper(m.AccountNumber) AND b.FiscalPeriod ";
    const std::string lines = "(SELECT COALESCE(sum(t.Amount), 0) FROM GLTRANS t WHERE upper(t.AccountNumber) = "
                              "upper(m.AccountNumber) AND t.FiscalPeriod BETWEEN 3 AND 5 AND ";
    const auto expected = sql().rows(
        "SELECT m.AccountNumber, rtrim(m.AccountNumber), printf('%.2f', (m.BeginningBalance + " + bal +
        "< 3)) / 100.0), printf('%.2f', " + lines + "t.CreditDebit = 'D') / 100.0), printf('%.2f', " + lines +
        "t.CreditDebit <> 'D') / 100.0), printf('%.2f', (m.BeginningBalance + " + bal +
        "<= 5)) / 100.0), '5.00', '-N/A-' FROM GLMASTER m ORDER BY upper(m.AccountNumber)");
    ASSERT_GT(expected.size(), 10u);
    expectSameRows(builtRows(), expected);
}

} // namespace
} // namespace lgbuild
