// The form designer under the Qt display, handled with the real mouse: an item pressed on the
// page picture, dragged and dropped moves by what the mouse moved.
#ifdef CRV_WITH_QT_DISPLAY
#include <map>

#include <QLabel>
#include <QScrollArea>
#include <QTest>

#include "crvm2/reportforms/form_print.h"
#include "harness.h"
#include "platform/kits/formdesigner/design_canvas.h"
#include "platform/kits/formdesigner/designer.h"
#include "tests/platform/display/qt/driven.h"

namespace {

using namespace formstest;
namespace cf = crv::forms;

class DesignerScreen : public DemoCompany {
protected:
    // The designer's page picture as Qt shows it and its buttons by their texts.
    struct Shown {
        QLabel* label = nullptr;
        QPoint offset; // where the picture starts in the label (a smaller picture is centred)
        std::map<std::string, int> buttons;
    };
    static Shown shown(crvtest::Driven& d)
    {
        Shown s;
        int pageFeq = 0;
        for (const crv::Control& c : d.form().window()->controls()) {
            if (c.label == "?Page")
                pageFeq = c.feq;
            if (c.type == crv::CtlType::Button)
                s.buttons[c.text] = c.feq;
        }
        auto* area = qobject_cast<QScrollArea*>(d.form().widgetOf(pageFeq));
        EXPECT_NE(area, nullptr) << "the page scrolls at its own size";
        s.label = area ? qobject_cast<QLabel*>(area->widget()) : nullptr;
        if (s.label) {
            const QPixmap pm = s.label->pixmap();
            s.offset = QPoint(std::max(0, (s.label->width() - pm.width()) / 2), std::max(0, (s.label->height() - pm.height()) / 2));
        }
        return s;
    }
    // Presses the label at from, moves the mouse to to and lets go there.
    static void drag(crvtest::Driven& d, QLabel* label, QPoint from, QPoint to)
    {
        d.act([&] { QTest::mousePress(label, Qt::LeftButton, {}, from); });
        d.act([&] {
            QMouseEvent move(QEvent::MouseMove, to, label->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(label, &move);
        });
        d.act([&] { QTest::mouseRelease(label, Qt::LeftButton, {}, to); });
    }
    // Save, then Close, and the designer's run ended without a fault.
    static void saveAndClose(crvtest::Driven& d, const Shown& page)
    {
        for (const char* button : {"&Save", "&Close"})
            d.act([&] { QTest::mouseClick(d.form().widgetOf(page.buttons.at(button)), Qt::LeftButton); });
        d.finish();
        EXPECT_EQ(d.error, "");
    }
};

TEST_F(DesignerScreen, TheMouseDragsAnItemOnThePagePicture)
{
    cf::FormLayout before;
    ASSERT_EQ(cf::readFormFile(data() / "VendorList.rpt", before), "");
    const fs::path folder = data();
    crvtest::Driven d([folder] { cf::designForm(folder, "VendorList.rpt", {}, {}); });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    const Shown page = shown(d);
    QLabel* label = page.label;
    ASSERT_NE(label, nullptr);
    // The title's left part, where the label shows it.
    const cf::Rect r = cf::Canvas(before).rectOf(before.items[0]);
    const QPoint from = page.offset + QPoint(cf::toPixels(r.x + 100, 100), cf::toPixels(r.y + r.h / 2, 100));
    const QPoint to = from + QPoint(96, 0); // an inch to the right
    drag(d, label, from, to);
    saveAndClose(d, page);
    cf::FormLayout after;
    ASSERT_EQ(cf::readFormFile(data() / "VendorList.rpt", after), "");
    EXPECT_EQ(after.items[0].x, before.items[0].x + 1000);
}

// Under Qt at its real size: a click without movement changes nothing, Ctrl+Z with the page
// focused takes back a drag, and the window with its Save As fits the screen.
TEST_F(DesignerScreen, AClickChangesNothingAndCtrlZOnThePageUndoes)
{
    cf::FormLayout before;
    ASSERT_EQ(cf::readFormFile(data() / "VendorList.rpt", before), "");
    before.items[0].x = 510; // off the grid, as an older form may hold it
    ASSERT_EQ(cf::writeFormFile(data() / "VendorList.rpt", before), "");
    const fs::path folder = data();
    crvtest::Driven d([folder] { cf::designForm(folder, "VendorList.rpt", {}, {}); });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    EXPECT_EQ(d.layoutFaults(), "");
    EXPECT_TRUE(d.screenshot("form_designer"));
    const Shown page = shown(d);
    QLabel* label = page.label;
    ASSERT_NE(label, nullptr);
    const int undo = page.buttons.at("&Undo");
    const cf::Rect r = cf::Canvas(before).rectOf(before.items[0]);
    const QPoint from = page.offset + QPoint(cf::toPixels(r.x + 100, 100), cf::toPixels(r.y + r.h / 2, 100));
    d.act([&] { QTest::mouseClick(label, Qt::LeftButton, {}, from); });
    bool undoOff = false;
    d.act([&] { undoOff = !d.form().widgetOf(undo)->isEnabled(); });
    EXPECT_TRUE(undoOff) << "a click makes no step to undo";
    const QPoint to = from + QPoint(96, 0);
    drag(d, label, from, to);
    d.act([&] { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : label, Qt::Key_Z, Qt::ControlModifier); });
    saveAndClose(d, page);
    cf::FormLayout after;
    ASSERT_EQ(cf::readFormFile(data() / "VendorList.rpt", after), "");
    EXPECT_EQ(after.items[0].x, 510) << "the drag was taken back and the click moved nothing";
}

// The windows the designer and the form print ask their questions in, as a person first sees them.
TEST_F(DesignerScreen, TheFormSettingsAndWhichRecordsWindowsFitTheScreen)
{
    cf::FormLayout l;
    ASSERT_EQ(cf::readFormFile(data() / "ARStatement.rpt", l), "");
    struct Shot {
        std::function<void()> proc;
        const char* title;
        const char* name;
    } shots[] = {
        {[l]() mutable { cf::editFormSettings(l); }, "Form Settings", "form_settings"},
        {[l] {
             crvm2::reportforms::RecordChoice choice;
             crvm2::reportforms::askRecords(l, choice);
         },
         "Which Records to Print", "form_which_records"},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        crvtest::Driven d(shot.proc);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        EXPECT_EQ(d.form().window()->title, shot.title);
        EXPECT_EQ(d.layoutFaults(), "");
        EXPECT_TRUE(d.screenshot(shot.name));
        int cancel = 0;
        for (const crv::Control& c : d.form().window()->controls())
            if (c.type == crv::CtlType::Button && c.text == "Cancel")
                cancel = c.feq;
        d.act([&] { QTest::mouseClick(d.form().widgetOf(cancel), Qt::LeftButton); });
        d.finish();
        EXPECT_EQ(d.error, "");
    }
}

} // namespace
#endif
