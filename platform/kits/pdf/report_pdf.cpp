#include "platform/kits/pdf/report_pdf.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <mutex>

#include "platform/kits/pdf/gui_app.h"
#include "platform/runtime/report/image_size.h"
#include "platform/runtime/report/page.h"
#include "platform/runtime/values/text.h"

namespace crv::pdf {
namespace {

using report::Page;
using report::PageOp;

std::mutex hookLock;
OpenDocumentHook openHook;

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

QFont qfont(const report::Font& f)
{
    QFont q(QString::fromStdString(pdfFontFamily(f.face)));
    q.setPointSizeF(f.size > 0 ? f.size : 10);
    q.setWeight(QFont::Weight(std::clamp(f.weight, 100, 900)));
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setStrikeOut(f.strikeout);
    return q;
}

void drawText(QPainter& p, const PageOp& op)
{
    const QFont font = qfont(op.font);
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

QPageLayout layoutOf(const Page& page)
{
    const bool landscape = page.orientation == report::Orientation::Landscape;
    // The paper is given upright; the orientation turns it.
    const double w = (landscape ? page.size.height : page.size.width) / 1000.0;
    const double h = (landscape ? page.size.width : page.size.height) / 1000.0;
    return QPageLayout(QPageSize(QSizeF(w, h), QPageSize::Inch, QString(), QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

} // namespace

void setOpenDocumentHook(OpenDocumentHook hook)
{
    std::lock_guard lock(hookLock);
    openHook = std::move(hook);
}

std::string pdfFontFamily(const std::string& face)
{
    const std::string f = crv::lower(face);
    if (f.find("courier") != std::string::npos || f.find("mono") != std::string::npos ||
        f.find("console") != std::string::npos)
        return "DejaVu Sans Mono";
    if (f.find("sans") == std::string::npos &&
        (f.find("times") != std::string::npos || f.find("serif") != std::string::npos ||
         f.find("roman") != std::string::npos || f.find("georgia") != std::string::npos))
        return "DejaVu Serif";
    if (f.find("narrow") != std::string::npos || f.find("condensed") != std::string::npos)
        return "DejaVu Sans Condensed";
    return "DejaVu Sans";
}

std::string writeReportPdf(const report::PageQueue& pages, const std::filesystem::path& file, const PdfInfo& info,
                           bool openAfterwards)
{
    if (pages.empty())
        return "There are no pages to write.";
    if (std::string why = ensureGuiApplication(); !why.empty())
        return why;
    std::vector<Page> loaded;
    loaded.reserve(pages.size());
    try {
        for (const std::string& name : pages)
            loaded.push_back(report::readPageFile(name));
    } catch (const std::exception& e) {
        return e.what();
    }

    std::filesystem::path part = file;
    part += ".part";
    {
        QPdfWriter writer(QString::fromStdString(part.string()));
        writer.setResolution(1000); // painter units are thousandths of an inch, as on the pages
        if (!info.title.empty())
            writer.setTitle(QString::fromStdString(info.title));
        if (!info.creator.empty())
            writer.setCreator(QString::fromStdString(info.creator));
        writer.setPageLayout(layoutOf(loaded.front()));
        QPainter painter;
        if (!painter.begin(&writer))
            return "Cannot write the PDF file " + file.string() + ".";
        painter.setRenderHint(QPainter::Antialiasing);
        for (size_t i = 0; i < loaded.size(); ++i) {
            if (i > 0) {
                writer.setPageLayout(layoutOf(loaded[i]));
                writer.newPage();
            }
            drawPage(painter, loaded[i]);
        }
        painter.end();
    }
    std::error_code ec;
    std::filesystem::rename(part, file, ec);
    if (ec) {
        std::filesystem::remove(part, ec);
        return "Cannot write the PDF file " + file.string() + ".";
    }
    if (openAfterwards) {
        std::lock_guard lock(hookLock);
        if (openHook)
            openHook(file);
    }
    return {};
}

} // namespace crv::pdf
