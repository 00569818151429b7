// On the demo companies, whose books agree with themselves, every compared pair of the
// balance back-up agrees in every period.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "crvdata/GLFISCAL.h"
#include "crvdata/SYSTEMS.h"
#include "crvdata/catalog.h"
#include "crvm2/overview/balance/backup/backup_figures.h"
#include "crvm2/overview/balance/balance_values.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/company.h"
#include "tools/demo/lib/generate.h"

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

class DemoBooks : public ::testing::TestWithParam<demo::Size> {};

TEST_P(DemoBooks, EveryPairAgreesInEveryPeriod)
{
    crvdata::registerAllFiles();
    char tmpl[] = "/tmp/crv-balback-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::filesystem::path root = tmpl;
    demo::Options o;
    o.folder = (root / "company").string();
    o.size = GetParam();
    o.seed = 7;
    o.today = crv::date(12, 15, 2026);
    demo::Result r;
    std::string error;
    ASSERT_EQ(demo::generate(o, r, error), 0) << error;
    crvdata::resetGlobals();
    crvdata::DATAPATH = o.folder;
    ASSERT_EQ(crv::data::openCompany(o.folder), 0);
    crvdata::SYSTEMS.open();
    crvdata::SYSTEMS.set();
    crvdata::SYSTEMS.next();
    const int current = int(crvdata::SYS.CURRENTFISCALPERIOD.raw());
    crvdata::SYSTEMS.close();
    crvdata::CURRENTFISCALPERIOD = uint32_t(current);
    ASSERT_GT(current, 1);
    const std::string name = GetParam() == demo::Size::Small ? "small" : "medium";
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
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DemoBooks, ::testing::Values(demo::Size::Small, demo::Size::Medium));

} // namespace
