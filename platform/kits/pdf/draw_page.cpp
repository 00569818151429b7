#include "platform/kits/pdf/draw_page.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "platform/kits/pdf/report_pdf.h"
#include "platform/runtime/report/image_size.h"

namespace crv::pdf {
namespace {

using report::Page;
using report::PageOp;

QColor qcolour(report::Colour c) { return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff); }

// Lines of width 0 are the thinnest the device draws; on paper that is half a point.
QPen pen(const PageOp& op)
{
    if (op.colour == report::NoColour)
        return Qt::NoPen;
    QPen p(qcolour(op.colour));
    p.setWidthF(op.penWidth > 0 ? op.penWidth : 7);
    return p;
}

void drawText(QPainter& p, const PageOp& op)
{
    const QFont font = drawingFont(op.font, p.device());
    p.setFont(font);
    p.setPen(qcolour(op.font.colour));
    const QString text = QString::fromStdString(op.text);
    if (op.w <= 0) {
        p.drawText(QPointF(op.x, op.y + QFontMetricsF(font, p.device()).ascent()), text);
        return;
    }
    const int h = std::max(op.h, int(QFontMetricsF(font, p.device()).height()));
    int flags = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
    flags |= op.align == report::Align::Right ? Qt::AlignRight : op.align == report::Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
    p.drawText(QRectF(op.x, op.y, op.w, h), flags, text);
}

// A device of 1000 dots an inch, for measuring as the PDF writer draws.
const QPaintDevice& thousandthsDevice()
{
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(39370);
        i.setDotsPerMeterY(39370);
        return i;
    }();
    return image;
}

} // namespace

// The painter counts thousandths of an inch; the device turns points into its own dots.
// Kerning and hinting are off so that a text takes the width the report engine measured.
QFont drawingFont(const report::Font& f, const QPaintDevice* device)
{
    QFont q(QString::fromStdString(pdfFontFamily(f.face)));
    q.setKerning(false);
    q.setHintingPreference(QFont::PreferNoHinting);
    const int dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 1000;
    q.setPointSizeF((f.size > 0 ? f.size : 10) * 1000.0 / dpi);
    q.setWeight(QFont::Weight(std::clamp(f.weight, 100, 900)));
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setStrikeOut(f.strikeout);
    return q;
}

QRectF textExtent(const PageOp& op)
{
    const QString text = QString::fromStdString(op.text);
    const qsizetype first = [&] {
        qsizetype i = 0;
        while (i < text.size() && text[i] == ' ') ++i;
        return i;
    }();
    qsizetype end = text.size();
    while (end > first && text[end - 1] == ' ') --end;
    if (end == first)
        return {};
    const QFontMetricsF m(drawingFont(op.font, &thousandthsDevice()), &thousandthsDevice());
    const double all = m.horizontalAdvance(text);
    double left = op.x;
    if (op.w > 0 && op.align == report::Align::Right)
        left = op.x + op.w - all;
    else if (op.w > 0 && op.align == report::Align::Center)
        left = op.x + (op.w - all) / 2;
    left += m.horizontalAdvance(text.left(first));
    return QRectF(left, op.y, m.horizontalAdvance(text.mid(first, end - first)), m.ascent() + m.descent());
}

namespace {

void drawImage(QPainter& p, const PageOp& op)
{
    QImage image(QString::fromStdString(op.text));
    if (image.isNull())
        return; // a missing logo leaves its place empty
    double w = op.w, h = op.h;
    if (w <= 0 || h <= 0) {
        // Its own size, counted as the report engine counts it.
        w = image.width() * 1000.0 / report::ImagePixelsPerInch;
        h = image.height() * 1000.0 / report::ImagePixelsPerInch;
    }
    p.drawImage(QRectF(op.x, op.y, w, h), image);
}

} // namespace

void drawPage(QPainter& p, const Page& page)
{
    for (const PageOp& op : page.ops) {
        switch (op.kind) {
        case PageOp::Text:
        case PageOp::PageOfPages:
            drawText(p, op);
            break;
        case PageOp::Line:
            p.setPen(pen(op));
            p.drawLine(QPointF(op.x, op.y), QPointF(op.x + op.w, op.y + op.h));
            break;
        case PageOp::Box:
        case PageOp::Ellipse:
            p.setPen(pen(op));
            p.setBrush(op.fill == report::NoColour ? QBrush(Qt::NoBrush) : QBrush(qcolour(op.fill)));
            if (op.kind == PageOp::Ellipse)
                p.drawEllipse(QRectF(op.x, op.y, op.w, op.h));
            else if (op.rounded)
                p.drawRoundedRect(QRectF(op.x, op.y, op.w, op.h), 50, 50);
            else
                p.drawRect(QRectF(op.x, op.y, op.w, op.h));
            p.setBrush(Qt::NoBrush);
            break;
        case PageOp::Image:
            drawImage(p, op);
            break;
        case PageOp::Graph:
            break; // drawn by the graph kit into its own page operations
        }
    }
}

QPageLayout pageLayout(const report::Page& page, QPageSize::SizeMatchPolicy match)
{
    const bool landscape = page.orientation == report::Orientation::Landscape;
    const double w = (landscape ? page.size.height : page.size.width) / 1000.0;
    const double h = (landscape ? page.size.width : page.size.height) / 1000.0;
    return QPageLayout(QPageSize(QSizeF(w, h), QPageSize::Inch, QString(), match),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

} // namespace crv::pdf
