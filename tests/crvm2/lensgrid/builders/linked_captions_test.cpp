// The captions that read a record beside the row through a stored link or a figure of the
// payment and job records, against the same figures computed in SQL from the demo's own records
// (the payments themselves, the retention billings, the line and contact files).
#include <algorithm>
#include <functional>

#include "harness.h"
#include "platform/runtime/values/date.h"

namespace lgbuild {
namespace {

using crvm2::lensgrid::BuildOutcome;

// A stored day number as its calendar year (day 4 is 1 January 1801).
const std::string kPaidYear = "CAST(strftime('%Y', julianday('1800-12-28') + p.PaidDate) AS INTEGER)";

std::string paidIn(int year)
{
    return "printf('%.2f', COALESCE((SELECT sum(p.AmountPaid) FROM APINVPMT p JOIN APINV i ON i.InvoiceID = p.InvoiceID "
           "WHERE i.VendorID = v.VendorID AND " + kPaidYear + " = " + std::to_string(year) + "), 0) / 100.0)";
}

// A job's retention billed: its retention billings (type 3).
const std::string kRetentionBilled =
    "COALESCE((SELECT sum(b.Amount) FROM ARINV b WHERE b.Type = 3 AND upper(b.JobID) = upper(h.JobID)), 0)";

struct Case {
    const char* type;
    std::vector<Column> columns;
    std::string sql;
    // Some expected row shows a figure that is not the trivial one (0.00, blank, the same as
    // the figure beside it).
    std::function<bool(const std::vector<std::string>& row)> telling;
};

std::vector<std::string> fields(const std::string& row)
{
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t bar; (bar = row.find('|', from)) != std::string::npos; from = bar + 1)
        out.push_back(row.substr(from, bar - from));
    out.push_back(row.substr(from));
    return out;
}

auto nonZero(size_t i) { return [i](const std::vector<std::string>& r) { return r[i] != "0.00"; }; }
auto filled(size_t i) { return [i](const std::vector<std::string>& r) { return !r[i].empty(); }; }
auto differs(size_t a, size_t b) { return [a, b](const std::vector<std::string>& r) { return r[a] != r[b]; }; }

class LinkedCaptions : public Builders {
protected:
    void SetUp() override
    {
        Builders::SetUp();
        crv::setTestClock(crv::date(12, 15, 2026), crv::timeOf(9, 0));
    }
    void TearDown() override
    {
        crv::clearTestClock();
        Builders::TearDown();
    }
};

TEST_F(LinkedCaptions, EqualTheirRecordsInSql)
{
    const Case cases[] = {
        {"Vendor Lists",
         {{"Paid This Year", 21}, {"Paid Last Year", 22}},
         "SELECT v.VendorID, " + paidIn(2026) + ", " + paidIn(2025) + " FROM APVENDOR v ORDER BY v.VendorID",
         nonZero(1)},
        {"Job Listing",
         {{"Retained to Date", 21}, {"Open Retainage", 22}},
         "SELECT rtrim(h.JobID), printf('%.2f', h.Retained / 100.0), printf('%.2f', (h.Retained - " + kRetentionBilled +
             ") / 100.0) FROM JCHEADER h ORDER BY upper(h.JobID)",
         differs(1, 2)},
        {"Job Billing Phases",
         {{"Retained to Date", 21}, {"Open Retainage", 22}},
         "SELECT rtrim(h.JobID) || '/' || p.PhaseNumber, printf('%.2f', h.Retained / 100.0), printf('%.2f', (h.Retained - " +
             kRetentionBilled + ") / 100.0) FROM JCPHASE p JOIN JCHEADER h ON upper(h.JobID) = upper(p.JobID) ORDER BY p.rowid",
         differs(1, 2)},
        {"Quote Detail",
         {{"Quote No.", 1}, {"Item ID", 2}, {"Quantity", 21}, {"Detail Amount", 22}},
         "SELECT rtrim(h.QuoteNumber), rtrim(h.QuoteNumber), rtrim(d.ItemID), printf('%.2f', d.QuoteQuantity), "
         "printf('%.2f', d.QuoteAmount / 100.0) FROM ORQHEAD h JOIN ORQDET d ON upper(d.QuoteNumber) = upper(h.QuoteNumber) "
         "ORDER BY h.rowid, d.LineNo",
         nonZero(4)},
        {"Sales Order Detail",
         {{"Order No.", 1}, {"Item ID", 2}, {"Quantity Ordered", 21}, {"Quantity Shipped", 22}, {"Detail Amount", 23}},
         "SELECT rtrim(h.OrderNumber), rtrim(h.OrderNumber), rtrim(d.ItemID), printf('%.2f', d.Quantity), "
         "printf('%.2f', d.QuantityShipped), printf('%.2f', d.Amount / 100.0) FROM ORHEADER h "
         "JOIN ORDETAIL d ON upper(d.OrderNumber) = upper(h.OrderNumber) ORDER BY h.rowid, d.LineNo",
         nonZero(5)},
        {"Activity Listing",
         {{"Company Name", 1}, {"City", 2}, {"Phone", 3}, {"Heading", 4}},
         "SELECT '', rtrim(m.Name), rtrim(m.City), rtrim(m.Phone), rtrim(a.Heading) FROM CMACT a "
         "JOIN CMMASTER m ON m.RecordID = a.ContactID ORDER BY a.ContactID, a.Date, a.Time, a.rowid",
         filled(1)},
        {"Customer Ship-to Addresses",
         {{"Customer ID", 21}, {"Name", 1}, {"Ship To Name", 2}},
         "SELECT '', printf('%.2f', s.CustomerID), rtrim(c.CustomerName), rtrim(s.Name) FROM ARSHIPTO s "
         "JOIN ARCUST c ON c.CustomerID = s.CustomerID ORDER BY s.CustomerID, s.Name, s.rowid",
         filled(2)},
        {"Item Listing",
         {{"In Stock", 21}},
         "SELECT rtrim(m.ItemID), printf('%.2f', (SELECT sum(i.OnHand) FROM INITEM i WHERE upper(i.ItemID) = upper(m.ItemID)) / 10000.0) "
         "FROM INMASTER m ORDER BY upper(m.ItemID)",
         nonZero(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        view(c.type, c.columns);
        ASSERT_EQ(build(), BuildOutcome::Built) << transcript();
        const std::vector<std::string> expected = sql().rows(c.sql);
        ASSERT_FALSE(expected.empty());
        EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [&](const std::string& r) { return c.telling(fields(r)); }))
            << "every row shows the trivial figure";
        expectSameRows(builtRows(), expected);
    }
}

} // namespace
} // namespace lgbuild
