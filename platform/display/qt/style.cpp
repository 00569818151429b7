#include "platform/display/qt/style.h"

#include "platform/runtime/report/font.h"

namespace crv::qt {

QColor colour(int32_t c)
{
    if (c < 0) return QColor();
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

int32_t runtimeColour(const QColor& c)
{
    if (!c.isValid()) return -1;
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

QFont font(const Font& f, const QFont& base)
{
    QFont q = base;
    if (!f.name.empty()) {
        // A fixed-pitch face the desktop may lack (Courier New, Lucida Console) takes the bundled
        // one, so record layouts keep their columns on screen as they do on paper.
        const std::string family = report::drawingFamily(f.name);
        q.setFamily(QString::fromStdString(family == "Liberation Mono" ? family : f.name));
    }
    if (f.size > 0) q.setPointSize(f.size);
    int weight = f.style & 0xFFF;
    if (weight > 0) q.setWeight(weight >= 600 ? QFont::Bold : QFont::Normal);
    if (f.style & 0x1000) q.setItalic(true);
    if (f.style & 0x2000) q.setUnderline(true);
    return q;
}

Font runtimeFont(const QFont& q)
{
    Font f;
    f.name = q.family().toStdString();
    f.size = q.pointSize();
    f.style = (q.bold() ? 700 : 400) | (q.italic() ? 0x1000 : 0) | (q.underline() ? 0x2000 : 0);
    return f;
}

} // namespace crv::qt
