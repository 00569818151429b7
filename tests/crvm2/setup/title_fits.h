#pragma once
// Whether the top window's title bar shows its whole title, which names the company: the title
// in a bold face beside the window's icon and buttons.
#include <QFont>
#include <QFontMetrics>

#include "tests/platform/display/qt/screens.h"

namespace setuptest {

inline bool titleFits(crvtest::Driven& d)
{
    bool fits = false;
    d.act([&] {
        QFont f = d.form().font();
        f.setBold(true);
        fits = QFontMetrics(f).horizontalAdvance(QString::fromStdString(d.form().window()->title)) + 110 <= d.form().width();
    });
    return fits;
}

} // namespace setuptest
