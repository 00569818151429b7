#include "platform/kits/previewer/page_image.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "platform/kits/pdf/gui_app.h"
#include "platform/kits/pdf/report_pdf.h"
#include "platform/runtime/report/page.h"

namespace crv::previewer {
namespace {

using report::PageOp;

QColor qcolour(report::Colour c) { return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff); }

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
    QFont font(QString::fromStdString(pdf::pdfFontFamily(op.font.face)));
    // Points are 1/72 inch; the painter counts thousandths of an inch.
    font.setPixelSize(std::max(1, (op.font.size > 0 ? op.font.size : 10) * 1000 / 72));
    font.setWeight(QFont::Weight(std::clamp(op.font.weight, 100, 900)));
    font.setItalic(op.font.italic);
    font.setUnderline(op.font.underline);
    font.setStrikeOut(op.font.strikeout);
    p.setFont(font);
    p.setPen(qcolour(op.font.colour));
    const QString text = QString::fromStdString(op.text);
    const QFontMetricsF metrics(font);
    if (op.w <= 0) {
        p.drawText(QPointF(op.x, op.y + metrics.ascent()), text);
        return;
    }
    int flags = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
    flags |= op.align == report::Align::Right ? Qt::AlignRight : op.align == report::Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
    p.drawText(QRectF(op.x, op.y, op.w, std::max<double>(op.h, metrics.height())), flags, text);
}

void drawOp(QPainter& p, const PageOp& op)
{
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
        else
            p.drawRect(QRectF(op.x, op.y, op.w, op.h));
        p.setBrush(Qt::NoBrush);
        break;
    case PageOp::Image: {
        const QImage image(QString::fromStdString(op.text));
        if (!image.isNull() && op.w > 0 && op.h > 0)
            p.drawImage(QRectF(op.x, op.y, op.w, op.h), image);
        break;
    }
    case PageOp::Graph:
        break;
    }
}

} // namespace

std::string renderPageImage(const std::filesystem::path& pageFile, const std::filesystem::path& png, int dotsPerInch)
{
    if (std::string why = pdf::ensureGuiApplication(); !why.empty())
        return why;
    report::Page page;
    try {
        page = report::readPageFile(pageFile);
    } catch (const std::exception& e) {
        return e.what();
    }
    const double scale = std::clamp(dotsPerInch, 10, 600) / 1000.0;
    QImage image(std::max(1, int(page.size.width * scale)), std::max(1, int(page.size.height * scale)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(scale, scale);
        for (const PageOp& op : page.ops)
            drawOp(painter, op);
    }
    if (!image.save(QString::fromStdString(png.string()), "PNG"))
        return "Cannot write the page picture " + png.string() + ".";
    return {};
}

} // namespace crv::previewer
