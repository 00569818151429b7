// The print previewer under the Qt display: a window that opens on a 1280 by 800 screen with
// its buttons showing, the page in a scroll area at the zoom's size, keys that turn pages.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "driven.h"
#include "platform/kits/previewer/pdf_emailer.h"
#include "platform/kits/previewer/print_preview.h"
#include "platform/runtime/report/page_queue.h"
#include "tests/platform/runtime/report/job_report_fixture.h"

using namespace crv;
using namespace crvtest;
namespace fs = std::filesystem;

namespace {

QLabel* pageNumber(Form& f)
{
    for (QLabel* l : f.findChildren<QLabel*>())
        if (l->text().startsWith("Page ")) return l;
    return nullptr;
}

TEST(PreviewWindow, OpensOnScreenWithItsButtonsAndTheZoomedPageScrolls)
{
    app();
    const fs::path folder = fs::path(::testing::TempDir()) / "preview-window";
    fs::create_directories(folder);
    report::setReportTempFolder(folder);
    report::testing::JobReport job;
    job.run(report::testing::jobRows());
    report::PageQueue pages = job.report.pages();
    ASSERT_GE(pages.size(), 3u);

    Driven run([&] {
        previewer::PreviewOptions o;
        o.buttons = {{"eml.ico", "Email Report (pdf)", nullptr}, {"pdf.ico", "Generate PDF File", nullptr}};
        previewer::PRINTPREVIEW(pages, &job.report, o);
    });
    Form& f = run.form();
    run.until([&] { return f.isVisible(); });
    EXPECT_FALSE(f.isMaximized());
    EXPECT_LE(f.width(), 1280);
    EXPECT_LE(f.height(), 760) << "room for the title bar and a panel on an 800-line screen";
    EXPECT_LE(f.minimumSizeHint().height(), 760);

    // Every button shows whole inside the window.
    const QList<QPushButton*> buttons = f.findChildren<QPushButton*>();
    EXPECT_GE(buttons.size(), 10);
    for (QPushButton* b : buttons) {
        const QRect r(b->mapTo(&f, QPoint(0, 0)), b->size());
        EXPECT_TRUE(f.rect().contains(r)) << b->text().toStdString();
        EXPECT_TRUE(b->isVisible()) << b->text().toStdString();
    }

    auto* area = f.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    auto* page = qobject_cast<QLabel*>(area->widget());
    ASSERT_NE(page, nullptr);
    const QSize full = page->pixmap().size();
    EXPECT_EQ(full, QSize(816, 1056)) << "Letter at 96 dots an inch";
    EXPECT_TRUE(area->verticalScrollBar()->isVisible()) << "the page is taller than its area";
    fs::create_directories(CRV_BINARY_DIR "/screenshots");
    EXPECT_TRUE(f.grab().save(CRV_BINARY_DIR "/screenshots/previewer.png"));

    auto button = [&](const char* text) {
        for (QPushButton* b : buttons)
            if (b->text() == text) return b;
        return static_cast<QPushButton*>(nullptr);
    };
    run.act([&] { QTest::mouseClick(button("Zoom &Out"), Qt::LeftButton); });
    EXPECT_EQ(page->pixmap().width(), 612) << "75%";
    EXPECT_NEAR(page->pixmap().height(), 792, 1);
    run.act([&] { QTest::mouseClick(button("Zoom &In"), Qt::LeftButton); });
    run.act([&] { QTest::mouseClick(button("Zoom &In"), Qt::LeftButton); });
    EXPECT_EQ(page->pixmap().width(), 1224) << "150%";
    EXPECT_NEAR(page->pixmap().height(), 1584, 1);

    ASSERT_NE(pageNumber(f), nullptr);
    EXPECT_EQ(pageNumber(f)->text(), "Page 1 of " + QString::number(pages.size()));
    QWidget* focus = button("&Close");
    run.act([&] { QTest::keyClick(focus, Qt::Key_PageDown); });
    EXPECT_EQ(pageNumber(f)->text(), "Page 2 of " + QString::number(pages.size()));
    run.act([&] { QTest::keyClick(focus, Qt::Key_Right); });
    EXPECT_EQ(pageNumber(f)->text(), "Page 3 of " + QString::number(pages.size()));
    run.act([&] { QTest::keyClick(focus, Qt::Key_PageUp); });
    EXPECT_EQ(pageNumber(f)->text(), "Page 2 of " + QString::number(pages.size()));

    run.act([&] { QTest::mouseClick(button("&Close"), Qt::LeftButton); });
    run.finish();
    EXPECT_EQ(run.error, "");
    report::deletePageFiles(pages);
    report::setReportTempFolder({});
}

// The e-mail button's send window: whole on the screen, the address to type focused.
TEST(PreviewWindow, TheSendWindowOpensWholeWithTheAddressToType)
{
    app();
    const fs::path pdf = fs::path(::testing::TempDir()) / "Missing Transaction Listing.pdf";
    std::ofstream(pdf) << "%PDF-1.4\n";
    std::string outcome;
    Driven run([&] { outcome = previewer::CPCSPDFEmailer(2, pdf.string(), "", "", "", "Please find the listing attached."); });
    Form& f = run.form();
    run.until([&] { return f.isVisible(); });
    EXPECT_EQ(run.layoutFaults(), "");
    EXPECT_LE(f.width(), 1280);
    EXPECT_LE(f.height(), 760);
    EXPECT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << "the address entry has the focus";
    EXPECT_TRUE(run.screenshot("send_report"));
    QPushButton* cancel = nullptr;
    for (QPushButton* b : f.findChildren<QPushButton*>())
        if (b->text() == "&Cancel")
            cancel = b;
    ASSERT_NE(cancel, nullptr);
    run.act([&] { QTest::mouseClick(cancel, Qt::LeftButton); });
    run.finish();
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(outcome, "The e-mail was cancelled.");
    fs::remove(pdf);
}

// The fitted views fit the page area of the window as it opens.
TEST(PreviewWindow, FittedViewsFitThePageArea)
{
    app();
    const fs::path folder = fs::path(::testing::TempDir()) / "preview-fitted";
    fs::create_directories(folder);
    report::setReportTempFolder(folder);
    report::testing::JobReport job;
    job.run(report::testing::jobRows(10));
    report::PageQueue pages = job.report.pages();
    for (int zoom : {previewer::ZoomPageWidth, previewer::ZoomWholePage}) {
        Driven run([&] {
            previewer::PreviewOptions o;
            o.zoomOptions = zoom;
            previewer::PRINTPREVIEW(pages, &job.report, o);
        });
        Form& f = run.form();
        run.until([&] { return f.isVisible(); });
        auto* area = f.findChild<QScrollArea*>();
        ASSERT_NE(area, nullptr);
        const QSize page = qobject_cast<QLabel*>(area->widget())->pixmap().size(), room = area->viewport()->size();
        EXPECT_LE(page.width(), room.width()) << zoom;
        if (zoom == previewer::ZoomPageWidth)
            EXPECT_GT(page.width(), room.width() * 2 / 3) << "the page uses the room";
        else {
            EXPECT_LE(page.height(), room.height());
            EXPECT_GT(page.height(), room.height() * 2 / 3);
        }
        f.close();
        run.finish();
    }
    report::deletePageFiles(pages);
    report::setReportTempFolder({});
}

} // namespace
