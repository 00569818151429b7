// The receivables drill-downs: their figures against an independent SQL computation over the
// ledger company, and against the company overview's own figures for the same day.
#include <sstream>

#include "crvdata/ARCUST.h"
#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/dashboard/refresh.h"
#include "crvm2/overview/ledgers/ledgers.h"
#include "ledger_company.h"
#include "list_rows.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/picture.h"
#include "sql.h"

namespace {

using namespace ledtest;

using Receivables = LedgerTest;

// The open net amount of an invoice and its bucket by due date (0 current, 1 to 5), in SQL.
const char* kOpenInvoices =
    "WITH o AS (SELECT CustomerID c, DueDate d, Amount - (AmountReconciled + DiscountReconciled) - "
    "(Retention - RetentionReconciled - RetentionBillingsApplied) net, "
    "Retention - RetentionReconciled - RetentionBillingsApplied ret FROM ARINV), "
    "b AS (SELECT c, net, ret, CASE WHEN d >= %T THEN 0 WHEN d >= %T - 30 THEN 1 WHEN d >= %T - 60 THEN 2 "
    "WHEN d >= %T - 90 THEN 3 WHEN d >= %T - 120 THEN 4 ELSE 5 END k FROM o) ";

std::string sqlOf(std::string q)
{
    const std::string t = std::to_string(int32_t(testToday()));
    for (size_t at; (at = q.find("%T")) != std::string::npos;)
        q.replace(at, 2, t);
    return q;
}

// Unapplied receipts per customer, in SQL.
int64_t unapplied(const ovtest::Sql& sql, int customer)
{
    return sql.one(sqlOf("SELECT COALESCE(SUM((r.Amount - r.RetentionPaid) - COALESCE((SELECT SUM(AmountReceived - "
                         "RetentionReceived) FROM ARINVREC a WHERE a.ReceiptNumber = r.ReceiptNumber), 0)), 0) "
                         "FROM ARRCPT r WHERE r.MiscReceipt = 0 AND r.CustomerID = " + std::to_string(customer)));
}

TEST_F(Receivables, OverviewRowsEqualTheirSqlComputation)
{
    writeLedgerCompany();
    crvm2::refreshOverview('R', 0);
    crv::Script s;
    s.window("Accounts Receivable Overview").read("list").close();
    run(s, crvm2::OVBrowseARCust);
    const Rows rows = listRows(reading("list"));
    ovtest::Sql sql(company->database());
    // Listed by name: the flagged customers only, the paid-up one not.
    ASSERT_EQ(rows.size(), 2u) << reading("list");
    for (const auto& [row, id] : {std::pair{0, 1}, {1, 2}}) {
        const auto& r = rows[size_t(row)];
        EXPECT_EQ(r[0], std::to_string(id));
        const std::string c = " WHERE c = " + std::to_string(id);
        const int64_t total = sql.one(sqlOf(kOpenInvoices) + "SELECT SUM(net) FROM b" + c) - unapplied(sql, id);
        EXPECT_EQ(r[2], money(total)) << "total of " << id;
        for (int k = 0; k <= 3; ++k)
            EXPECT_EQ(r[size_t(3 + k)], money(sql.one(sqlOf(kOpenInvoices) + "SELECT SUM(net) FROM b" + c +
                                                      " AND k = " + std::to_string(k))))
                << "bucket " << k << " of " << id;
        // The last column holds the fourth and fifth periods.
        EXPECT_EQ(r[7], money(sql.one(sqlOf(kOpenInvoices) + "SELECT SUM(net) FROM b" + c + " AND k >= 4")));
        EXPECT_EQ(r[8], money(sql.one(sqlOf(kOpenInvoices) + "SELECT SUM(ret) FROM b" + c)));
    }
    // The edges: due today is current; a credit lowers its bucket; the receipt of 1,000.00 with
    // 100.00 retention, applied 700.00 with 50.00 retention, lowers the total by 250.00 only.
    EXPECT_EQ(rows[0][3], "1,000.00");
    EXPECT_EQ(rows[0][4], "350.00");
    EXPECT_EQ(rows[0][2], "3,400.00");
    // Retention alone shows in Retention only; the header of the last column follows the third period.
    EXPECT_EQ(rows[1][8], "100.00");
    EXPECT_NE(reading("list").find("| 91+ Days |"), std::string::npos);
}

TEST_F(Receivables, OverviewAgreesWithTheCompanyOverview)
{
    writeLedgerCompany(false);
    crvm2::refreshOverview('R', 0);
    const crvm2::OverviewFigures F = crvm2::OvFigures;
    crv::Script s;
    s.window("Accounts Receivable Overview").read("list").close();
    run(s, crvm2::OVBrowseARCust);
    const Rows rows = listRows(reading("list"));
    ASSERT_EQ(rows.size(), 2u);
    auto sum = [&](size_t col) {
        int64_t t = 0;
        for (const auto& r : rows)
            t += cents(r[col]);
        return t;
    };
    EXPECT_EQ(sum(2), F.CURRENTARBALANCE.raw());
    EXPECT_EQ(sum(3), F.ARAGINGCURRENT.raw());
    // The overview also takes off the receipt's retention paid and not applied (50.00).
    EXPECT_EQ(sum(8) - 5000, F.RETENTIONRECEIVABLE.raw());
    // The overview ages the unapplied 250.00 by its receipt date (three days ago, the first
    // period); the rows hold invoices only.
    EXPECT_EQ(sum(4) - 25000, F.ARAGING1.raw());
    EXPECT_EQ(sum(5), F.ARAGING2.raw());
    EXPECT_EQ(sum(6), F.ARAGING3.raw());
    EXPECT_EQ(sum(7), F.ARAGING4.raw() + F.ARAGING5.raw());
}

} // namespace
