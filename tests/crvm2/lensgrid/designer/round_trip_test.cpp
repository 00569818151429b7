// A new view made in the designer from the report view: saved, built from the ledger and shown.
#include "crvdata/CRDETAIL.h"
#include "crvdata/GLTRANS.h"
#include "platform/runtime/values/number.h"
#include "crvm2/lensgrid/catalog/build_available_queue.h"
#include "crvm2/lensgrid/designer/designer.h"
#include "crvm2/lensgrid/engine/designer.h"
#include "crvm2/lensgrid/engine/view_report.h"
#include "tests/crvm2/lensgrid/designer/harness.h"

namespace lgdesign {
namespace {

TEST_F(Designer, ANewViewMadeInTheDesignerIsSavedBuiltAndShown)
{
    ASSERT_EQ(GLTRANS.open(), 0);
    const std::pair<const char*, const char*> lines[] = {{"1000", "125.50"}, {"2000", "-40.00"}, {"1000", "10.00"}};
    for (auto [account, amount] : lines) {
        GLTRANS.clear();
        ASSERT_EQ(GLTRANS.primeAutoInc(), 0);
        GLT.AccountNumber = account;
        GLT.Amount = *crv::Number::parse(amount);
        GLT.CreditDebit = "D";
        ASSERT_EQ(GLTRANS.add(), 0) << crv::data::error();
    }
    GLTRANS.close();
    registerDesigner(SelectReportFields);
    REPORTFILTER = "Transaction Report";
    BuildAvailableQueue();
    DataQueue.free();
    ViewRequest = "I";
    crv::Script s;
    s.window("Modify View Structure")
        .type("LocalReportTitle", "Ledger lines")
        .choose("?AvailableList", "Account")
        .press("?Add")
        .choose("?AvailableList", "Amount")
        .press("?Add")
        .press("&OK");
    s.window("ViewReport").read("view").press("&Close");
    const lgdesign::Run r = run(ViewReport, s);
    registerDesigner({});

    const std::string& view = r.reading("view");
    for (const char* shown : {"1000", "2000", "125.50", "-40.00", "10.00"})
        EXPECT_NE(view.find(shown), std::string::npos) << shown << "\n" << view;
    ASSERT_EQ(CRHEADER.open(), 0);
    CRHEADER.clear();
    CRHEADER.set(CRHEADER.KeyReportID);
    ASSERT_EQ(CRHEADER.next(), 0);
    EXPECT_EQ(std::string(CRH.ReportTitle.clip()), "Ledger lines");
    CRHEADER.close();
    ASSERT_EQ(CRDETAIL.open(), 0);
    int columns = 0;
    CRDETAIL.set(CRDETAIL.KeyReportID);
    while (CRDETAIL.next() == 0)
        ++columns;
    CRDETAIL.close();
    EXPECT_EQ(columns, 2) << "the view's columns are saved";
}

} // namespace
} // namespace lgdesign
