// The library and the import window on the medium demo company under the Qt display, as a
// person sees them; the pictures go to the build folder's screenshots.
#include <QFileDialog>
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>

#include "crvm2/lensgrid/library/library.h"
#include "harness.h"
#include "tests/platform/display/qt/driven.h"
#include "tests/platform/crvdata/generated_demo.h"
#include "tests/platform/crvdata/open_company.h"

namespace {

namespace fs = std::filesystem;

int feqOf(crvtest::Driven& d, const std::string& label)
{
    for (const crv::Control& c : d.form().window()->controls())
        if (c.label == label || c.text == label)
            return c.feq;
    return 0;
}

// The library opened with every module expanded and the Trial Balance's two views listed.
void showTrialBalanceViews(crvtest::Driven& d)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(d, "?EXPAND")), Qt::LeftButton); });
    auto* tree = d.widget<QTreeWidget>(feqOf(d, "?RELTREE"));
    ASSERT_NE(tree, nullptr);
    const auto found = tree->findItems("Trial Balance", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    d.act([&] { tree->setCurrentItem(found[0]); });
    auto* list = d.widget<QTreeWidget>(feqOf(d, "?LIST"));
    ASSERT_TRUE(d.until([&] { return list->topLevelItemCount() == 2; }));
}

class LibraryScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        crvdata::registerAllFiles();
        char tmpl[] = "/tmp/crv-lgscreens-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        generate(root_ / "other", demo::Size::Small);
        generate(root_ / "medium", demo::Size::Medium); // the current company from here on
        crvdata::resetGlobals();
        ASSERT_NO_THROW(crv::test::openAsProgram((root_ / "medium").string(), root_.string()));
        crvdata::USERID = "ADM";
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    static void generate(const fs::path& folder, demo::Size size)
    {
        demo::Options o;
        o.folder = folder.string();
        o.size = size;
        demo::Result r;
        std::string error;
        ASSERT_EQ(crv::test::generateDemo(o, error, &r), 0) << error;
        ASSERT_GT(r.records["CRHEADER"], 4);
    }
    fs::path root_;
};

TEST_F(LibraryScreens, LibraryAndImportWindowsShowTheDemoCompanysViews)
{
    const std::string shots = CRV_BINARY_DIR "/screenshots";
    fs::create_directories(shots);
    {
        crvtest::Driven d(crvm2::lensgrid::BrowseLensgrid);
        ASSERT_NO_FATAL_FAILURE(showTrialBalanceViews(d));
        EXPECT_TRUE(d.form().grab().save(QString::fromStdString(shots + "/lensgrid_library.png")));
        EXPECT_EQ(d.layoutFaults(), "") << "the lists filled";
        d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(d, "?CLOSE")), Qt::LeftButton); });
        d.finish();
        EXPECT_EQ(d.error, "");
    }
    {
        crvtest::Driven d(crvm2::lensgrid::ImportViews);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        // The folder dialog answers with the other company as it comes up.
        const QString other = QString::fromStdString((root_ / "other").string());
        QTimer picker;
        QObject::connect(&picker, &QTimer::timeout, [&] {
            if (auto* fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                fd->setDirectory(other);
                static_cast<QDialog*>(fd)->accept(); // public on QDialog
            }
        });
        picker.start(50);
        d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(d, "?SOURCE")), Qt::LeftButton); });
        auto* available = d.widget<QTreeWidget>(feqOf(d, "?LIST2"));
        ASSERT_TRUE(d.until([&] { return available->topLevelItemCount() > 40; }));
        picker.stop();
        EXPECT_TRUE(d.form().grab().save(QString::fromStdString(shots + "/lensgrid_import_views.png")));
        EXPECT_EQ(d.layoutFaults(), "") << "the lists filled";
        d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(d, "?CLOSE")), Qt::LeftButton); });
        d.finish();
        EXPECT_EQ(d.error, "");
    }
}

