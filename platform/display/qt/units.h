#pragma once
// Dialog units on screen: a unit is a quarter of the font's average character width across
// and an eighth of its height down. The average is that of the letters, as a dialog font's
// base is measured: the font's own figure (its OS/2 average, over every glyph) runs a fifth
// narrower than letters and digits in common Linux fonts, and a field sized for its picture
// would then cut off its last digits.
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPoint>
#include <QRect>
#include <algorithm>

namespace crv::qt {

struct Units {
    double charWidth = 6, charHeight = 13; // pixels

    static Units of(const QFont& font)
    {
        QFontMetricsF m(font);
        double letters = m.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
        return {std::max(1.0, letters), double(std::max(1, QFontMetrics(font).height()))};
    }
    int x(int du) const { return int(du * charWidth / 4 + 0.5); }
    int y(int du) const { return int(du * charHeight / 8 + 0.5); }
    int toX(int px) const { return int(px * 4 / charWidth + 0.5); }
    int toY(int px) const { return int(px * 8 / charHeight + 0.5); }
    QRect rect(int dx, int dy, int dw, int dh) const { return QRect(x(dx), y(dy), x(dw), y(dh)); }
};

} // namespace crv::qt
