// Ledger-line views against the same rows recomputed in SQL from the company database.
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
    EXPECT_EQ(builtRows(), expected);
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
    EXPECT_EQ(builtRows(), expected);
    expectNaturalOrder();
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

} // namespace
} // namespace lgbuild
