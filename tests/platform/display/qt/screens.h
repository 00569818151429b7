#pragma once
// What the screen tests do with a driven window: find its buttons, look at it as a person sees
// it (laid out without faults, within the smallest screen, pictured in the build's
// screenshots), press its buttons and close it.
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <string>

#include "tests/platform/display/qt/driven.h"

namespace crvtest {

// The top window's button showing or labelled text; 0 when it has none.
inline int buttonOf(Driven& d, const std::string& text)
{
    for (const crv::Control& c : d.form().window()->controls())
        if (c.type == crv::CtlType::Button && (c.text == text || c.label == text))
            return c.feq;
    return 0;
}

// The top window's control (groups aside) showing or labelled text; 0 when it has none.
inline int controlOf(Driven& d, const std::string& text)
{
    for (const crv::Control& c : d.form().window()->controls())
        if (c.type != crv::CtlType::Group && (c.label == text || c.text == text))
            return c.feq;
    return 0;
}

// The top window as a person sees it, pictured as build/screenshots/NAME.png.
inline void look(Driven& d, const std::string& name)
{
    EXPECT_EQ(d.layoutFaults(), "") << name;
    EXPECT_TRUE(d.screenshot(name));
    const QRect r = d.form().outerFrame();
    EXPECT_LE(r.width(), 1280) << name;
    EXPECT_LE(r.height(), 800) << name;
}

// What of the top window a person cannot see without scrolling: the window's content in a
// scroll area that scrolls, and each control cut by what holds it. "" when all is in view.
inline std::string outOfView(Driven& d)
{
    Form& f = d.form();
    std::string out;
    for (QScrollArea* a : f.findChildren<QScrollArea*>()) {
        bool own = false; // an image's own scrolling
        for (const crv::Control& c : f.window()->controls())
            own = own || f.widgetOf(c.feq) == a->widget();
        if (!own && (a->verticalScrollBar()->maximum() > 0 || a->horizontalScrollBar()->maximum() > 0))
            out += "the window scrolls\n";
    }
    for (const crv::Control& c : f.window()->controls()) {
        const QWidget* wd = f.widgetOf(c.feq);
        if (!wd || c.type == crv::CtlType::Tab || !wd->isVisibleTo(&f) || wd->width() <= 0 || wd->height() <= 0)
            continue;
        const QRect whole(wd->mapTo(&f, QPoint(0, 0)), wd->size());
        QRect seen = whole & f.rect();
        for (const QWidget* p = wd->parentWidget(); p && p != &f; p = p->parentWidget())
            seen &= QRect(p->mapTo(&f, QPoint(0, 0)), p->size());
        if (seen != whole)
            out += "control " + std::to_string(c.feq) + " " + (c.use.name.empty() ? c.text : c.use.name) + " is not all in view\n";
    }
    return out;
}

// Clicks the top window's button and waits for the window titled title to be on top.
inline void press(Driven& d, const std::string& button, const std::string& title)
{
    const int feq = buttonOf(d, button);
    ASSERT_NE(feq, 0) << button << " in " << d.form().window()->title;
    d.act([&] { QTest::mouseClick(d.form().widgetOf(feq), Qt::LeftButton); });
    ASSERT_TRUE(d.until([&] { return d.display.top() && d.form().window() && d.form().window()->title == title; }))
        << title << " did not come up";
    QTest::qWait(50);
}

// Clicks the button that ends the procedure, which must end without an error.
inline void close(Driven& d, const std::string& button)
{
    const int feq = buttonOf(d, button);
    ASSERT_NE(feq, 0) << button << " in " << d.form().window()->title;
    d.act([&] { QTest::mouseClick(d.form().widgetOf(feq), Qt::LeftButton); });
    d.finish();
    EXPECT_EQ(d.error, "");
}

} // namespace crvtest
