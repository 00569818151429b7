// The demo company's posting log under the Qt display: every tab of the browse, a posting's
// and a back-up's record view; the pictures go to the build folder's screenshots.
#include <QHeaderView>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "crvdata/files.h"
#include "crvm2/maintenance/postinglog/postinglog.h"
#include "platform/crvdata/globals/globals.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/crvm2/maintenance/postinglog/fixtures.h"
#include "tests/crvm2/maintenance/postinglog/screens.h"

namespace {

namespace fs = std::filesystem;

using postinglog_test::feqOf;

TEST(PostLogScreens, EveryTabAndBothRecordViewsOfTheDemoLog)
{
    if (!fs::exists(postinglog_test::demoGenerator()))
        GTEST_SKIP() << "the demo generator is not built: " << postinglog_test::demoGenerator();
    postinglog_test::openDemoCompany("postlog-screens");
    crvdata::USERID = "ADM"; // the demo's administrator, who may see pay

    crvtest::Driven d([] { crvm2::BrowsePostLog(); });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    auto procedure = [&] { return d.form().window()->procedure; };
    auto click = [&](const char* label) {
        const int feq = feqOf(d, label);
        ASSERT_NE(feq, 0) << label << " on " << d.form().window()->title;
        d.act([&] { QTest::mouseClick(d.form().widgetOf(feq), Qt::LeftButton); });
        QTest::qWait(80);
    };
    auto* sheet = d.widget<QTabWidget>(feqOf(d, "?Sheet"));
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->count(), 5);
    const char* names[] = {"postings", "backups", "purges", "instant_checks", "abandoned"};
    for (int i = 0; i < 5; ++i) {
        d.act([&] { sheet->setCurrentIndex(i); });
        QTest::qWait(150);
        EXPECT_TRUE(d.screenshot(std::string("postlog_") + names[i]));
        EXPECT_EQ(d.layoutFaults(), "") << names[i];
    }

    // The newest posting is the demo's direct-deposit run: its ACH file opens from the log.
    d.act([&] { sheet->setCurrentIndex(0); });
    QTest::qWait(100);
    click("?ViewACH");
    ASSERT_TRUE(d.until([&] { return procedure() == "BrowsePLDDep"; })) << procedure();
    QTest::qWait(150);
    EXPECT_TRUE(d.screenshot("postlog_ach_lines"));
    EXPECT_EQ(d.layoutFaults(), "");
    click("?CLOSE");
    ASSERT_TRUE(d.until([&] { return procedure() == "BrowsePostLog"; }));

    click("?ViewDetail");
    ASSERT_TRUE(d.until([&] { return procedure() == "ViewPostLog"; }));
    QTest::qWait(150);
    EXPECT_TRUE(d.screenshot("postlog_view_posting"));
    auto* tabs = d.widget<QTabWidget>(feqOf(d, "?Sheet"));
    ASSERT_NE(tabs, nullptr);
    d.act([&] { tabs->setCurrentIndex(1); });
    QTest::qWait(150);
    EXPECT_TRUE(d.screenshot("postlog_view_posting_notes"));
    click("?Close");
    ASSERT_TRUE(d.until([&] { return procedure() == "BrowsePostLog"; }));

    d.act([&] { sheet->setCurrentIndex(1); });
    QTest::qWait(100);
    click("?ViewBackup");
    ASSERT_TRUE(d.until([&] { return procedure() == "ViewBackupRestore"; }));
    QTest::qWait(150);
    EXPECT_TRUE(d.screenshot("postlog_view_backup"));
    click("?Close");
    ASSERT_TRUE(d.until([&] { return procedure() == "BrowsePostLog"; }));
    click("?Close");
    d.finish();
    EXPECT_EQ(d.error, "");
}

} // namespace

namespace {

// Under Qt, after a click on a posting's row, Space tags it and moves on, and Down moves, as
// the keys do headless.
TEST(PostLogScreens, SpaceTagsAndDownMovesAfterAClickOnARow)
{
    if (!fs::exists(postinglog_test::demoGenerator()))
        GTEST_SKIP() << "the demo generator is not built: " << postinglog_test::demoGenerator();
    postinglog_test::openDemoCompany("postlog-keys");
    crvdata::USERID = "ADM";
    crvtest::Driven d([] { crvm2::BrowsePostLog(); });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    auto* list = d.widget<QTreeWidget>(feqOf(d, "?PostList"));
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->topLevelItemCount(), 4);
    auto row = [&] { return list->currentItem() ? list->indexOfTopLevelItem(list->currentItem()) + 1 : 0; };
    const QRect second = list->visualItemRect(list->topLevelItem(1));
    const QPoint onDate(list->header()->sectionViewportPosition(1) + 4, second.center().y());
    d.act([&] { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, onDate); });
    QTest::qWait(80);
    EXPECT_EQ(row(), 2);
    const size_t before = crvdata::TAGQUE.size();
    d.act([&] { QTest::keyClick(list, Qt::Key_Space); });
    QTest::qWait(80);
    EXPECT_EQ(crvdata::TAGQUE.size(), before + 1) << "Space tags the row clicked";
    EXPECT_EQ(row(), 3) << "and moves on to the next";
    d.act([&] { QTest::keyClick(list, Qt::Key_Down); });
    QTest::qWait(80);
    EXPECT_EQ(row(), 4);
    d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(d, "?Close")), Qt::LeftButton); });
    d.finish();
    EXPECT_EQ(d.error, "");
}

} // namespace
