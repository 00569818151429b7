// A row of a Lensgrid trial balance view opens the account detail on that row's account and on
// the fiscal period the view's filter names.
#include <gtest/gtest.h>

#include "balance_company.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/lensgrid/engine/prepare_view_build.h"
#include "crvm2/overview/balance/balance_values.h"
#include "crvm2/overview/balance/ledger/ledger.h"
#include "tests/crvm2/lensgrid/engine/engine_fixture.h"

namespace {

using namespace baltest;
using namespace crvm2::lensgrid;

crvm2::lensgrid::BuildOutcome trialBalanceRows()
{
    DataSourceNo = 11;
    if (!PrepareViewBuild().empty())
        return BuildOutcome::Failed;
    // The row's record id is its account, as the trial balance builder leaves it.
    lgengine::addRow({{1, kQuoted}, {21, "", 12345678901.23}}, kQuoted);
    lgengine::addRow({{1, "1000"}, {21, "", 370}}, "1000");
    return BuildOutcome::Built;
}

class LensgridDrill : public BalanceCompanyTest {
protected:
    void SetUp() override
    {
        BalanceCompanyTest::SetUp();
        GLO_TEMPPATH = company_->path();
        // The user may run every report.
        ASSERT_EQ(USERFILE.open(), 0);
        USR.UserID = "ADM";
        ASSERT_EQ(USERFILE.fetch(USERFILE.KeyUserID), 0);
        for (uint16_t f = 0; f < USERFILE.desc().fieldCount; ++f)
            if (USERFILE.desc().fields[f].kind == crv::Kind::Byte)
                crv::data::fieldRef(USERFILE.desc(), USERFILE.record(), f).set(crv::Value(1));
        ASSERT_EQ(USERFILE.put(), 0);
        USERFILE.close();
        crvm2::registerProcedure("OVGLDETAIL", crvm2::OVGLDetail);
        setViewBuilder(trialBalanceRows);
    }
    void TearDown() override
    {
        setViewBuilder(nullptr);
        crvm2::registerProcedure("OVGLDETAIL", nullptr);
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&CRHEADER, &CRDETAIL, &CRLIMITS, &LIMLIST})
            while (f->isOpen())
                f->close();
        BalanceCompanyTest::TearDown();
    }
};

TEST_F(LensgridDrill, TrialBalanceRowOpensTheAccountDetailOnItsAccountAndPeriod)
{
    crv::runMain([] {
        UsedQueue.free();
        SortQueue.free();
        lgengine::setColumns({{"Account", 1, "@s12"}, {"Balance", 21, "@n-19.2"}});
        CRHEADER.open();
        CRHEADER.clear();
        CRHEADER.primeAutoInc();
        CRH.ReportType = "Trial Balance";
        CRH.ReportTitle = "Balances";
        CRH.UserID = "ADM";
        CRH.Typeface = "MS Sans Serif";
        CRH.FontSize = 8;
        CRH.FontStyle = 400;
        CRH.Filter = "{Fiscal Period} = 2";
        ASSERT_EQ(CRHEADER.add(), 0) << crv::data::error();
        CRHEADER.close();
        LocalReportTitle = "Balances";
        LOCALFILTER = CRH.Filter;
        ASSERT_EQ(saveViewDefinition(), "");
    });
    crvm2::FPTo = 3;
    crvm2::DETAILACCOUNT = "4000";
    ViewRequest = "V";
    crv::Script s;
    s.window("Lensgrid - Balances (Trial Balance)").choose("DataQueue", 1).press("View &Record").press("&Close");
    s.window("General Ledger Detail").read("detail").press("&Close");
    crv::HeadlessDisplay d(s);
    crv::runMain([] { ViewReport(); });
    d.check();
    const std::string& r = d.reading("detail");
    EXPECT_NE(line(r, "?DetailAccount").find("\"1200'X\""), std::string::npos) << r;
    EXPECT_NE(r.find("entry ?FPTo FPTo prompt \"Fiscal Period\" = \"     2\""), std::string::npos) << r;
    EXPECT_NE(r.find("February 2026"), std::string::npos);
    EXPECT_NE(line(r, "?ENDINGBALANCE").find("12,345,678,901.23"), std::string::npos) << r;
    EXPECT_EQ(crvm2::DETAILACCOUNT.clip(), kQuoted);
    EXPECT_EQ(crvm2::FPTo, 2);
}

} // namespace
