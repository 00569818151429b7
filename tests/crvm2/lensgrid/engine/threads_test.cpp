// Two report views open on two threads, each with its own working data.
#include <gtest/gtest.h>

#include "crvm2/lensgrid/engine/designer.h"
#include "crvm2/lensgrid/engine/view_report.h"
#include "platform/runtime/window/threads.h"
#include "tests/crvm2/lensgrid/engine/engine_fixture.h"

namespace {

using namespace lgengine;

class TwoThreads : public Company {};

void openView(uint32_t id, const char* account, double amount)
{
    fakeBuilder().fill = [=] {
        addRow({{1, account}, {21, "", amount}});
        addRow({{1, account}, {21, "", amount * 2}});
    };
    CRHEADER.open();
    CRHEADER.clear();
    CRH.ReportID = id;
    ASSERT_EQ(CRHEADER.fetch(CRHEADER.KeyReportID), 0);
    CRHEADER.close();
    ViewRequest = "V";
    ViewReport();
}

TEST_F(TwoThreads, EachReportViewKeepsItsOwnRowsAndColumns)
{
    setColumns({{"Account", 1, "@s12"}, {"Amount", 21, "@n-14.2", 1}});
    const uint32_t a = saveView("Transaction Report", "View A");
    ASSERT_EQ(saveViewDefinition(), "");
    setColumns({{"Acct B", 1, "@s12"}, {"Amount B", 21, "@n-14.2", 1}});
    const uint32_t b = saveView("Transaction Report", "View B");
    ASSERT_EQ(saveViewDefinition(), "");
    UsedQueue.free();

    // View A re-sorts (designer result 2) after view B's thread has started, loaded and built.
    registerDesigner([b] {
        crv::start([b] { openView(b, "B-200", 100); });
        ViewStructureChanged = 2;
    });
    crv::Script s;
    s.window("Lensgrid - View A (Transaction Report)").press("&Modify View").read("a").press("&Close");
    s.window("Lensgrid - View B (Transaction Report)").read("b").press("&Close");
    const lgengine::Run r = lgengine::run(
        [a] {
            openView(a, "A-100", 1);
            EXPECT_EQ(UsedQueue.entry(1).UQCOLUMNNAME.clip(), "Account");
            EXPECT_EQ(DataQueue.records(), 3u);
        },
        s);
    registerDesigner({});
    const std::string& va = r.reading("a");
    const std::string& vb = r.reading("b");
    EXPECT_NE(va.find("A-100"), std::string::npos) << va;
    EXPECT_EQ(va.find("B-200"), std::string::npos) << va;
    EXPECT_NE(va.find("| 3.00"), std::string::npos) << va;
    EXPECT_NE(vb.find("Acct B"), std::string::npos) << vb;
    EXPECT_NE(vb.find("| 300.00"), std::string::npos) << vb;
    EXPECT_EQ(vb.find("A-100"), std::string::npos) << vb;
}

} // namespace
