// Graphs on Qt Charts, laid out in an offscreen scene: the same layout serves drawing and
// hit-testing, so a click on the shown image names the point drawn there.
#include "platform/kits/graph/draw.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/kits/qtapp/application.h"
#include "platform/kits/qtapp/on_qt_thread.h"
#include "platform/runtime/files/safe_write.h"
#include "platform/runtime/report/font.h"
#include "platform/runtime/values/picture.h"

namespace crv::graph {
namespace {

// A value through its picture, without the blanks that pad it to the picture's width.
std::string pictured(double v, std::string_view picture)
{
    if (!picture.empty() && picture[0] == '@')
        picture.remove_prefix(1);
    std::string s = crv::format(crv::Value(v), picture);
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// The graph's face in the free font that stands for it, as the report pages draw it.
QFont font(const Graph& g, int points, double dpi, bool bold = false)
{
    QFont f(QString::fromStdString(crv::report::drawingFamily(g.fontFamily.empty() ? "Arial" : g.fontFamily)));
    f.setPixelSize(std::max(1, int(std::lround(points * dpi / 72.0))));
    f.setBold(bold);
    return f;
}

// A category's name broken at blanks into lines no wider than the room under its bar, so that
// a long name shows whole on two or three lines rather than cut short.
QString wrapped(const QString& name, const QFont& font, double room, bool& fits)
{
    const QFontMetricsF m(font);
    for (const QString& word : name.split(' ', Qt::SkipEmptyParts))
        fits = fits && m.horizontalAdvance(word) <= room;
    QStringList lines;
    QString line;
    for (const QString& word : name.split(' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + ' ' + word;
        if (!line.isEmpty() && m.horizontalAdvance(longer) > room) {
            lines << line.toHtmlEscaped();
            line = word;
        } else
            line = longer;
    }
    lines << line.toHtmlEscaped();
    return lines.size() == 1 ? lines[0] : "<center>" + lines.join("<br>") + "</center>";
}

// Lays the category names out again for the room each category got, once the chart knows it;
// false when a word is wider than that room.
bool wrapCategories(const Graph& g, QChart& c, double dpi)
{
    bool fits = true;
    if (g.sets.empty() || g.sets[0].points.empty())
        return fits;
    const std::vector<Point>& first = g.sets[0].points;
    const QFont f = font(g, g.textPoints, dpi);
    const double room = c.plotArea().width() / double(first.size()) - 4 * dpi / 96;
    for (QAbstractAxis* a : c.axes(Qt::Horizontal)) {
        a->setTruncateLabels(false);
        if (auto* bars = qobject_cast<QBarCategoryAxis*>(a)) {
            QStringList names;
            for (const Point& p : first)
                names << wrapped(QString::fromStdString(p.name), f, room, fits);
            bars->setCategories(names);
        } else if (auto* cats = qobject_cast<QCategoryAxis*>(a)) {
            for (size_t i = 0; i < first.size() && i < size_t(cats->count()); ++i) {
                const QString old = cats->categoriesLabels()[int(i)];
                cats->replaceLabel(old, wrapped(QString::fromStdString(first[i].name), f, room, fits) +
                                            QString(int(i), QChar(0x200B)));
            }
        }
    }
    return fits;
}

QColor colour(int32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// The kit's own colour of the k-th series that names none, so that no two sets look alike.
int32_t ownColour(size_t k)
{
    static const int32_t palette[] = {0x209FDF, 0xE0592B, 0x4C9A2A, 0x8E44AD, 0xF1A81E, 0x34495E};
    return palette[k % (sizeof palette / sizeof palette[0])];
}

// Round steps for the value axis: 1, 2 or 5 times a power of ten.
double niceStep(double span)
{
    if (span <= 0)
        return 1;
    const double raw = span / 5, mag = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * mag)
            return m * mag;
    return 10 * mag;
}

struct LegendEntry {
    QColor colour;
    QString text;
    QRectF marker, label;
};

struct Layout {
    QGraphicsScene scene;
    QChart* chart = nullptr; // owned by the scene
    QAbstractBarSeries* bars = nullptr;
    std::vector<QLineSeries*> lines;
    QPieSeries* pie = nullptr;
    std::vector<LegendEntry> legend; // drawn over the chart, in the room its margins leave
    QRectF title;                    // the title's line, across the whole picture
    bool namesFit = true;            // every word of the category names fits under its bar
};

void valueAxis(const Graph& g, Layout& l, double dpi, QAbstractSeries* s)
{
    double lo = 0, hi = 0;
    for (const Set& set : g.sets)
        for (const Point& p : set.points) {
            lo = std::min(lo, p.value);
            hi = std::max(hi, p.value);
        }
    const double step = niceStep(hi - lo);
    const double top = hi;
    lo = std::floor(lo / step) * step;
    hi = std::ceil(hi / step) * step;
    if (g.dataLabels && hi - top < step / 2)
        hi += step; // room above the tallest point for its label
    if (hi <= lo)
        hi = lo + step;
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setRange(lo, hi);
    axis->setStartValue(lo);
    for (double v = lo; v <= hi + step / 2; v += step)
        axis->append(QString::fromStdString(pictured(v, g.yAxisPicture)) + QString(int((v - lo) / step), QChar(0x200B)),
                     v);
    axis->setLabelsVisible(g.showYLabels);
    axis->setLabelsFont(font(g, g.textPoints, dpi));
    if (!g.yAxisName.empty()) {
        axis->setTitleText(QString::fromStdString(g.yAxisName));
        axis->setTitleFont(font(g, g.textPoints, dpi));
    }
    l.chart->addAxis(axis, Qt::AlignLeft);
    s->attachAxis(axis);
}

std::string pieLabel(const Graph& g, const Point& p, double total)
{
    std::string s;
    if (g.legendText)
        s = p.name;
    if (g.legendValue)
        s += (s.empty() ? "" : " ") + pictured(p.value, "n-14.2");
    if (g.legendPercent && total != 0)
        s += (s.empty() ? "" : " ") + pictured(100 * p.value / total, "n-6.1") + "%";
    return s;
}

// The legend's entries in the series' colours, placed beside or below the plot: in rows that
// wrap at the chart's width along the top or bottom, in a column at the left or right. The
// chart's margins keep their room free, so every entry shows whole.
void placeLegend(const Graph& g, Layout& l, int w, int h, double dpi)
{
    QChart& c = *l.chart;
    const double margin = 6 * dpi / 96;
    const int edge = int(margin);
    QMargins margins(edge, edge, edge, edge);
    // The title centred over the whole picture, whatever room the legend takes beside the plot.
    if (!g.title.empty()) {
        const double line = QFontMetricsF(font(g, g.titlePoints, dpi, true)).height();
        l.title = QRectF(margin, margin, w - 2 * margin, line);
        margins.setTop(edge + int(std::ceil(line + margin / 2)));
    }
    c.setMargins(margins);
    if (g.legend == LegendPosition::None)
        return;
    if (l.pie) {
        for (QPieSlice* s : l.pie->slices())
            l.legend.push_back({s->brush().color(), s->label(), {}, {}});
    } else if (l.bars) {
        for (QBarSet* s : l.bars->barSets())
            if (!s->label().isEmpty())
                l.legend.push_back({s->color(), s->label(), {}, {}});
    } else {
        for (QLineSeries* s : l.lines)
            if (!s->name().isEmpty())
                l.legend.push_back({s->pen().color(), s->name(), {}, {}});
    }
    if (l.legend.empty())
        return; // sets without descriptions would show bare markers
    const QFontMetricsF m(font(g, g.textPoints, dpi));
    const double line = m.height(), box = line * 0.7, gap = m.averageCharWidth(), space = 2 * gap;
    const bool across = g.legend == LegendPosition::Top || g.legend == LegendPosition::Bottom;
    // A text wider than its room is cut with an ellipsis: room for half the chart in a column.
    const double room = across ? w - 2 * margin - box - gap : w * 0.45 - box - gap;
    double widest = 0;
    for (LegendEntry& e : l.legend) {
        e.text = m.elidedText(e.text, Qt::ElideRight, room);
        e.label.setSize(QSizeF(m.horizontalAdvance(e.text), line));
        widest = std::max(widest, box + gap + e.label.width());
    }
    auto put = [&](LegendEntry& e, double x, double y) {
        e.marker = QRectF(x, y + (line - box) / 2, box, box);
        e.label.moveTopLeft(QPointF(x + box + gap, y));
    };
    if (across) {
        // Rows, each centred.
        std::vector<std::vector<LegendEntry*>> rows(1);
        double x = 0;
        for (LegendEntry& e : l.legend) {
            const double width = box + gap + e.label.width();
            if (!rows.back().empty() && x + width > w - 2 * margin) {
                rows.emplace_back();
                x = 0;
            }
            rows.back().push_back(&e);
            x += width + space;
        }
        const double height = double(rows.size()) * line;
        double y = g.legend == LegendPosition::Bottom ? h - margin - height : margins.top();
        for (auto& row : rows) {
            double width = -space;
            for (LegendEntry* e : row)
                width += box + gap + e->label.width() + space;
            double rx = (w - width) / 2;
            for (LegendEntry* e : row) {
                put(*e, rx, y);
                rx += box + gap + e->label.width() + space;
            }
            y += line;
        }
        const int room = int(std::ceil(height + margin / 2));
        if (g.legend == LegendPosition::Bottom)
            margins.setBottom(edge + room);
        else
            margins.setTop(margins.top() + room);
    } else {
        const double height = double(l.legend.size()) * line;
        const double x = g.legend == LegendPosition::Right ? w - margin - widest : margin;
        double y = (h - height) / 2;
        for (LegendEntry& e : l.legend) {
            put(e, x, y);
            y += line;
        }
        const int room = int(std::ceil(widest + margin));
        if (g.legend == LegendPosition::Right)
            margins.setRight(edge + room);
        else
            margins.setLeft(edge + room);
    }
    c.setMargins(margins);
}

// The title and the legend, which the graph draws itself.
void drawTitleAndLegend(const Graph& g, const Layout& l, QPainter& p, double dpi)
{
    if (!l.title.isEmpty()) {
        p.setFont(font(g, g.titlePoints, dpi, true));
        p.setPen(QColor(0x40, 0x40, 0x40));
        p.drawText(l.title, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                   QFontMetricsF(p.font()).elidedText(QString::fromStdString(g.title), Qt::ElideRight, l.title.width()));
    }
    p.setFont(font(g, g.textPoints, dpi));
    for (const LegendEntry& e : l.legend) {
        p.fillRect(e.marker, e.colour);
        p.setPen(QPen(e.colour.darker(150), 0));
        p.drawRect(e.marker);
        p.setPen(QColor(0x40, 0x40, 0x40));
        p.drawText(e.label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, e.text);
    }
}

std::unique_ptr<Layout> layOut(const Graph& g, int w, int h, double dpi)
{
    auto l = std::make_unique<Layout>();
    l->chart = new QChart;
    QChart* c = l->chart;
    c->setAnimationOptions(QChart::NoAnimation);
    c->setBackgroundBrush(colour(g.background));
    c->setBackgroundRoundness(0);
    c->layout()->setContentsMargins(0, 0, 0, 0); // the background fills the picture, no white frame
    if (g.border >= 0)
        c->setBackgroundPen(QPen(colour(g.border)));
    // Qt's own legend cuts long entries short and its title moves off centre beside a legend:
    // the graph draws both itself, in room its margins keep (placeLegend).
    c->legend()->hide();
    const std::vector<Point> none;
    const std::vector<Point>& first = g.sets.empty() ? none : g.sets[0].points;
    if (g.kind == Kind::Pie) {
        auto* pie = new QPieSeries;
        double total = 0;
        for (const Point& p : first)
            total += p.value;
        for (const Point& p : first)
            if (QPieSlice* slice = pie->append(QString::fromStdString(pieLabel(g, p, total)), std::max(0.0, p.value));
                p.color >= 0)
                slice->setColor(colour(p.color));
        c->addSeries(pie);
        l->pie = pie;
    } else if (g.kind == Kind::Bar) {
        auto* bars = new QBarSeries;
        for (const Set& s : g.sets) {
            auto* set = new QBarSet(QString::fromStdString(s.description));
            for (const Point& p : s.points)
                *set << p.value;
            if (s.color >= 0)
                set->setColor(colour(s.color)); // otherwise the chart's theme gives each set its own
            bars->append(set);
        }
        c->addSeries(bars);
        auto* x = new QBarCategoryAxis;
        for (const Point& p : first)
            x->append(QString::fromStdString(p.name));
        x->setLabelsFont(font(g, g.textPoints, dpi));
        if (!g.xAxisName.empty())
            x->setTitleText(QString::fromStdString(g.xAxisName));
        x->setTitleFont(font(g, g.textPoints, dpi));
        c->addAxis(x, Qt::AlignBottom);
        bars->attachAxis(x);
        valueAxis(g, *l, dpi, bars);
        l->bars = bars;
    } else {
        auto* x = new QCategoryAxis;
        x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        x->setRange(-0.5, std::max<double>(0.5, double(first.size()) - 0.5));
        for (size_t i = 0; i < first.size(); ++i)
            x->append(QString::fromStdString(first[i].name) + QString(int(i), QChar(0x200B)), double(i));
        x->setLabelsFont(font(g, g.textPoints, dpi));
        if (!g.xAxisName.empty())
            x->setTitleText(QString::fromStdString(g.xAxisName));
        x->setTitleFont(font(g, g.textPoints, dpi));
        c->addAxis(x, Qt::AlignBottom);
        for (const Set& s : g.sets) {
            auto* line = new QLineSeries;
            line->setName(QString::fromStdString(s.description));
            for (size_t i = 0; i < s.points.size(); ++i)
                line->append(double(i), s.points[i].value);
            line->setPointsVisible(true);
            // A pen of its own would be black: each line takes its colour, named or the kit's.
            QPen pen = line->pen();
            pen.setWidthF(std::max(1.0, 1.5 * dpi / 96));
            pen.setColor(colour(s.color >= 0 ? s.color : ownColour(size_t(&s - g.sets.data()))));
            line->setPen(pen);
            c->addSeries(line);
            line->attachAxis(x);
            l->lines.push_back(line);
        }
        if (!l->lines.empty()) {
            valueAxis(g, *l, dpi, l->lines[0]);
            for (size_t i = 1; i < l->lines.size(); ++i)
                l->lines[i]->attachAxis(l->chart->axes(Qt::Vertical).first());
        }
    }
    placeLegend(g, *l, w, h, dpi);
    l->scene.addItem(c);
    c->setGeometry(QRectF(0, 0, w, h));
    l->scene.setSceneRect(0, 0, w, h);
    c->layout()->activate();
    if (g.kind != Kind::Pie) {
        l->namesFit = wrapCategories(g, *c, dpi);
        c->layout()->invalidate();
        c->layout()->activate();
    }
    return l;
}

// Points of a colour of their own, drawn over the set's: a bar filled anew, a line's point marked
// with a dot. Pie slices take theirs when laid out.
void drawPointColours(const Graph& g, Layout& l, QPainter& p, double dpi)
{
    if (g.kind == Kind::Pie)
        return;
    const size_t n = g.sets.size();
    for (size_t s = 0; s < n; ++s) {
        QAbstractSeries* series = l.bars ? static_cast<QAbstractSeries*>(l.bars) : (s < l.lines.size() ? l.lines[s] : nullptr);
        if (!series)
            continue;
        for (size_t i = 0; i < g.sets[s].points.size(); ++i) {
            const Point& pt = g.sets[s].points[i];
            if (pt.color < 0)
                continue;
            const QColor c = colour(pt.color);
            if (l.bars) {
                const double w = l.bars->barWidth() / double(n);
                const double left = double(i) - l.bars->barWidth() / 2 + double(s) * w;
                const QRectF bar = QRectF(l.chart->mapToPosition(QPointF(left, 0), series),
                                          l.chart->mapToPosition(QPointF(left + w, pt.value), series))
                                       .normalized()
                                       .intersected(l.chart->plotArea());
                p.fillRect(bar, c);
            } else {
                const QPointF at = l.chart->mapToPosition(QPointF(double(i), pt.value), series);
                const double r = 3.5 * dpi / 96;
                p.setPen(Qt::NoPen);
                p.setBrush(c);
                p.drawEllipse(at, r, r);
                p.setBrush(Qt::NoBrush);
            }
        }
    }
}

void drawDataLabels(const Graph& g, Layout& l, QPainter& p, double dpi)
{
    if (!g.dataLabels || g.kind == Kind::Pie)
        return;
    p.setFont(font(g, g.textPoints, dpi));
    p.setPen(Qt::black);
    const size_t n = g.sets.size();
    for (size_t s = 0; s < n; ++s) {
        QAbstractSeries* series = l.bars ? static_cast<QAbstractSeries*>(l.bars) : l.lines[s];
        for (size_t i = 0; i < g.sets[s].points.size(); ++i) {
            const double v = g.sets[s].points[i].value;
            const std::string text = std::string(crv::clipView(pictured(v, g.dataLabelPicture)));
            const size_t b = text.find_first_not_of(' ');
            if (b == std::string::npos)
                continue; // a blank picture of zero writes nothing
            double x = double(i);
            if (l.bars)
                x += -l.bars->barWidth() / 2 + (double(s) + 0.5) * l.bars->barWidth() / double(n);
            const QPointF at = l.chart->mapToPosition(QPointF(x, v), series);
            const QString t = QString::fromStdString(text.substr(b));
            // A label never runs into its neighbour's: one wider than its bar's share of the
            // axis is drawn smaller until it fits.
            const double slot = std::abs(l.chart->mapToPosition(QPointF(x + 1.0 / double(l.bars ? n : 1), v), series).x() -
                                         at.x());
            QFont f = font(g, g.textPoints, dpi);
            while (f.pixelSize() > 4 && QFontMetricsF(f).horizontalAdvance(t) > slot * 0.95)
                f.setPixelSize(f.pixelSize() - 1);
            p.setFont(f);
            const QRectF box(at.x() - 200, at.y() - p.fontMetrics().height() - 2, 400, p.fontMetrics().height());
            p.drawText(box, Qt::AlignHCenter | Qt::AlignBottom, t);
        }
    }
}

std::string drawOnQtThread(const Graph& g, const std::string& path, int widthPx, int heightPx, double dpi)
{
    auto l = layOut(g, widthPx, heightPx, dpi);
    QImage image(widthPx, heightPx, QImage::Format_ARGB32);
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        l->scene.render(&p, QRectF(0, 0, widthPx, heightPx), QRectF(0, 0, widthPx, heightPx));
        drawPointColours(g, *l, p, dpi);
        drawDataLabels(g, *l, p, dpi);
        drawTitleAndLegend(g, *l, p, dpi);
    }
    // A name ending in ".bmp" (any case) asks for a Windows bitmap; every other name for a PNG.
    const bool bitmap = path.size() >= 4 && QString::fromStdString(path.substr(path.size() - 4)).toLower() == ".bmp";
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) ||
        !(bitmap ? image.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP") : image.save(&buffer, "PNG")))
        return "cannot draw " + path;
    if (const IoResult r = writeFileSafely(path, std::string_view(png.constData(), size_t(png.size())), NewFileMode::WorkFile); !r)
        return "cannot write " + path + ": " + reasonOf(r);
    return {};
}

std::vector<std::string> cutOnQtThread(const Graph& g, int widthPx, int heightPx, double dpi)
{
    auto l = layOut(g, widthPx, heightPx, dpi);
    std::vector<std::string> cut;
    const QFontMetricsF title(font(g, g.titlePoints, dpi, true));
    if (!l->title.isEmpty() && title.horizontalAdvance(QString::fromStdString(g.title)) > l->title.width())
        cut.push_back("title \"" + g.title + "\"");
    for (const LegendEntry& e : l->legend)
        if (e.text.endsWith(QChar(0x2026)) || e.label.right() > widthPx || e.label.bottom() > heightPx)
            cut.push_back("legend \"" + e.text.toStdString() + "\"");
    if (!l->namesFit)
        cut.push_back("names across");
    for (QAbstractAxis* a : l->chart->axes(Qt::Vertical))
        if (a->isVisible() && a->labelsVisible() && a->labelsTruncated())
            cut.push_back("labels up");
    return cut;
}

std::optional<Hit> hitOnQtThread(const Graph& g, int widthPx, int heightPx, double x, double y, double dpi)
{
    auto l = layOut(g, widthPx, heightPx, dpi);
    auto hit = [&](size_t set, size_t point) {
        return Hit{int(set + 1), int(point + 1), g.sets[set].points[point].name};
    };
    if (l->pie) {
        const QRectF area = l->chart->plotArea();
        const double r = l->pie->pieSize() * std::min(area.width(), area.height()) / 2;
        const QPointF centre(area.left() + area.width() * l->pie->horizontalPosition(),
                             area.top() + area.height() * l->pie->verticalPosition());
        const double dx = x - centre.x(), dy = y - centre.y();
        if (dx * dx + dy * dy > r * r)
            return std::nullopt;
        // Slices run clockwise from twelve o'clock.
        double angle = qRadiansToDegrees(std::atan2(dx, -dy));
        if (angle < 0)
            angle += 360;
        const auto slices = l->pie->slices();
        for (int i = 0; i < slices.size(); ++i)
            if (angle >= slices[i]->startAngle() && angle < slices[i]->startAngle() + slices[i]->angleSpan())
                return hit(0, size_t(i));
        return std::nullopt;
    }
    if (!l->chart->plotArea().contains(x, y))
        return std::nullopt;
    if (l->bars) {
        const QPointF v = l->chart->mapToValue(QPointF(x, y), l->bars);
        const double width = l->bars->barWidth(), n = double(g.sets.size());
        const long c = std::lround(v.x());
        const double from = double(c) - width / 2;
        if (v.x() < from || v.x() >= from + width)
            return std::nullopt;
        const size_t s = size_t((v.x() - from) / (width / n));
        if (s >= g.sets.size() || c < 0 || size_t(c) >= g.sets[s].points.size())
            return std::nullopt;
        const double value = g.sets[s].points[size_t(c)].value;
        if ((value >= 0 && (v.y() < 0 || v.y() > value)) || (value < 0 && (v.y() > 0 || v.y() < value)))
            return std::nullopt;
        return hit(s, size_t(c));
    }
    // Lines: the nearest point within a few pixels.
    const double reach = 6 * dpi / 96;
    std::optional<Hit> best;
    double bestD = reach * reach;
    for (size_t s = 0; s < l->lines.size(); ++s)
        for (size_t i = 0; i < g.sets[s].points.size(); ++i) {
            const QPointF at = l->chart->mapToPosition(QPointF(double(i), g.sets[s].points[i].value), l->lines[s]);
            const double d = (at.x() - x) * (at.x() - x) + (at.y() - y) * (at.y() - y);
            if (d <= bestD) {
                bestD = d;
                best = hit(s, i);
            }
        }
    return best;
}

} // namespace

std::string ensureGraphApplication() { return qtapp::ensureApplication(); }

std::string drawPng(const Graph& g, const std::string& path, int widthPx, int heightPx, double dpi)
{
    if (widthPx <= 0 || heightPx <= 0 || dpi <= 0)
        return "a graph needs a positive size and resolution";
    if (std::string e = ensureGraphApplication(); !e.empty())
        return e;
    return qtapp::onQt([&] { return drawOnQtThread(g, path, widthPx, heightPx, dpi); });
}

std::vector<std::string> cutTexts(const Graph& g, int widthPx, int heightPx, double dpi)
{
    if (widthPx <= 0 || heightPx <= 0 || dpi <= 0 || !ensureGraphApplication().empty())
        return {"no picture"};
    return qtapp::onQt([&] { return cutOnQtThread(g, widthPx, heightPx, dpi); });
}

std::optional<Hit> hitTest(const Graph& g, int widthPx, int heightPx, double x, double y, double dpi)
{
    if (widthPx <= 0 || heightPx <= 0 || !ensureGraphApplication().empty() || g.sets.empty())
        return std::nullopt;
    return qtapp::onQt([&] { return hitOnQtThread(g, widthPx, heightPx, x, y, dpi); });
}

std::vector<BarArea> barAreas(const Graph& g, int widthPx, int heightPx, double dpi)
{
    if (widthPx <= 0 || heightPx <= 0 || !ensureGraphApplication().empty() || g.sets.empty())
        return {};
    return qtapp::onQt([&] {
        std::vector<BarArea> out;
        auto l = layOut(g, widthPx, heightPx, dpi);
        if (!l->bars)
            return out;
        const double width = l->bars->barWidth(), n = double(g.sets.size());
        for (size_t s = 0; s < g.sets.size(); ++s)
            for (size_t i = 0; i < g.sets[s].points.size(); ++i) {
                const double from = double(i) - width / 2 + double(s) * width / n;
                const QPointF a = l->chart->mapToPosition(QPointF(from, 0), l->bars);
                const QPointF b = l->chart->mapToPosition(QPointF(from + width / n, g.sets[s].points[i].value), l->bars);
                out.push_back({Hit{int(s + 1), int(i + 1), g.sets[s].points[i].name}, std::min(a.x(), b.x()),
                               std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())});
            }
        return out;
    });
}

} // namespace crv::graph
