#include "platform/runtime/report/report.h"

#include <algorithm>
#include <functional>

#include "platform/runtime/report/image_size.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"

namespace crv::report {
namespace {

using crv::clip;

bool isWrapped(ControlType t) { return t == ControlType::Text || t == ControlType::Memo; }

bool hasText(ControlType t)
{
    return t == ControlType::String || isWrapped(t) || t == ControlType::PageNo || t == ControlType::PageOfPages;
}

// An image's printed size: as set, or its own size, one side scaled when only the other is set.
PageSize imageBox(const Control& c, const std::string& file)
{
    if (c.w > 0 && c.h > 0)
        return {c.w, c.h};
    const auto own = imageSize(file);
    if (!own)
        return {c.w, c.h};
    if (c.w > 0)
        return {c.w, int((long long)own->height * c.w / own->width)};
    if (c.h > 0)
        return {int((long long)own->width * c.h / own->height), c.h};
    return *own;
}

std::string imageFile(const Control& c) { return c.use.valid() ? clip(c.use.text()) : c.text; }

// Side of a check box or radio mark for the font.
int markSize(const Font& f) { return lineHeight(f) * 7 / 10; }

} // namespace

Value Control::totalValue() const
{
    switch (total) {
    case TotalKind::Sum: return sum;
    case TotalKind::Count: return Value(count);
    case TotalKind::Average: return count ? Value(sum / Number(count)) : Value(0);
    case TotalKind::Min: return minimum;
    case TotalKind::Max: return maximum;
    case TotalKind::None: break;
    }
    return Value();
}

void Control::resetTotal()
{
    sum = minimum = maximum = Number();
    count = 0;
}

Control& Band::add(Control c)
{
    controls.push_back(std::move(c));
    return controls.back();
}

Control& Band::text(std::string name, int x, int y, int w, int h, std::string text, Align align)
{
    Control& c = add(Control(std::move(name), ControlType::String, x, y, w, h));
    c.text = std::move(text);
    c.align = align;
    return c;
}

Control& Band::field(std::string name, int x, int y, int w, int h, VarRef v, std::string picture, Align align)
{
    Control& c = add(Control(std::move(name), ControlType::String, x, y, w, h));
    c.use = v;
    c.picture = std::move(picture);
    c.align = align;
    return c;
}

Control* Band::find(std::string_view controlName)
{
    for (Control& c : controls)
        if (c.name == controlName)
            return &c;
    return nullptr;
}

Band& Report::addDetail(std::string name, int height)
{
    Band& b = details.emplace_back(std::move(name));
    b.h = height;
    return b;
}

Break& Report::addBreak(std::string name, VarRef variable)
{
    return breaks.emplace_back(std::move(name), variable);
}

Band* Report::band(std::string_view name)
{
    for (Band* b : {&header, &footer, &form})
        if (b->name == name)
            return b;
    for (Band& b : details)
        if (b.name == name)
            return &b;
    for (Break& br : breaks)
        for (Band* b : {&br.header, &br.footer})
            if (b->name == name)
                return b;
    return nullptr;
}

void Report::forEachControl(const std::function<void(Control&)>& f)
{
    auto each = [&](Band& b) {
        for (Control& c : b.controls)
            f(c);
    };
    each(header);
    each(footer);
    each(form);
    for (Band& b : details)
        each(b);
    for (Break& br : breaks) {
        each(br.header);
        each(br.footer);
    }
}

Control* Report::control(std::string_view name)
{
    Control* found = nullptr;
    forEachControl([&](Control& c) {
        if (!found && c.name == name)
            found = &c;
    });
    return found;
}

PageSize Report::size() const
{
    if (paper == Paper::Custom)
        return customSize;
    return pageSize(paper, orientation);
}

int Report::pageCount() const { return finished_; }

Font Report::fontOf(const Band& band, const Control& control) const
{
    if (control.font)
        return *control.font;
    if (band.font)
        return *band.font;
    return font;
}

std::string Report::valueText(const Control& c) const
{
    if (c.type == ControlType::PageNo)
        return clip(format(Value(pageNo_), c.picture));
    if (c.type == ControlType::PageOfPages)
        return c.text.empty() ? "{n} of {m}" : c.text;
    if (c.total != TotalKind::None)
        return clip(format(c.totalValue(), c.picture));
    if (c.use.valid())
        return clip(c.picture.empty() ? c.use.text() : format(c.use.get(), c.picture));
    return c.text;
}

void Report::open()
{
    opened_ = true;
    pageOpen_ = false;
    pageNo_ = 0;
    finished_ = 0;
    if (!previewQueue)
        ownPages_.clear();
    forEachControl([](Control& c) { c.resetTotal(); });
    for (Break& b : breaks) {
        b.started = false;
        b.last = Value();
    }
}

bool Report::breakHas(const Break& b, const Band& band) const
{
    return b.details.empty() || std::find(b.details.begin(), b.details.end(), band.name) != b.details.end();
}

void Report::resetTotals(const std::string& breakName)
{
    forEachControl([&](Control& c) {
        if (c.total != TotalKind::None && c.reset == breakName)
            c.resetTotal();
    });
}

void Report::tally(const Band& band)
{
    forEachControl([&](Control& c) {
        if (c.total == TotalKind::None)
            return;
        if (!c.tally.empty() && std::find(c.tally.begin(), c.tally.end(), band.name) == c.tally.end())
            return;
        const Number v = c.use.valid() ? c.use.number() : Number();
        if (c.count == 0 || v < c.minimum)
            c.minimum = v;
        if (c.count == 0 || v > c.maximum)
            c.maximum = v;
        c.sum += v;
        ++c.count;
    });
}

void Report::print(std::string_view bandName)
{
    if (Band* b = band(bandName))
        print(*b);
}

void Report::print(Band& band)
{
    if (!opened_)
        open();
    if (band.kind == BandKind::Detail) {
        // The outermost break whose value changed closes itself and every break inside it.
        size_t changed = breaks.size();
        for (size_t i = 0; i < breaks.size(); ++i) {
            Break& b = breaks[i];
            if (!breakHas(b, band))
                continue;
            if (!b.started || clip(b.variable.text()) != clip(b.last.text())) {
                changed = i;
                break;
            }
        }
        if (changed < breaks.size()) {
            for (size_t i = breaks.size(); i-- > changed;) {
                Break& b = breaks[i];
                if (breakHas(b, band) && b.started) {
                    place(b.footer, &b);
                    resetTotals(b.name);
                }
            }
            for (size_t i = changed; i < breaks.size(); ++i) {
                Break& b = breaks[i];
                if (!breakHas(b, band))
                    continue;
                b.started = true;
                b.last = b.variable.get();
                place(b.header);
            }
        }
        tally(band);
    }
    place(band);
}

void Report::close()
{
    if (!opened_)
        return;
    endBreaks();
    endPage();
}

void Report::endBreaks()
{
    for (size_t i = breaks.size(); i-- > 0;) {
        Break& b = breaks[i];
        if (b.started) {
            place(b.footer, &b);
            resetTotals(b.name);
            b.started = false;
        }
    }
}

void Report::startPage()
{
    pageOpen_ = true;
    ++pageNo_;
    page_ = Page();
    page_.size = size();
    page_.orientation = orientation;
    page_.paper = paper;
    page_.confidential = confidential;
    render(form, form.x, form.y, nullptr);
    render(header, header.x, header.y, nullptr);
    rowX_ = 0;
    rowY_ = detailArea.y;
    rowH_ = 0;
}

void Report::endPage()
{
    if (!pageOpen_)
        return;
    render(footer, footer.x, footer.y, nullptr);
    const std::string file = pageFileName ? pageFileName(pageNo_) : defaultPageFileName(pageNo_);
    writePageFile(file, page_);
    (previewQueue ? *previewQueue : ownPages_).push_back(file);
    ++finished_;
    pageOpen_ = false;
}

void Report::place(Band& band, const Break* footerOf)
{
    if (band.pageBefore && pageOpen_ && (rowH_ > 0 || rowX_ > 0))
        endPage();
    if (!pageOpen_)
        startPage();
    const int h = bandHeight(band);
    const int w = band.w > 0 ? std::min(band.w, detailArea.w) : detailArea.w;
    int x, y;
    if (rowX_ > 0 && band.w > 0 && rowX_ + w <= detailArea.w) {
        x = rowX_;
        y = rowY_;
    } else {
        rowY_ += rowH_;
        rowH_ = 0;
        x = 0;
        y = rowY_;
    }
    const bool pageHasBands = rowY_ > detailArea.y || x > 0;
    if (y + h > detailArea.y + detailArea.h && pageHasBands) {
        endPage();
        startPage();
        x = 0;
        y = rowY_;
    }
    render(band, detailArea.x + x, y, footerOf);
    rowY_ = y;
    rowX_ = x + w;
    rowH_ = std::max(x == 0 ? 0 : rowH_, h);
    if (band.pageAfter)
        endPage();
}

int Report::controlHeight(const Band& band, const Control& c) const
{
    if (c.h > 0)
        return c.h;
    const Font f = fontOf(band, c);
    if (isWrapped(c.type))
        return int(wrapText(valueText(c), f, c.w > 0 ? c.w : detailArea.w - c.x).size()) * lineHeight(f);
    if (c.type == ControlType::Line)
        return 0;
    if (c.type == ControlType::Image)
        return imageBox(c, imageFile(c)).height;
    if (hasText(c.type) || c.type == ControlType::Check || c.type == ControlType::Radio)
        return lineHeight(f);
    return 0;
}

int Report::bandHeight(const Band& band) const
{
    if (band.h > 0)
        return band.h;
    int bottom = 0;
    for (const Control& c : band.controls) {
        if (c.hidden)
            continue;
        bottom = std::max(bottom, c.y + controlHeight(band, c));
        if (c.type == ControlType::Line)
            bottom = std::max(bottom, c.y + c.h);
    }
    return bottom;
}

void Report::render(const Band& band, int ox, int oy, const Break* footerOf)
{
    auto& ops = page_.ops;
    for (const Control& c : band.controls) {
        if (c.hidden)
            continue;
        const Font f = fontOf(band, c);
        const int x = ox + c.x, y = oy + c.y;
        // A drawn shape in the control's pen.
        auto shape = [&](PageOp::Kind kind, int sx, int sy, int sw, int sh, Colour border, Colour fill) -> PageOp& {
            PageOp& op = ops.emplace_back(kind, sx, sy, sw, sh);
            op.penWidth = c.penWidth;
            op.colour = border;
            op.fill = fill;
            return op;
        };
        auto textOp = [&](std::string text, int tx, int ty, int tw, int th, PageOp::Kind kind = PageOp::Text) {
            if (text.empty())
                return;
            PageOp op(kind, tx, ty, tw, th);
            op.align = c.align;
            op.font = f;
            op.text = std::move(text);
            if (op.w > 0 && c.offset != 0) {
                if (c.align == Align::Left)
                    op.x += c.offset;
                if (c.align != Align::Center)
                    op.w -= c.offset;
            }
            if (op.w <= 0) {
                op.w = 0;
                op.align = Align::Left;
            }
            ops.push_back(std::move(op));
        };
        switch (c.type) {
        case ControlType::String:
        case ControlType::PageNo: {
            std::string text = valueText(c);
            // A footer shows the value of the group it closes, not the next group's.
            if (footerOf && c.use.valid() && c.use.ptr == footerOf->variable.ptr && c.total == TotalKind::None)
                text = clip(c.picture.empty() ? footerOf->last.text() : format(footerOf->last, c.picture));
            textOp(std::move(text), x, y, c.w, controlHeight(band, c));
            break;
        }
        case ControlType::PageOfPages:
            textOp(valueText(c), x, y, c.w, controlHeight(band, c), PageOp::PageOfPages);
            break;
        case ControlType::Text:
        case ControlType::Memo: {
            const int lh = lineHeight(f);
            const auto lines = wrapText(valueText(c), f, c.w > 0 ? c.w : detailArea.w - c.x);
            for (size_t i = 0; i < lines.size(); ++i) {
                const int ly = y + int(i) * lh;
                if (c.h > 0 && ly + lh > y + c.h)
                    break;
                textOp(lines[i], x, ly, c.w, lh);
            }
            break;
        }
        case ControlType::Image: {
            std::string file = imageFile(c);
            if (!file.empty()) {
                const PageSize box = imageBox(c, file);
                ops.emplace_back(PageOp::Image, x, y, box.width, box.height).text = std::move(file);
            }
            break;
        }
        case ControlType::Line:
            shape(PageOp::Line, x, y, c.w, c.h, c.colour, NoColour);
            break;
        case ControlType::Box:
            if (c.colour != NoColour || c.fill != NoColour)
                shape(PageOp::Box, x, y, c.w, c.h, c.colour, c.fill);
            break;
        case ControlType::Option:
            if (c.w > 0 && c.h > 0)
                shape(PageOp::Box, x, y, c.w, c.h, c.colour, c.fill);
            textOp(c.text, x + lineHeight(f) / 2, y - lineHeight(f) / 2, 0, lineHeight(f));
            break;
        case ControlType::Check:
        case ControlType::Radio: {
            const int s = markSize(f);
            const int my = y + (lineHeight(f) - s) / 2;
            bool on;
            if (c.type == ControlType::Check)
                on = c.use.valid() && (c.value.empty() ? c.use.number() != Number() : clip(c.use.text()) == clip(c.value));
            else
                on = c.use.valid() && clip(c.use.text()) == clip(c.value);
            if (c.type == ControlType::Check) {
                shape(PageOp::Box, x, my, s, s, c.colour, NoColour);
                if (on) {
                    shape(PageOp::Line, x, my, s, s, c.colour, NoColour);
                    shape(PageOp::Line, x, my + s, s, -s, c.colour, NoColour);
                }
            } else {
                shape(PageOp::Ellipse, x, my, s, s, c.colour, NoColour);
                if (on)
                    shape(PageOp::Ellipse, x + s / 4, my + s / 4, s / 2, s / 2, c.colour, c.colour);
            }
            const int tx = x + s + s / 2;
            textOp(c.text, tx, y, c.w > 0 ? std::max(0, c.w - (tx - x)) : 0, lineHeight(f));
            break;
        }
        case ControlType::Graph:
            // A graph the graph kit has drawn into a file prints as that picture in its area.
            if (std::string file = imageFile(c); !file.empty())
                ops.emplace_back(PageOp::Image, x, y, c.w, c.h).text = std::move(file);
            else
                ops.emplace_back(PageOp::Graph, x, y, c.w, c.h).text = c.name;
            break;
        }
    }
}

} // namespace crv::report
