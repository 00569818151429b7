#include "platform/kits/formdesigner/design_canvas.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "platform/kits/pdf/draw_page.h"
#include "platform/kits/pdf/gui_app.h"
#include "platform/runtime/files/safe_write.h"
#include "platform/runtime/report/paper.h"

namespace crv::forms {
namespace rp = crv::report;

namespace {

// 0x00BBGGRR
constexpr rp::Colour RulerFill = 0xF0F0F0, RulerInk = 0x808080, BarFill = 0xE6DCD2, BarInk = 0x504030;
constexpr rp::Colour GridInk = 0xEEE8E4, OutlineInk = 0xD8C8B8, SelectInk = 0xD77800, RubberInk = 0xD77800;
constexpr rp::Colour PageEdge = 0xB0B0B0;

rp::Font fontOf(const FormItem& i)
{
    rp::Font f;
    f.face = i.face;
    f.size = i.size;
    f.weight = i.bold ? 700 : 400;
    f.italic = i.italic;
    return f;
}

rp::Align alignOf(Align a) { return a == Align::Right ? rp::Align::Right : a == Align::Center ? rp::Align::Center : rp::Align::Left; }

const char* bandTitle(Band b)
{
    switch (b) {
    case Band::Header: return "Page header";
    case Band::GroupHeader: return "Group header";
    case Band::Detail: return "Detail";
    case Band::GroupFooter: return "Group footer";
    case Band::Footer: return "Page footer";
    }
    return "";
}

} // namespace

Canvas::Canvas(const FormLayout& layout) : layout_(layout)
{
    const auto paper = rp::paperFromName(layout.paper);
    const rp::PageSize page = rp::pageSize(paper ? *paper : rp::Paper::Letter,
                                           layout.orientation == "Landscape" ? rp::Orientation::Landscape
                                                                             : rp::Orientation::Portrait);
    pageWidth_ = page.width;
    width_ = Ruler + pageWidth_ + 100;
    int y = Ruler;
    auto add = [&](Band b, int h) {
        y += Bar;
        areas_.push_back({b, y, h, bandTitle(b)});
        y += h;
    };
    add(Band::Header, layout.headerHeight);
    if (!layout.group.empty())
        add(Band::GroupHeader, layout.groupHeaderHeight);
    add(Band::Detail, layout.detailHeight);
    if (!layout.group.empty())
        add(Band::GroupFooter, layout.groupFooterHeight);
    add(Band::Footer, layout.footerHeight);
    height_ = y + 200;
}

const Canvas::Area* Canvas::area(Band band) const
{
    for (const Area& a : areas_)
        if (a.band == band)
            return &a;
    return nullptr;
}

const Canvas::Area* Canvas::areaAt(int y) const
{
    const Area* found = nullptr;
    for (const Area& a : areas_)
        if (y >= a.top - Bar)
            found = &a;
    return found;
}

std::string Canvas::label(const FormItem& i)
{
    if (i.kind != ItemKind::Field)
        return i.text;
    std::string l = i.field == "PAGE" ? "Page" : i.field == "DATE" ? "Print date" : i.field == "TIME" ? "Print time"
                    : i.field == "COMPANY" ? "Company name" : i.field;
    // The prefix is the same on most of a form's fields: the name alone says which.
    if (!isFormula(i.field))
        if (const size_t colon = l.find(':'); colon != std::string::npos)
            l = l.substr(colon + 1);
    if (!i.total.empty())
        l = i.total + "(" + l + ")";
    return "{" + l + "}";
}

Rect Canvas::rectOf(const FormItem& i) const
{
    const Area* a = area(i.band);
    const int top = a ? a->top : Ruler;
    Rect r{Ruler + i.x, top + i.y, i.w, i.h};
    if (i.kind == ItemKind::Line) {
        // A line runs from its point by its width and height, either way.
        if (r.w < 0) {
            r.x += r.w;
            r.w = -r.w;
        }
        if (r.h < 0) {
            r.y += r.h;
            r.h = -r.h;
        }
        return r;
    }
    if ((i.kind == ItemKind::Text || i.kind == ItemKind::Field) && (r.w <= 0 || r.h <= 0)) {
        const rp::Font f = fontOf(i);
        const std::string text = label(i);
        if (r.w <= 0) {
            int widest = 0;
            for (const std::string& line : rp::wrapText(text, f, 1 << 20))
                widest = std::max(widest, rp::textWidth(line, f));
            r.w = std::max(widest, 100);
        }
        if (r.h <= 0)
            r.h = i.kind == ItemKind::Field ? rp::lineHeight(f)
                                            : int(std::max<size_t>(1, rp::wrapText(text, f, r.w).size())) * rp::lineHeight(f);
    }
    r.w = std::max(r.w, 20);
    r.h = std::max(r.h, 20);
    return r;
}

int Canvas::itemAt(const FormLayout& layout, int x, int y, int slop) const
{
    for (size_t k = layout.items.size(); k-- > 0;) {
        const FormItem& i = layout.items[k];
        if (i.kind == ItemKind::Box) {
            // A box is taken by its border, so what lies inside it can be reached.
            const Rect r = rectOf(i);
            const bool onEdge = r.contains(x, y, slop) && !Rect{r.x + slop, r.y + slop, r.w - 2 * slop, r.h - 2 * slop}.contains(x, y);
            if (onEdge)
                return int(k);
            continue;
        }
        if (rectOf(i).contains(x, y, slop))
            return int(k);
    }
    return -1;
}

int Canvas::handleAt(const Rect& r, int x, int y, int slop)
{
    const int xs[3] = {r.x, r.x + r.w / 2, r.x + r.w}, ys[3] = {r.y, r.y + r.h / 2, r.y + r.h};
    // In clock order from the top left.
    const int at[8][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    for (int h = 0; h < 8; ++h)
        if (std::abs(x - xs[at[h][0]]) <= slop && std::abs(y - ys[at[h][1]]) <= slop)
            return h;
    return -1;
}

rp::Page Canvas::draw(const FormLayout& layout, const std::vector<size_t>& selected, long current,
                      const ViewSettings& view, const Rect* rubber) const
{
    rp::Page page;
    page.size = {width_, height_};
    auto& ops = page.ops;
    auto box = [&](int x, int y, int w, int h, rp::Colour border, rp::Colour fill, int pen = 0) {
        rp::PageOp& op = ops.emplace_back(rp::PageOp::Box, x, y, w, h);
        op.colour = border;
        op.fill = fill;
        op.penWidth = pen;
    };
    auto line = [&](int x, int y, int w, int h, rp::Colour ink, int pen = 0) {
        rp::PageOp& op = ops.emplace_back(rp::PageOp::Line, x, y, w, h);
        op.colour = ink;
        op.penWidth = pen;
    };
    auto text = [&](int x, int y, int w, const std::string& t, int size, rp::Colour ink, rp::Align align = rp::Align::Left,
                    bool bold = false) {
        rp::PageOp& op = ops.emplace_back(rp::PageOp::Text, x, y, w, 0);
        op.font.size = size;
        op.font.colour = ink;
        op.font.weight = bold ? 700 : 400;
        op.align = align;
        op.text = t;
        op.h = rp::lineHeight(op.font);
    };
    const int bottom = areas_.empty() ? Ruler : areas_.back().top + areas_.back().height;

    // Rulers: a mark every eighth of an inch, longer at the half, numbered at the inch.
    box(0, 0, width_, Ruler, rp::NoColour, RulerFill);
    box(0, 0, Ruler, height_, rp::NoColour, RulerFill);
    for (int t = 0; t <= pageWidth_; t += 125) {
        const int len = t % 1000 == 0 ? 150 : t % 500 == 0 ? 100 : 50;
        line(Ruler + t, Ruler - len, 0, len, RulerInk);
        if (t % 1000 == 0 && t > 0)
            text(Ruler + t + 20, 20, 0, std::to_string(t / 1000), 7, RulerInk);
    }
    for (const Area& a : areas_) {
        for (int t = 0; t <= a.height; t += 125) {
            const int len = t % 1000 == 0 ? 150 : t % 500 == 0 ? 100 : 50;
            line(Ruler - len, a.top + t, len, 0, RulerInk);
            if (t % 1000 == 0 && t > 0)
                text(20, a.top + t + 10, 0, std::to_string(t / 1000), 7, RulerInk);
        }
    }

    for (const Area& a : areas_) {
        // The band's title bar names it and gives its height.
        box(Ruler, a.top - Bar, pageWidth_, Bar, PageEdge, BarFill);
        char height[32];
        std::snprintf(height, sizeof height, "%.2f in", a.height / 1000.0);
        text(Ruler + 60, a.top - Bar + 30, 0, a.title, 8, BarInk, rp::Align::Left, true);
        text(Ruler + pageWidth_ - 1500, a.top - Bar + 30, 1440, height, 8, BarInk, rp::Align::Right);
        // Labels: where each one across the page ends.
        if (a.band == Band::Detail && layout.across > 1)
            for (int k = 1; k < layout.across; ++k)
                line(Ruler + pageWidth_ * k / layout.across, a.top, 0, a.height, BarInk, 10);
        if (view.showGrid && view.grid >= 50) {
            for (int gx = view.grid; gx < pageWidth_; gx += view.grid)
                line(Ruler + gx, a.top, 0, a.height, GridInk);
            for (int gy = view.grid; gy < a.height; gy += view.grid)
                line(Ruler, a.top + gy, pageWidth_, 0, GridInk);
        }
    }
    line(Ruler + pageWidth_, Ruler, 0, bottom - Ruler, PageEdge);

    for (size_t k = 0; k < layout.items.size(); ++k) {
        const FormItem& i = layout.items[k];
        const Rect r = rectOf(i);
        const Area* a = area(i.band);
        if (!a)
            continue;
        switch (i.kind) {
        case ItemKind::Text:
        case ItemKind::Field: {
            const rp::Font f = fontOf(i);
            // A field shows its name on one line, cut to its width; a text wraps as it prints.
            std::vector<std::string> lines = i.kind == ItemKind::Field ? std::vector<std::string>{label(i)}
                                                                         : rp::wrapText(label(i), f, r.w);
            if (i.kind == ItemKind::Field && i.w > 0)
                while (lines[0].size() > 4 && rp::textWidth(lines[0], f) > r.w)
                    lines[0] = lines[0].substr(0, lines[0].size() - 4) + "..}";
            int y = r.y;
            for (const std::string& l : lines) {
                if (i.h > 0 && y + rp::lineHeight(f) > r.y + r.h && y > r.y)
                    break;
                rp::PageOp& op = ops.emplace_back(rp::PageOp::Text, r.x, y, i.w > 0 ? r.w : 0, rp::lineHeight(f));
                op.font = f;
                if (i.kind == ItemKind::Field)
                    op.font.colour = 0x804000; // fields in a blue of their own, to tell them from texts
                op.align = i.w > 0 ? alignOf(i.align) : rp::Align::Left;
                op.text = l;
                y += rp::lineHeight(f);
            }
            box(r.x, r.y, r.w, r.h, OutlineInk, rp::NoColour);
            break;
        }
        case ItemKind::Line: {
            rp::PageOp& op = ops.emplace_back(rp::PageOp::Line, Ruler + i.x, a->top + i.y, i.w, i.h);
            op.penWidth = i.weight;
            break;
        }
        case ItemKind::Box:
            box(r.x, r.y, r.w, r.h, rp::Black, rp::NoColour, i.weight);
            break;
        case ItemKind::Picture: {
            std::error_code ec;
            if (!i.text.empty() && std::filesystem::exists(i.text, ec))
                ops.emplace_back(rp::PageOp::Image, r.x, r.y, r.w, r.h).text = i.text;
            box(r.x, r.y, r.w, r.h, OutlineInk, rp::NoColour);
            text(r.x + 40, r.y + 40, 0, "Picture", 8, RulerInk);
            break;
        }
        }
    }

    // The selection above everything: each selected item outlined, the current one with handles.
    const int handle = std::max(40, toThou(6, view.zoom));
    for (size_t k : selected) {
        if (k >= layout.items.size())
            continue;
        const Rect r = rectOf(layout.items[k]);
        box(r.x - 15, r.y - 15, r.w + 30, r.h + 30, SelectInk, rp::NoColour, 10);
        if (long(k) != current)
            continue;
        const int xs[3] = {r.x, r.x + r.w / 2, r.x + r.w}, ys[3] = {r.y, r.y + r.h / 2, r.y + r.h};
        for (int hx = 0; hx < 3; ++hx)
            for (int hy = 0; hy < 3; ++hy)
                if (hx != 1 || hy != 1)
                    box(xs[hx] - handle / 2, ys[hy] - handle / 2, handle, handle, SelectInk, 0xFFFFFF);
    }
    if (rubber)
        box(rubber->x, rubber->y, rubber->w, rubber->h, RubberInk, rp::NoColour);
    return page;
}

std::string renderCanvas(const rp::Page& page, const std::filesystem::path& png, int zoom)
{
    if (std::string why = pdf::ensureGuiApplication(); !why.empty())
        return why;
    const double scale = 96.0 * std::clamp(zoom, 10, 800) / 100.0 / 1000.0;
    QImage image(std::max(1, int(page.size.width * scale)), std::max(1, int(page.size.height * scale)), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(scale, scale);
        pdf::drawPage(painter, page);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // Drawn again at every move of the mouse: light compression, quickly written.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG", 80))
        return "Cannot draw the form's picture " + png.string() + ".";
    if (const IoResult r = writeFileSafely(png, std::string_view(bytes.constData(), size_t(bytes.size())), NewFileMode::WorkFile); !r)
        return "Cannot write the form's picture " + png.string() + ": " + reasonOf(r) + ".";
    return {};
}

} // namespace crv::forms