// In the library under Qt: a double click on a column's divider fits the column and opens
// nothing; one on a view's row opens the view.
TEST_F(LibraryScreens, AViewsDoubleClickOpensItAndADividersFitsTheColumn)
{
    crvtest::Driven d(crvm2::lensgrid::BrowseLensgrid);
    ASSERT_NO_FATAL_FAILURE(showTrialBalanceViews(d));
    crvtest::Form* library = &d.form();
    auto* list = d.widget<QTreeWidget>(feqOf(d, "?LIST"));
    const int feq = feqOf(d, "?LIST");
    const int before = library->window()->ctl(feq).columns[0].width;
    d.act([&] {
        QHeaderView* h = list->header();
        QTest::mouseDClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) - 1, h->height() / 2));
    });
    EXPECT_EQ(&d.form(), library) << "the divider opens nothing";
    EXPECT_NE(library->window()->ctl(feq).columns[0].width, before) << "the title column is fitted";
    d.act([&] { QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center()); });
    ASSERT_TRUE(d.until([&] { return &d.form() != library; }, 60000)) << "the view opens";
    ASSERT_TRUE(d.until([&] { return feqOf(d, "&Close") != 0; }, 20000));
    d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(d, "&Close")), Qt::LeftButton); });
    ASSERT_TRUE(d.until([&] { return &d.form() == library; }, 20000)) << d.form().window()->title;
    d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(d, "?CLOSE")), Qt::LeftButton); });
    d.finish();
    EXPECT_EQ(d.error, "");
}

// The tree as a person uses it: a folded module shows the sign that opens it, and a click on
// the sign or a double click on the row opens it; a right click selects the row under the
// mouse before its menu; a larger window gives its room to the tree and the list.
TEST_F(LibraryScreens, TheTreeOpensByMouseAndGrowsWithTheWindow)
{
    crvtest::Driven d(crvm2::lensgrid::BrowseLensgrid);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    auto* tree = d.widget<QTreeWidget>(feqOf(d, "?RELTREE"));
    auto* list = d.widget<QTreeWidget>(feqOf(d, "?LIST"));
    ASSERT_NE(tree, nullptr);
    ASSERT_GE(tree->topLevelItemCount(), 2);
    auto module = [&](int i) { return tree->topLevelItem(i); };
    ASSERT_EQ(module(0)->childCount(), 0);
    EXPECT_EQ(module(0)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator) << "a folded module shows its sign";

    // A click on the sign opens the module.
    const QRect first = tree->visualItemRect(module(0));
    d.act([&] { QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(tree->indentation() / 2, first.center().y())); });
    ASSERT_TRUE(d.until([&] { return module(0)->childCount() > 0; })) << "the sign's click opened nothing";
    // A double click on another module's row opens that one.
    const int other = tree->topLevelItemCount() - 1;
    const QRect last = tree->visualItemRect(module(other));
    d.act([&] { QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, QPoint(last.center().x(), last.center().y())); });
    ASSERT_TRUE(d.until([&] { return module(other)->childCount() > 0; })) << "the double click opened nothing";

    // A right click on a report type selects it before its menu, which is left unanswered.
    QTreeWidgetItem* type = module(0)->child(0);
    QTimer dismiss;
    QObject::connect(&dismiss, &QTimer::timeout, [] {
        if (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
    });
    dismiss.start(50);
    const QRect typeRow = tree->visualItemRect(type);
    d.act([&] { QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, typeRow.center()); });
    QTest::qWait(200);
    dismiss.stop();
    ASSERT_NE(tree->currentItem(), nullptr);
    EXPECT_EQ(tree->currentItem()->text(0), type->text(0)) << "the right click left the selection where it was";

    // The window made larger: the tree grows down, the list both ways.
    const QSize treeBefore = tree->size(), listBefore = list->size();
    d.act([&] { d.form().resize(d.form().width() + 200, d.form().height() + 150); });
    QTest::qWait(200);
    EXPECT_GT(tree->height(), treeBefore.height());
    EXPECT_EQ(tree->width(), treeBefore.width());
    EXPECT_GT(list->height(), listBefore.height());
    EXPECT_GT(list->width(), listBefore.width());
    EXPECT_TRUE(d.screenshot("lensgrid_library_larger"));
    EXPECT_EQ(d.layoutFaults(), "");
    d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(d, "?CLOSE")), Qt::LeftButton); });
    d.finish();
    EXPECT_EQ(d.error, "");
}

} // namespace
