#pragma once
// Dialog units on screen: a unit is a quarter of the font's average character width across
// and an eighth of its height down.
#include <QFont>
#include <QFontMetrics>
#include <QPoint>
#include <QRect>

namespace crv::qt {

struct Units {
    double charWidth = 6, charHeight = 13; // pixels

    static Units of(const QFont& font)
    {
        QFontMetrics m(font);
        return {double(std::max(1, m.averageCharWidth())), double(std::max(1, m.height()))};
    }
    int x(int du) const { return int(du * charWidth / 4 + 0.5); }
    int y(int du) const { return int(du * charHeight / 8 + 0.5); }
    int toX(int px) const { return int(px * 4 / charWidth + 0.5); }
    int toY(int px) const { return int(px * 8 / charHeight + 0.5); }
    QRect rect(int dx, int dy, int dw, int dh) const { return QRect(x(dx), y(dy), x(dw), y(dh)); }
};

} // namespace crv::qt
