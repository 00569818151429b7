// The balance sheets of the statement chooser and of the financial overview on the small demo
// company: each line against the statement tree's build and against the ledger's period-end
// balances summed by account type, and both balance. The chooser is built before any overview
// has computed the year's profit, as when it is the first window opened.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "crvdata/GLSTMT.h"
#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/statements/financial/assignment.h"
#include "crvm2/overview/statements/financial/figures.h"
#include "crvm2/overview/statements/financial/financial_values.h"
#include "crvm2/overview/statements/financial/statement_lists.h"
#include "crvm2/overview/statements/statement_layout.h"
#include "demo_company.h"
#include "fixture.h"

namespace {

using namespace crvdata;
namespace F = crvm2::financial;
namespace S = crvm2::statements;

int64_t cents(const crv::Decimal<15, 2>& v) { return int64_t(v.raw()); }

class DemoBalanceSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(fintest::makeDemoCompany(demo::Size::Small, root));
        ASSERT_NO_FATAL_FAILURE(fintest::assignDemoCategories());
        period = std::to_string(CURRENTFISCALPERIOD);
    }
    void TearDown() override { fintest::removeDemoCompany(root); }

    // The period-end balances of the accounts of the given chart types, debit-positive, in cents.
    int64_t ledger(const std::string& types) const
    {
        std::string in;
        for (char t : types)
            in += std::string(in.empty() ? "" : ",") + "'" + t + "'";
        const auto rows = fintest::sql("SELECT coalesce(sum(b.RunningBalance), 0) FROM GLBAL b JOIN GLMASTER m"
                                       " ON m.AccountNumber = b.AccountNumber WHERE b.FiscalPeriod = " + period +
                                       " AND m.AccountType IN (" + in + ")");
        return rows.empty() ? 0 : std::stoll(rows[0]);
    }

    std::filesystem::path root;
    std::string period;
};

TEST_F(DemoBalanceSheet, TheChooserAndTheOverviewAgreeWithTheTreeAndTheLedgerAndBalance)
{
    // The ledger as a whole sums to zero at the period's end; the year's earnings are the
    // income-statement accounts' (income S, job costs J, expenses X), profit positive.
    ASSERT_NE(fintest::sql("SELECT count(*) FROM GLBAL WHERE FiscalPeriod = " + period).at(0), "0");
    EXPECT_EQ(fintest::sql("SELECT coalesce(sum(RunningBalance), 0) FROM GLBAL WHERE FiscalPeriod = " + period)[0], "0");
    const int64_t earnings = -ledger("SJX");
    ASSERT_NE(earnings, 0);
    const int64_t cash = ledger("C"), receivables = ledger("R"), other = ledger("A");
    const int64_t payables = -ledger("PBV"), accrued = -ledger("L"), equity = -ledger("Q") + earnings;
    const int64_t assets = cash + receivables + other, liabilities = payables + accrued;
    ASSERT_EQ(assets, liabilities + equity);
    ASSERT_GT(assets, 0);

    struct Line {
        const char* caption;
        int64_t amount; // in the line's natural sign
    };
    const Line lines[] = {
        {"Cash", cash},
        {"Receivables", receivables},
        {"Total Current Assets", cash + receivables},
        {"Equipment and Jobs in Progress", other},
        {"Total Assets", assets},
        {"Payables", payables},
        {"Accrued Liabilities and Billings", accrued},
        {"Total Liabilities", liabilities},
        {"Equity", equity},
        {"Total Liabilities and Equity", liabilities + equity},
    };

    S::Statement tree;
    S::BuildOptions options;
    options.format = 1;
    options.period = CURRENTFISCALPERIOD;
    S::buildStatement(tree, options);
    EXPECT_EQ(-cents(tree.earnings), earnings);

    crvm2::OvFigures.YTDPROFIT = crvm2::Money(); // no overview has run
    F::StatementLists lists;
    F::ListInputs in;
    in.format = 1;
    in.period = uint16_t(CURRENTFISCALPERIOD);
    F::buildStatementLists(in, lists);
    EXPECT_EQ(cents(lists.earnings), earnings);

    for (const Line& l : lines) {
        SCOPED_TRACE(l.caption);
        int treeRows = 0, chooserRows = 0;
        for (const S::StatementEntry& e : tree.entries)
            if (e.isLine() && e.description.clip() == l.caption) {
                ++treeRows;
                EXPECT_EQ(cents(S::natural(e, e.yearToDate)), l.amount);
            }
        for (size_t i = 1; i <= lists.balance.records(); ++i)
            if (lists.balance.get(i) == 0 && lists.balance.BSDESC.clip() == l.caption) {
                ++chooserRows;
                EXPECT_EQ(cents(lists.balance.BSBALANCE), l.amount);
            }
        EXPECT_EQ(treeRows, 1);
        EXPECT_EQ(chooserRows, 1);
    }

    // The overview's figures, debits positive on the assets' side and credits on the other.
    ASSERT_EQ(GLSTMT.open(), 0);
    GLSTMT.clear();
    GLS.StatementID = 1;
    ASSERT_EQ(GLSTMT.fetch(GLSTMT.KeyStatementID), 0);
    const F::Block block = F::blockOf(GLS);
    GLSTMT.close();
    F::computeFigures(1, block);
    const F::Figures& M = F::MOD;
    EXPECT_EQ(cents(crvm2::OvFigures.YTDPROFIT), earnings);
    EXPECT_EQ(cents(M.CURRENTASSETS), cash + receivables);
    EXPECT_EQ(cents(M.FIXEDASSETS), other);
    EXPECT_EQ(cents(M.TOTALASSETS), assets);
    EXPECT_EQ(cents(M.CURRENTLIABILITIES), liabilities);
    EXPECT_EQ(cents(M.LONGTERMLIABILITIES), 0);
    EXPECT_EQ(cents(M.TOTALLIABILITIES), liabilities);
    EXPECT_EQ(cents(M.EQUITY), equity);
    EXPECT_EQ(cents(M.LIABILITIESANDEQUITY), assets);
    EXPECT_EQ(cents(M.NETPROFIT), earnings);
    EXPECT_EQ(cents(M.SALES) - cents(M.COSTS) - cents(M.GENADMIN), earnings);
}

} // namespace
