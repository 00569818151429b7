// On the demo companies, whose books agree with themselves, every compared pair of the
// balance back-up agrees in every period.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sqlite3.h>

#include "crvdata/GLBAL.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/SYSTEMS.h"
#include "crvdata/catalog.h"
#include "crvm2/overview/balance/backup/backup_figures.h"
#include "crvm2/overview/balance/backup/stages.h"
#include "crvm2/overview/balance/backup/test_list.h"
#include "crvm2/overview/balance/balance_values.h"
#include "platform/crvdata/company_open.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/company.h"
#include "tests/platform/crvdata/generated_demo.h"
#include "../../dashboard/sql.h"

namespace {

using namespace crvm2;

struct Pair {
    const char* name;
    const Money& diff;
};

void expectAgreement(const std::string& size, int period)
{
    const BalanceBackFigures& f = BalBack;
    const Pair pairs[] = {{"AR trade", f.ARTRADEDIFF}, {"AR retention", f.ARRETDIFF}, {"AP trade", f.APTRADEDIFF},
                          {"AP subcontracts", f.APSUBDIFF}, {"AP retention", f.APRETDIFF},
                          {"job income", f.JOBINCOMEDIFF}, {"labour", f.LABORDIFF}, {"material", f.MATERIALDIFF},
                          {"subcontract", f.SUBDIFF}, {"equipment", f.EQUIPDIFF}, {"general", f.GENERALDIFF},
                          {"burden", f.BURDENDIFF}};
    for (const Pair& p : pairs)
        EXPECT_TRUE(p.diff.isZero()) << size << " period " << period << ": " << p.name << " differs by "
                                     << p.diff.toString();
    for (crv::Queue<BalanceDetailRow>* q : {&ARQ, &APQ, &SPQ})
        for (size_t i = 1; i <= q->records(); ++i)
            EXPECT_TRUE(q->entry(i).Difference.isZero())
                << size << " period " << period << ": account " << q->entry(i).AccountNumber.str() << " differs by "
                << q->entry(i).Difference.toString();
}

// A demo company in a new temporary folder, open, its current period in CURRENTFISCALPERIOD.
class DemoCompany {
public:
    explicit DemoCompany(demo::Size size)
    {
        crvdata::registerAllFiles();
        char tmpl[] = "/tmp/crv-balback-XXXXXX";
        if (!mkdtemp(tmpl))
            return;
        root_ = tmpl;
        demo::Options o;
        o.folder = (root_ / "company").string();
        o.size = size;
        o.seed = 7;
        std::string error;
        if (crv::test::generateDemo(o, error) != 0) {
            error_ = error;
            return;
        }
        crvdata::resetGlobals();
        if (std::string why = crvdata::openCompanyFolder(o.folder, o.folder); !why.empty()) {
            error_ = why;
            return;
        }
        current_ = int(crvdata::CURRENTFISCALPERIOD);
    }
    ~DemoCompany()
    {
        std::error_code ec;
        if (!root_.empty())
            std::filesystem::remove_all(root_, ec);
    }
    int current() const { return current_; }
    const std::string& error() const { return error_; }
    std::string database() const { return (root_ / "company" / "company.db").string(); }

private:
    std::filesystem::path root_;
    std::string error_;
    int current_ = 0;
};

class DemoBooks : public ::testing::TestWithParam<demo::Size> {};

TEST_P(DemoBooks, EveryPairAgreesInEveryPeriod)
{
    DemoCompany company(GetParam());
    ASSERT_EQ(company.error(), "");
    const int current = company.current();
    ASSERT_GT(current, 1);
    const std::string name = GetParam() == demo::Size::Small ? "small" : "medium";
    // The small company's job lines and receipts are read where the computation runs, the
    // medium one's on threads of their own, as a large company's are.
    const int64_t threadFrom = crvm2::balback::JobLinesThreadFrom, receiptsFrom = crvm2::balback::ReceiptsThreadFrom;
    if (GetParam() == demo::Size::Medium)
        crvm2::balback::JobLinesThreadFrom = crvm2::balback::ReceiptsThreadFrom = 0;
    for (int p = 1; p <= current; ++p) {
        FPTo = uint16_t(p);
        EXPECT_FALSE(CalcBalanceBack());
        expectAgreement(name, p);
        // The figures are not all zero: the comparison means something.
        if (p == current) {
            EXPECT_FALSE(BalBack.ARTRADE.isZero());
            EXPECT_FALSE(BalBack.APTRADE.isZero());
            EXPECT_FALSE(BalBack.JCLABOR.isZero());
            EXPECT_FALSE(BalBack.JOBINCOME.isZero());
        }
    }
    crvm2::balback::JobLinesThreadFrom = threadFrom;
    crvm2::balback::ReceiptsThreadFrom = receiptsFrom;
}

INSTANTIATE_TEST_SUITE_P(Sizes, DemoBooks, ::testing::Values(demo::Size::Small, demo::Size::Medium));

// With an as-of date at the end of its period, the ledger figures are those of the period:
// the previous period's balances and the period's lines add up to its balances.
TEST(DemoAsOfDate, ThePeriodsLastDayGivesThePeriodsBalances)
{
    using namespace crvdata;
    DemoCompany company(demo::Size::Small);
    ASSERT_EQ(company.error(), "");
    for (int p = 2; p <= company.current(); p += 3) {
        SCOPED_TRACE(p);
        FPTo = uint16_t(p);
        CalcBalanceBack();
        const BalanceBackFigures whole = BalBack;
        GLFISCAL.open();
        GLF.FiscalPeriod = uint16_t(p);
        ASSERT_EQ(GLFISCAL.fetch(GLFISCAL.KeyFiscalPeriodUp), 0);
        const crv::Date end = GLF.EndDate;
        GLFISCAL.close();
        CalcBalanceBack(end);
        for (auto [a, b] : {std::pair{&whole.GLARTRADE, &BalBack.GLARTRADE}, {&whole.GLARRET, &BalBack.GLARRET},
                            {&whole.GLAPTRADE, &BalBack.GLAPTRADE}, {&whole.GLAPSUB, &BalBack.GLAPSUB},
                            {&whole.GLAPRET, &BalBack.GLAPRET}, {&whole.GLJOBINCOME, &BalBack.GLJOBINCOME},
                            {&whole.GLLABOR, &BalBack.GLLABOR}, {&whole.GLMATERIAL, &BalBack.GLMATERIAL}})
            EXPECT_EQ(a->toString(), b->toString());
        EXPECT_FALSE(whole.GLARTRADE.isZero()); // the comparison means something
    }
}

// One receivables control line without its invoice, reversed in the next period: the
// difference shows in that period only, in the trade row and its account's detail row.
TEST(DemoBrokenPosting, AControlLineWithoutItsInvoiceShowsInItsPeriodOnly)
{
    using namespace crvdata;
    DemoCompany company(demo::Size::Small);
    ASSERT_EQ(company.error(), "");
    const crv::Str<12> ar = [] {
        SYSTEMS.open();
        SYSTEMS.set();
        SYSTEMS.next();
        crv::Str<12> a = SYS.AccountsReceivableTrade;
        SYSTEMS.close();
        return a;
    }();
    const int broken = 5;
    ASSERT_EQ(GLTRANS.open(), 0);
    for (const char* side : {"D", "C"}) {
        GLTRANS.clear();
        ASSERT_EQ(GLTRANS.primeAutoInc(), 0);
        GLT.AccountNumber = ar;
        GLT.FiscalPeriod = side[0] == 'D' ? broken : broken + 1;
        GLT.CreditDebit = side;
        GLT.Amount.setRaw(12345);
        GLT.Description = "Posted without its invoice";
        ASSERT_EQ(GLTRANS.add(), 0);
    }
    GLTRANS.close();
    ASSERT_EQ(GLBAL.open(), 0);
    GLBAL_.AccountNumber = ar;
    GLBAL_.FiscalPeriod = broken;
    ASSERT_EQ(GLBAL.fetch(GLBAL.KeyAccountFP), 0);
    GLBAL_.Balance.setRaw(GLBAL_.Balance.raw() + 12345);
    GLBAL_.RunningBalance.setRaw(GLBAL_.RunningBalance.raw() + 12345);
    ASSERT_EQ(GLBAL.put(), 0);
    GLBAL_.FiscalPeriod = broken + 1;
    ASSERT_EQ(GLBAL.fetch(GLBAL.KeyAccountFP), 0);
    GLBAL_.Balance.setRaw(GLBAL_.Balance.raw() - 12345);
    ASSERT_EQ(GLBAL.put(), 0);
    GLBAL.close();

    for (int p = 1; p <= company.current(); ++p) {
        SCOPED_TRACE(p);
        FPTo = uint16_t(p);
        CalcBalanceBack();
        EXPECT_EQ(int64_t(BalBack.ARTRADEDIFF.raw()), p == broken ? 12345 : 0);
        BalBack.ARTRADEDIFF = Money();
        for (size_t i = 1; i <= ARQ.records(); ++i)
            if (ARQ.entry(i).AccountNumber == ar) {
                EXPECT_EQ(int64_t(ARQ.entry(i).Difference.raw()), p == broken ? -12345 : 0);
                ARQ.get(i);
                ARQ.Difference = Money();
                ARQ.put();
            }
        expectAgreement("small", p); // nothing else differs
    }
}

// The payables test list against SQL over the stored invoices: each open or unapproved
// invoice's open amounts, summed overall and per vendor.
TEST(DemoTestList, TotalsEqualTheOpenInvoicesSummedInSql)
{
    DemoCompany company(demo::Size::Medium);
    ASSERT_EQ(company.error(), "");
    FPTo = uint16_t(company.current());
    CalcBalanceBack();
    ovtest::Sql sql(company.database());
    const std::string open = "ApprovedAmount - Retention - Payments - DiscountTaken";
    const std::string where = " FROM APINV WHERE PayStatusFlag IN ('O', 'U', 'u')";
    EXPECT_EQ(int64_t(TQTOTALAMT.raw()), sql.one("SELECT SUM(" + open + ")" + where + " AND Type = 'T'"));
    EXPECT_EQ(int64_t(TQTOTALSUB.raw()), sql.one("SELECT SUM(" + open + ")" + where + " AND Type <> 'T'"));
    EXPECT_EQ(int64_t(TQTOTALRET.raw()), sql.one("SELECT SUM(Retention - RetentionBillingsApplied)" + where));
    EXPECT_GT(TQTOTALAMT.raw(), 0);
    EXPECT_GT(TQTOTALRET.raw(), 0);
    // The figures the computation compares are the same sums.
    EXPECT_EQ(plus(TQTOTALAMT, TQTOTALSUB), plus(BalBack.APTRADE, BalBack.APSUB));
    EXPECT_EQ(TQTOTALRET, BalBack.APRET);
    EXPECT_EQ(int64_t(TestQ.records()), sql.one("SELECT COUNT(*)" + where + " AND (" + open +
                                                " <> 0 OR Retention - RetentionBillingsApplied <> 0)"));
    ASSERT_EQ(int64_t(VendorTestQ.records()),
              sql.one("SELECT COUNT(DISTINCT VendorID)" + where + " AND (" + open +
                      " <> 0 OR Retention - RetentionBillingsApplied <> 0)"));
    for (size_t i = 1; i <= VendorTestQ.records(); ++i) {
        const TestVendorRow& v = VendorTestQ.entry(i);
        const std::string vendor = where + " AND VendorID = " + std::to_string(v.VTQVENDOR);
        EXPECT_EQ(int64_t(v.VTQTRADE.raw()), sql.one("SELECT SUM(" + open + ")" + vendor + " AND Type = 'T'"));
        EXPECT_EQ(int64_t(v.VTQRET.raw()), sql.one("SELECT SUM(Retention - RetentionBillingsApplied)" + vendor));
    }
}

} // namespace
