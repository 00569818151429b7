#pragma once
// What the screen tests do with a driven window: find its buttons, look at it as a person sees
// it (laid out without faults, within the smallest screen, pictured in the build's
// screenshots), press its buttons and close it.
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
