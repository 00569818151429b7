// The demo company's direct-deposit run under the Qt display: the ACH lines, a line's form and
// the summary report's preview; the pictures go to the build folder's screenshots.
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "crvdata/POSTLOG.h"
#include "crvdata/files.h"
#include "crvm2/maintenance/postinglog/postinglog.h"
#include "platform/crvdata/globals/globals.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/platform/display/qt/driven.h"

namespace {

namespace fs = std::filesystem;

int feqOf(crvtest::Driven& d, const std::string& label)
{
    for (const crv::Control& c : d.form().window()->controls())
        if (c.label == label || c.text == label)
            return c.feq;
    return 0;
}

TEST(AchScreens, LinesFormAndSummaryOfTheDemoRun)
{
    const fs::path folder = fs::path(testing::TempDir()) / "ach-screens";
    const fs::path generator = fs::path(CRV_BINARY_DIR) / "tools/demo/corvana-demo";
    if (!fs::exists(generator))
        GTEST_SKIP() << "the demo generator is not built: " << generator;
    fs::remove_all(folder);
    const std::string command = generator.string() + " --data '" + folder.string() + "' --size small --today 2026-12-15 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    crvdata::registerAllFiles();
    crvdata::resetGlobals();
    crv::test::openAsProgram(folder.string());

    crvtest::Driven d([] {
        using namespace crvdata;
        POSTLOG.open();
        POSTLOG.set();
        while (POSTLOG.next() == 0 && !(PLG.Type == "D")) {
        }
        POSTLOG.close();
        crvm2::BrowsePLDDep();
    });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    auto click = [&](const char* label) {
        const int feq = feqOf(d, label);
        ASSERT_NE(feq, 0) << label << " on " << d.form().window()->title;
        d.act([&] { QTest::mouseClick(d.form().widgetOf(feq), Qt::LeftButton); });
        QTest::qWait(80);
    };
    auto procedure = [&] { return d.form().window()->procedure; };
    EXPECT_TRUE(d.screenshot("ach_lines"));
    click("?CHANGE");
    ASSERT_TRUE(d.until([&] { return procedure() == "UpdatePLDDep"; }));
    EXPECT_TRUE(d.screenshot("ach_line_form"));
    click("?CANCEL");
    ASSERT_TRUE(d.until([&] { return procedure() == "BrowsePLDDep"; }));
    click("?PRINT");
    ASSERT_TRUE(d.until([&] { return procedure() == "PRINTPREVIEW" || d.form().window()->title.find("Preview") != std::string::npos; }, 10000));
    QTest::qWait(300);
    EXPECT_TRUE(d.screenshot("ach_summary_preview"));
    click("&Close");
    ASSERT_TRUE(d.until([&] { return procedure() == "BrowsePLDDep"; }));
    click("?CLOSE");
    d.finish();
    EXPECT_EQ(d.error, "");
}

} // namespace
