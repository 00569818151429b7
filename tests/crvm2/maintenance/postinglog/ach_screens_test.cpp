// The demo company's direct-deposit run under the Qt display: the ACH lines, a line's form and
// the summary report's preview; the pictures go to the build folder's screenshots.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "crvdata/POSTLOG.h"
#include "crvdata/files.h"
#include "crvm2/maintenance/postinglog/postinglog.h"
#include "platform/crvdata/globals/globals.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/crvm2/maintenance/postinglog/fixtures.h"
#include "tests/crvm2/maintenance/postinglog/screens.h"

namespace {

namespace fs = std::filesystem;

using postinglog_test::feqOf;

TEST(AchScreens, LinesFormAndSummaryOfTheDemoRun)
{
    if (!fs::exists(postinglog_test::demoGenerator()))
        GTEST_SKIP() << "the demo generator is not built: " << postinglog_test::demoGenerator();
    postinglog_test::openDemoCompany("ach-screens");
    crvdata::USERID = "ADM"; // the demo's administrator, who may see and set up pay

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
    // The summary asks whether to preview: answered Yes.
    QTimer answer;
    bool asked = false;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->text().contains("PREVIEW"))
            return;
        asked = true;
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove('&') == "Yes")
                b->click();
    });
    answer.start(20);
    click("?PRINT");
    ASSERT_TRUE(d.until([&] { return procedure() == "PRINTPREVIEW" || d.form().window()->title.find("Preview") != std::string::npos; }, 10000));
    answer.stop();
    EXPECT_TRUE(asked);
    QTest::qWait(300);
    EXPECT_TRUE(d.screenshot("ach_summary_preview"));
    click("&Close");
    ASSERT_TRUE(d.until([&] { return procedure() == "BrowsePLDDep"; }));
    click("?CLOSE");
    d.finish();
    EXPECT_EQ(d.error, "");
}

} // namespace
