#include "crvm2/lensgrid/print/custom_report.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "crvdata/CRHEADER.h"
#include "crvdata/IMAGES.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/lensgrid/catalog/build_available_queue.h"
#include "crvm2/lensgrid/engine/data_slots.h"
#include "crvm2/lensgrid/engine/view_rows.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/data/file_manager.h"
#include "platform/runtime/report/image_size.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"

namespace crvm2::lensgrid {

using namespace crvdata;
using namespace crv::report;
using crv::ref;

namespace {

constexpr const char* kCredit = "Printed Using Wexmoor Corvana Lensgrid Report Generator";
constexpr const char* kNumberPicture = "@n-21.2b";
constexpr int kPrinterReach = 250; // what a printer cannot print at the paper's edges
constexpr Colour kWhite = 0xFFFFFF;
constexpr int kTotalsY = 31; // the totals' line in their band

std::string trimmed(std::string s)
{
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// The text cut, at a character boundary, to what fits the width in the font.
std::string fitted(std::string text, const Font& font, int width)
{
    if (width <= 0)
        return {};
    if (textWidth(text, font) <= width)
        return text;
    // The longest prefix that fits, found by halving over the character boundaries.
    std::vector<size_t> ends;
    for (size_t i = 1; i <= text.size(); ++i)
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ends.push_back(i);
    size_t lo = 0, hi = ends.size(); // ends[lo-1] fits (none when lo is 0), ends[hi-1] does not
    while (hi - lo > 1) {
        const size_t mid = (lo + hi) / 2;
        if (textWidth(std::string_view(text).substr(0, ends[mid - 1]), font) <= width)
            lo = mid;
        else
            hi = mid;
    }
    text.resize(lo ? ends[lo - 1] : 0);
    return text;
}

// A heading broken at its blanks into lines that fit the width, a word wider than the width cut
// to it: never broken inside a word, never running into the next column.
std::string headingLines(const std::string& text, const Font& font, int width)
{
    std::string out, line;
    auto flush = [&] {
        if (!line.empty())
            out += (out.empty() ? "" : "\n") + fitted(line, font, width);
        line.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        const size_t start = text.find_first_not_of(' ', i);
        if (start == std::string::npos)
            break;
        const size_t end = std::min(text.find(' ', start), text.size());
        const std::string word = text.substr(start, end - start);
        if (!line.empty() && textWidth(line + " " + word, font) > width)
            flush();
        line += (line.empty() ? "" : " ") + word;
        i = end;
    }
    flush();
    return out;
}

Font viewFont(int size)
{
    const long style = CRH.FontStyle;
    Font f;
    f.face = std::string(CRH.Typeface.clip());
    f.size = size;
    f.colour = Colour(CRH.FontColor);
    f.weight = int(style & 0x0FFF) ? int(style & 0x0FFF) : 400;
    f.italic = (style & 0x1000) != 0;
    f.underline = (style & 0x2000) != 0;
    f.strikeout = (style & 0x4000) != 0;
    return f;
}

bool isNumberPicture(const std::string& picture) { return picture.size() > 1 && (picture[1] == 'n' || picture[1] == 'N'); }

} // namespace

std::string extractViewLogo()
{
    // The stored picture is the file the designer's logo window named; it is read in place.
    std::error_code ec;
    const std::string file = std::string(IMG.Filename.clip());
    return !file.empty() && std::filesystem::is_regular_file(file, ec) ? file : std::string();
}

CustomReport::CustomReport() { buildLayout(); }

Control& CustomReport::shown(Band& band, Control c, crv::VarRef source, std::string picture)
{
    Shown& s = shown_.emplace_back();
    s.band = band.name;
    s.control = c.name;
    s.source = source;
    s.picture = std::move(picture);
    c.use = ref(s.text);
    return band.add(std::move(c));
}

Control& CustomReport::ctl(std::string_view name)
{
    Control* c = report.control(name);
    if (!c)
        throw std::logic_error("no report control " + std::string(name));
    return *c;
}

void CustomReport::setPicture(std::string_view control, const std::string& picture)
{
    for (Shown& s : shown_)
        if (s.control == control)
            s.picture = picture;
}

void CustomReport::buildLayout()
{
    report.paper = Paper::Letter;
    report.orientation = Orientation::Portrait;
    report.detailArea = {500, 1604, 7500, 8250};
    report.font = Font{"Arial Narrow", 8, Black, 400};

    Band& h = report.header;
    h.x = 500, h.y = 500, h.w = 7677;
    Control& logo = h.add(Control("?IMAGE1", ControlType::Image, 10, 10, 958, 656));
    logo.hidden = true;
    shown(h, Control("?COMPANYNAME", ControlType::String, 0, 0), ref(COMPANYNAME), "@s40").font = Font{"Arial Narrow", 20};
    shown(h, Control("?REPORTTITLE", ControlType::String, 0, 313), ref(REPORTTITLE), "@s40").font = Font{"Arial Narrow", 20};
    Control run("?RUNPROMPT", ControlType::String, 6719, 73);
    run.text = "Run:";
    h.add(run);
    shown(h, Control("?REPORTRUNDATE", ControlType::String, 7052, 73), ref(REPORTRUNDATE), "@d1").font = Font{"Arial Narrow", 10};
    // The time goes just below the date's line (its design place, 208, would overprint the date
    // by the depth of a 10-point line).
    const Font runFont{"Arial Narrow", 10};
    shown(h, Control("?REPORTRUNTIME", ControlType::String, 7063, 73 + lineHeight(runFont)), ref(REPORTRUNTIME), "@t3")
        .font = runFont;
    for (int k = 1; k <= 42; ++k)
        if (k != 41)
            shown(h, Control("?H" + std::to_string(k), ControlType::Text, 0, 844, 302), ref(H[size_t(k)]), "@s50").hidden = true;
    h.add(Control("?LINE1", ControlType::Line, 10, 1000, 7469, 0));

    Band& d = report.addDetail("?DETAIL");
    Control& dbar = d.add(Control("?DBAR", ControlType::Box, 0, 0, 7490, 63));
    dbar.hidden = true;
    for (int k = 1; k <= 20; ++k)
        shown(d, Control("?PRINTSTRING" + std::to_string(k), ControlType::String, 10, 10, 302), ref(PRINTSTRING[size_t(k)]), "@s100")
            .hidden = true;
    Control memo("?PRINTMEMO", ControlType::Text, 10, 10, 302);
    memo.use = ref(PRINTMEMO);
    memo.hidden = true;
    d.add(memo);
    for (int j = 1; j <= 20; ++j) {
        Control& c = shown(d, Control("?PRINTNUMERIC" + std::to_string(j), ControlType::String, 10, 10, 302),
                           ref(PRINTNUMERIC[size_t(j)]), kNumberPicture);
        c.align = Align::Right;
        c.hidden = true;
    }
    for (int n = 1; n <= 10; ++n) {
        Control c("?CHECK" + std::to_string(n), ControlType::Check, 10, 10);
        c.use = ref(CHECK[size_t(n)]);
        c.hidden = true;
        d.add(c);
    }

    Band& t = report.addDetail("?TOTALS");
    t.add(Control("?TBAR", ControlType::Box, 10, 0, 7490, 104)).hidden = true;
    t.add(Control("?LINE2", ControlType::Line, 10, 10, 7469, 0));
    shown(t, Control("?TOTALTEXT", ControlType::String, 10, 31), ref(TOTALTEXT), "@s50");
    for (int j = 1; j <= 20; ++j) {
        Control& c = shown(t, Control("?T" + std::to_string(j), ControlType::String, 10, 31, 302), ref(T[size_t(j)]), kNumberPicture);
        c.align = Align::Right;
        c.hidden = true;
    }

    Band& s = report.addDetail("?SPACE");
    s.add(Control("?SBAR", ControlType::Box, 0, 0, 7490, 115)).hidden = true;
    Control dot("?SPACEDOT", ControlType::String, 2375, 10);
    dot.text = ".";
    dot.font = Font{"Arial Narrow", 8, kWhite};
    s.add(dot);

    Band& n = report.addDetail("?NODETAILS");
    n.add(Control("?TBAR:2", ControlType::Box, 0, 0, 7490, 104)).hidden = true;
    for (int j = 1; j <= 20; ++j) {
        Control& c = shown(n, Control("?T" + std::to_string(j) + ":2", ControlType::String, 10, 31, 302), ref(T[size_t(j)]),
                           kNumberPicture);
        c.align = Align::Right;
        c.hidden = true;
    }
    for (int k = 1; k <= 20; ++k)
        shown(n, Control("?PRINTSTRING" + std::to_string(k) + ":2", ControlType::String, 10, 10, 302),
              ref(PRINTSTRING[size_t(k)]), "@s100")
            .hidden = true;
    for (int j = 1; j <= 20; ++j) {
        Control& c = shown(n, Control("?PRINTNUMERIC" + std::to_string(j) + ":2", ControlType::String, 10, 10, 302),
                           ref(PRINTNUMERIC[size_t(j)]), kNumberPicture);
        c.align = Align::Right;
        c.hidden = true;
    }

    Band& f = report.footer;
    f.x = 500, f.y = 10000, f.w = 7677, f.h = 750;
    shown(f, Control("?LIMIT1", ControlType::String, 0, 0, 7677), ref(LIMIT1), "@s255");
    Control page("?PAGEPROMPT", ControlType::String, 6781, 406);
    page.text = "Page:";
    page.font = Font{"Arial Narrow", 10};
    f.add(page);
    Control pageNo("?REPORTPAGENO", ControlType::PageNo, 7156, 406);
    pageNo.picture = "@n4";
    pageNo.font = Font{"Arial Narrow", 10};
    f.add(pageNo);
    // The formula lines end short of the page number beside the last two.
    for (int k = 1; k <= 4; ++k)
        shown(f, Control("?FORMULA" + std::to_string(k), ControlType::String, 0, 125 * k, 6700, 188), ref(FORMULA[size_t(k)]),
              "@s255");
    Control credit("?CREDITSTRING", ControlType::String, 10, 635);
    credit.text = kCredit;
    credit.font = Font{"Arial Narrow", 6};
    f.add(credit);
    shown(f, Control("?MOD:REPORTNAME", ControlType::String, 2073, 635), ref(MOD_REPORTNAME), "@s50").font =
        Font{"Arial Narrow", 6};
}

void CustomReport::printBand(const std::string& name)
{
    Band* band = name == "?HEADER" ? &report.header : name == "?FOOTER" ? &report.footer : report.band(name);
    const bool onPage = band->kind == BandKind::Header || band->kind == BandKind::Footer;
    const int origin = onPage ? band->x : report.detailArea.x;
    const int right = report.size().width - kPrinterReach - origin;
    for (Shown& s : shown_) {
        if (s.band != name)
            continue;
        Control* c = band->find(s.control);
        if (!c || c->hidden)
            continue;
        const crv::Value v = s.source.get();
        std::string text = s.picture.empty() ? v.text() : crv::format(v, s.picture);
        text = isNumberPicture(s.picture) || s.picture.empty() || s.picture[1] != 's' ? trimmed(text) : crv::clip(text);
        int width = right - c->x;
        if (c->w > 0)
            width = std::min(width, c->w - c->offset);
        // A text that starts at its control runs up to the next control on its line, at most.
        if (c->w == 0 && c->align == Align::Left) {
            const int half = lineHeight(report.fontOf(*band, *c)) / 2;
            for (const Control& o : band->controls)
                if (!o.hidden && &o != c && o.x > c->x && o.type != ControlType::Line && o.type != ControlType::Box &&
                    std::abs(o.y - c->y) < half)
                    width = std::min(width, o.x - c->x - 40);
        }
        // A figure wider than its column is never cut to fewer digits: it prints as marks that
        // say it did not fit, as a spreadsheet's cell does.
        if (isNumberPicture(s.picture) && textWidth(text, report.fontOf(*band, *c)) > width) {
            const Font f = report.fontOf(*band, *c);
            std::string marks = "#";
            while (textWidth(marks + "#", f) <= width)
                marks += "#";
            text = textWidth(marks, f) <= width ? marks : std::string();
        }
        // A wrapped control (a heading) keeps its whole text: the engine breaks it into lines.
        s.text = c->type == ControlType::Text ? std::move(text) : fitted(std::move(text), report.fontOf(*band, *c), width);
    }
    if (!onPage)
        report.print(*band);
}

void CustomReport::place(std::string_view control, int x, int width, bool withPicture)
{
    Control& c = ctl(control);
    c.x = x;
    c.w = width;
    c.hidden = false;
    if (withPicture)
        setPicture(control, std::string(UsedQueue.UQUSERPICTURE.clip()));
}

void CustomReport::justify(std::string_view control, bool rightOffset)
{
    Control& c = ctl(control);
    const std::string j = std::string(UsedQueue.UQJUSTIFICATION.clip());
    if (j == "Left")
        c.align = Align::Left;
    else if (j == "Right")
        c.align = Align::Right;
    else if (j == "Center")
        c.align = Align::Center;
    if (rightOffset && c.align == Align::Right)
        c.offset = int(CRH.FontSize) * 10;
}

void CustomReport::setupPaper()
{
    const std::string paper = std::string(CRH.PAPER.clip());
    const bool landscape = std::string(CRH.ORIENTATION.clip()) == "L";
    int shift = 0;
    auto shape = [&](Paper p, bool turn, int areaW, int areaH, int footerY, int detailW, int by) {
        report.paper = p;
        if (turn)
            report.orientation = Orientation::Landscape;
        if (areaW)
            report.detailArea.w = areaW;
        if (areaH)
            report.detailArea.h = areaH;
        if (footerY)
            report.footer.y = footerY;
        if (detailW)
            report.band("?DETAIL")->w = detailW;
        shift = by;
    };
    if (paper == "Legal")
        landscape ? shape(Paper::Legal, true, 13000, 5750, 7500, 13000, 5500) : shape(Paper::Legal, false, 0, 11250, 13000, 0, 0);
    else if (paper == "Ledger")
        landscape ? shape(Paper::Ledger, true, 16000, 0, 0, 16000, 8500) : shape(Paper::Ledger, false, 0, 14250, 16000, 0, 0);
    else if (landscape)
        shape(Paper::Letter, true, 10000, 5750, 7500, 10000, 2500);
    for (const char* name : {"?RUNPROMPT", "?REPORTRUNDATE", "?REPORTRUNTIME", "?PAGEPROMPT", "?REPORTPAGENO"})
        ctl(name).x += shift;
}

void CustomReport::applyReportFonts()
{
    const Font view = viewFont(int(CRH.FontSize));
    for (const char* line : {"?LINE1", "?LINE2"})
        ctl(line).colour = view.colour;
    if (CRH.FontSize != 8)
        ctl("?LINE1").y = 1000 + int(CRH.FontSize - 8) * 20;
    std::vector<std::string> whole{"?PRINTMEMO", "?TOTALTEXT"};
    for (int k = 1; k <= 42; ++k)
        if (k != 41)
            whole.push_back("?H" + std::to_string(k));
    for (int k = 1; k <= 20; ++k)
        for (const char* prefix : {"?PRINTSTRING", "?PRINTNUMERIC", "?T"})
            whole.push_back(prefix + std::to_string(k));
    for (const std::string& name : whole)
        ctl(name).font = view;
    std::vector<std::string> keepSize{"?COMPANYNAME", "?REPORTTITLE", "?RUNPROMPT", "?REPORTRUNDATE", "?REPORTRUNTIME",
                                      "?LIMIT1", "?PAGEPROMPT", "?REPORTPAGENO"};
    for (int k = 1; k <= 4; ++k)
        keepSize.push_back("?FORMULA" + std::to_string(k));
    for (int k = 1; k <= 5; ++k)
        keepSize.push_back("?CHECK" + std::to_string(k));
    for (const std::string& name : keepSize) {
        Control& c = ctl(name);
        c.font = viewFont(c.font ? c.font->size : report.font.size);
    }
    Control& credit = ctl("?CREDITSTRING");
    credit.font->colour = view.colour;
}

void CustomReport::placeReportLogo()
{
    crv::FileManager* images = moduleFile("IMAGES");
    if (!images || images->open() != 0)
        return;
    IMAGES.clear();
    IMG.Type = "Lensgrid";
    IMG.NumericID = int32_t(CRH.ReportID);
    const bool found = images->tryFetch(IMAGES.KeyTypeNumericID) == 0;
    const char placement = IMG.Placement.blank() ? ' ' : IMG.Placement[0];
    const bool none = !found || IMG.Filename.blank() || placement == 'N';
    const std::string file = none ? std::string() : extractViewLogo();
    images->close();
    if (none)
        return;
    Control& logo = ctl("?IMAGE1");
    logo.hidden = file.empty(); // a picture that cannot be had leaves its place empty
    logo.text = file;
    if (const auto size = imageSize(file)) {
        logo.w = size->width;
        logo.h = size->height;
    }
    if (logo.h > 660) {
        const double ratio = double(logo.w) / logo.h;
        logo.h = 660;
        logo.w = int(std::lround(ratio * 660));
    }
    if (placement == 'L') {
        ctl("?COMPANYNAME").x += 250 + logo.w;
        ctl("?REPORTTITLE").x += 250 + logo.w;
    } else if (placement == 'C') {
        const bool landscape = report.orientation == Orientation::Landscape;
        const int centre = !landscape ? 3750 : report.paper == Paper::Legal ? 6500 : 5000;
        logo.x = centre - logo.w / 2;
        std::vector<std::string> moved{"?COMPANYNAME", "?REPORTTITLE", "?RUNPROMPT", "?REPORTRUNDATE", "?REPORTRUNTIME", "?LINE1"};
        for (int k = 1; k <= 42; ++k)
            if (k != 41)
                moved.push_back("?H" + std::to_string(k));
        for (const std::string& name : moved)
            ctl(name).y += 700;
        report.detailArea.y = ctl("?LINE1").y + 600;
        report.detailArea.h -= 700;
    }
}

int CustomReport::printedWidth() { return std::max(int(double(UsedQueue.UQWIDTH) * 15 * widthScale_), neededWidth()); }

// A column is as wide as its heading's longest word needs, and a true/false column as its words
// too, whatever width the designer stored: narrower, a heading breaks into letters, "False"
// prints as "F", "Yes" and "No" are lost and a check box runs over the next column.
int CustomReport::neededWidth()
{
    const std::string style(UsedQueue.UQTRUEFALSETYPE.clip());
    const Font detail = report.fontOf(*report.band("?DETAIL"), ctl("?PRINTSTRING1"));
    const Font heading = report.fontOf(report.header, ctl("?H1"));
    int need = style.empty()   ? 0
               : style == "TF" ? std::max(textWidth("True", detail), textWidth("False", detail))
               : style == "YN" ? std::max(textWidth("Yes", detail), textWidth("No", detail))
                               : 210; // the check box and its margins
    const std::string title(UsedQueue.UQCOLUMNNAME.clip());
    for (size_t at = 0; at < title.size();) {
        const size_t end = std::min(title.find(' ', at), title.size());
        need = std::max(need, textWidth(std::string_view(title).substr(at, end - at), heading));
        at = end + 1;
    }
    return need + 60;
}

void CustomReport::assignColumns()
{
    // Columns wider in all than the page's detail area are narrowed alike, so that the last one
    // still ends inside the margin and no figure runs off the paper.
    long total = 10;
    for (size_t i = 1; i <= UsedQueue.records(); ++i) {
        UsedQueue.get(i);
        total += std::max(long(UsedQueue.UQWIDTH) * 15, long(neededWidth()));
    }
    const long room = report.detailArea.w - 20;
    widthScale_ = total > room && total > 10 ? double(room - 10) / double(total - 10) : 1.0;
    columnX_ = 10;
    hasTotalsRow_ = false;
    checkCount_ = 0;
    slotCode_.assign(UsedQueue.records() + 1, std::string());
    for (size_t i = 1; i <= UsedQueue.records(); ++i) {
        UsedQueue.get(i);
        const int slot = UsedQueue.DATAQPOINTER;
        if (slot >= 1 && slot <= 42)
            slotPicture_[size_t(slot)] = std::string(UsedQueue.UQUSERPICTURE.clip());
        if (std::string(UsedQueue.UQTRUEFALSETYPE.clip()) == "Check")
            for (int n = 1; n <= 10; ++n)
                if (checkSlot_[size_t(n)] == 0) {
                    checkSlot_[size_t(n)] = uint8_t(slot);
                    break;
                }
        if (std::string(UsedQueue.UQTRUEFALSETYPE.clip()) == "Check")
            ++checkCount_;
        assignReportSlots(int(i));
        if (!UsedQueue.UQTRUEFALSETYPE.blank())
            placeCheckBox();
        if (std::string(UsedQueue.UQFIELDNAME.clip()) == "Calculated Field")
            for (int k = 1; k <= 4; ++k)
                if (FORMULA[size_t(k)].blank()) {
                    FORMULA[size_t(k)] = std::string(UsedQueue.UQCOLUMNNAME.clip()) + "=" + std::string(UsedQueue.UQFORMULA.clip());
                    break;
                }
        columnX_ += printedWidth();
    }
    ctl("?LINE1").w = columnX_;
    ctl("?LINE2").w = columnX_;
    makeRoomForHeadings();
}

void CustomReport::makeRoomForHeadings()
{
    // A heading longer than its column wraps inside it; the rule and the rows move down by the
    // lines added, so nothing of the heading is cut or overprinted.
    const Band& header = report.header;
    int lines = 1, lineH = 0;
    for (int k = 1; k <= 42; ++k) {
        if (k == 41)
            continue;
        const Control& c = ctl("?H" + std::to_string(k));
        if (c.hidden || c.w <= 0)
            continue;
        const Font f = report.fontOf(header, c);
        // A hair short of the column, so a heading never touches the next one.
        const std::string text = headingLines(std::string(H[size_t(k)].clip()), f, std::max(c.w - std::max(30, c.offset), 1));
        H[size_t(k)] = text;
        lines = std::max(lines, int(wrapText(text, f, c.w).size()));
        lineH = std::max(lineH, lineHeight(f));
    }
    const int extra = (lines - 1) * lineH;
    if (extra <= 0)
        return;
    ctl("?LINE1").y += extra;
    report.detailArea.y += extra;
    report.detailArea.h -= extra;
}

void CustomReport::assignReportSlots(int position)
{
    const int slot = UsedQueue.DATAQPOINTER;
    const int width = printedWidth();
    bool heading = false, subtotal = false;
    for (size_t p = 1; p <= SortQueue.records(); ++p)
        if (SortQueue.entry(p).SQFIELDNAME == UsedQueue.UQCOLUMNNAME) {
            heading = std::string(SortQueue.entry(p).SQHEADING.clip()) == "H";
            subtotal = std::string(SortQueue.entry(p).SQSUBTOTAL.clip()) == "S";
            break;
        }
    const std::string hk = "?H" + std::to_string(slot);
    if (slot >= 1 && slot <= 20) {
        const std::string k = std::to_string(slot);
        slotCode_[size_t(position)] = "S" + k;
        H[size_t(slot)] = std::string(UsedQueue.UQCOLUMNNAME.clip());
        place(hk, columnX_, width, false);
        const bool memoPicture = std::string(UsedQueue.UQPICTURE.clip()) == "@s300";
        auto placeText = [&](const std::string& name) {
            if (memoPicture) {
                ctl(name).hidden = false; // keeps its design place and picture
            } else {
                place(name, columnX_, width, false);
                setPicture(name, textPicture(UsedQueue.buffer())); // as the window shows the cell
            }
            justify(name);
        };
        placeText("?PRINTSTRING" + k);
        if (subtotalsOnly_)
            placeText("?PRINTSTRING" + k + ":2");
        else
            slotShowsOnChange_[size_t(slot)] = heading;
        slotHasSubtotal_[size_t(slot)] = subtotal;
        slotX_[size_t(slot)] = columnX_;
        if (std::string(UsedQueue.UQTRUEFALSETYPE.clip()) == "Check") {
            ctl("?PRINTSTRING" + k).hidden = true;
            ctl("?PRINTSTRING" + k + ":2").hidden = true;
        }
    } else if (isNumericSlot(slot)) {
        const std::string j = std::to_string(slot - 20);
        slotCode_[size_t(position)] = "N" + j;
        H[size_t(slot)] = std::string(UsedQueue.UQCOLUMNNAME.clip());
        place(hk, columnX_, width, false);
        ctl(hk).align = Align::Right; // over the figures, which are
        ctl(hk).offset = int(CRH.FontSize) * 10;
        place("?PRINTNUMERIC" + j, columnX_, width, true);
        slotX_[size_t(slot)] = columnX_;
        justify("?PRINTNUMERIC" + j, true);
        if (heading && subtotalsOnly_) {
            place("?PRINTNUMERIC" + j + ":2", columnX_, width, true);
            justify("?PRINTNUMERIC" + j + ":2", true);
        } else {
            slotShowsOnChange_[size_t(slot)] = heading;
        }
        slotHasSubtotal_[size_t(slot)] = subtotal;
        if (UsedQueue.UQTOTAL) {
            hasTotalsRow_ = true;
            for (const std::string& t : {"?T" + j, "?T" + j + ":2"}) {
                place(t, columnX_, width, true);
                justify(t, true);
            }
        }
        const std::string picture = std::string(UsedQueue.UQUSERPICTURE.clip());
        if (heading && picture.find_first_of("bB") == std::string::npos) {
            // A repeated value, suppressed as zero, prints blank.
            setPicture("?PRINTNUMERIC" + j, picture + "b");
            if (slot == 21) {
                setPicture("?PRINTNUMERIC1:2", picture + "b");
                // The level's value and its total would print on top of each other.
                if (subtotalsOnly_)
                    ctl("?T1:2").hidden = true;
            } else {
                ctl("?T" + j).hidden = true;
                ctl("?T" + j + ":2").hidden = true;
            }
        }
    } else if (slot == kMemoSlot) {
        H[42] = std::string(UsedQueue.UQCOLUMNNAME.clip());
        place("?H42", columnX_, width, false);
        place("?PRINTMEMO", columnX_, width, false);
        justify("?PRINTMEMO");
        slotX_[42] = columnX_;
    }
}

void CustomReport::placeCheckBox()
{
    int n = 1;
    while (n <= 10 && checkSlot_[size_t(n)] != UsedQueue.DATAQPOINTER)
        ++n;
    if (n > 10)
        return;
    Control& c = ctl("?CHECK" + std::to_string(n));
    c.hidden = false;
    const int width = printedWidth();
    const std::string j = std::string(UsedQueue.UQJUSTIFICATION.clip());
    if (j == "Left")
        c.x = columnX_ + 30, c.align = Align::Left;
    else if (j == "Right")
        c.x = columnX_ + width - 180, c.align = Align::Right;
    else if (j == "Center")
        c.x = columnX_ + width / 2 - 75, c.align = Align::Center;
}

void CustomReport::sizeReadabilityBars()
{
    if (barColour_ == -1)
        return;
    const int high = int(CRH.FontSize) * 18;
    for (const char* bar : {"?DBAR", "?SBAR", "?TBAR", "?TBAR:2"}) {
        Control& c = ctl(bar);
        c.h = std::string(bar).find("TBAR") != std::string::npos ? high + 31 : high;
        if (std::string_view(bar) == "?TBAR")
            totalsBarHeight_ = c.h;
        c.w = ctl("?LINE1").w;
        c.colour = barColour_;
        c.fill = barColour_;
    }
}

int CustomReport::levelSlot(int level) const
{
    const crv::Str<30>& name = SortQueue.entry(size_t(level)).SQFIELDNAME;
    for (size_t i = 1; i <= UsedQueue.records(); ++i)
        if (UsedQueue.entry(i).UQCOLUMNNAME == name)
            return UsedQueue.entry(i).DATAQPOINTER;
    return 0;
}

void CustomReport::prepare()
{
    levelTotals_ = {};
    T = {};
    barCount_ = 0;
    subtotalsOnly_ = CRH.SUBTOTALSONLY == 1;
    doubleSpace_ = CRH.DOUBLESPACE == 1;
    barColour_ = int(CRH.ReadabilityBars);
    if (PayrollInfoRestricted == 1 || PayrollRowsWithheld == 1)
        FORMULA[1] = "Information restricted due to insufficient user access level.";
    setupPaper();
    if (std::string(CRH.Typeface.clip()) != "MS Sans Serif" || CRH.FontSize != 8 || CRH.FontColor != 0 || CRH.FontStyle != 400)
        applyReportFonts();
    placeReportLogo();
    REPORTTITLE = std::string(CRH.ReportTitle.clip());
    RXQUEUE.clear();
    totalsOnlyLevel_ = 0;
    if (subtotalsOnly_)
        for (int p = int(SortQueue.records()); p >= 1 && totalsOnlyLevel_ == 0; --p)
            if (std::string(SortQueue.entry(size_t(p)).SQSUBTOTAL.clip()) == "S")
                totalsOnlyLevel_ = p;
    assignColumns();
    sizeReadabilityBars();
    const std::string filter = std::string(CRH.Filter.clip());
    if (!filter.empty())
        LIMIT1 = (subtotalsOnly_ ? "Record Filter (Totals Only): " : "Record Filter: ") + filter;
    else
        LIMIT1 = subtotalsOnly_ ? "No Filter (Totals Only) - All Totals are Displayed" : "No Filter - All Records Displayed";
    rowCount_ = int(DataQueue.records()) - (hasTotalsRow_ && DataQueue.records() > 0 ? 1 : 0);
    rowIndex_ = 0;
    previous_ = DataRow();
    printBand("?HEADER");
    printBand("?FOOTER");

    RXQUEUE.add(crv::clip(COMPANYNAME));
    RXQUEUE.add(std::string(REPORTTITLE.clip()));
    RXQUEUE.add("");
    std::string captions;
    for (size_t i = 1; i <= UsedQueue.records(); ++i)
        captions += (i > 1 ? "\t" : "") + std::string(UsedQueue.entry(i).UQCOLUMNNAME.clip());
    RXQUEUE.add(captions);
}

bool CustomReport::printRows(int count)
{
    for (int n = 0; n < count; ++n) {
        if (rowIndex_ >= rowCount_)
            return false;
        ++rowIndex_;
        printRow();
    }
    return rowIndex_ < rowCount_;
}

void CustomReport::printRow()
{
    DataQueue.get(size_t(rowIndex_));
    const DataRow row = DataQueue.buffer();
    auto differs = [&](int slot) {
        if (isNumericSlot(slot))
            return crv::Number::fromDouble(slotNumber(row, slot)).rounded(2) !=
                   crv::Number::fromDouble(slotNumber(previous_, slot)).rounded(2);
        return slotText(row, slot) != slotText(previous_, slot);
    };
    const int levels = int(SortQueue.records());
    // The outermost level whose value changed closes its group and every group inside it,
    // innermost first, so that no inner subtotal runs on across two outer groups.
    if (rowIndex_ >= 2) {
        int from = 0;
        for (int p = 1; p <= levels && from == 0; ++p) {
            const int slot = levelSlot(p);
            if (slot >= 1 && slot <= 40 && differs(slot))
                from = p;
        }
        if (from)
            for (int p = levels; p >= from; --p) {
                const int slot = levelSlot(p);
                totalTextSlot_ = 0;
                if (slot >= 1 && slot <= 40 && slotHasSubtotal_[size_t(slot)]) {
                    totalTextSlot_ = slot;
                    levelFooter(p, slot);
                }
            }
    }
    for (int k = 1; k <= 20; ++k) {
        PRINTSTRING[size_t(k)] = slotText(row, k);
        PRINTNUMERIC[size_t(k)] = slotNumber(row, 20 + k);
    }
    PRINTMEMO = slotText(row, kMemoSlot);

    // A level's value prints when it or an outer level changed; a repeat is left blank.
    bool changed = rowIndex_ == 1;
    for (int p = 1; p <= levels; ++p) {
        const int slot = levelSlot(p);
        if (slot < 1 || slot > 40)
            continue;
        changed = changed || differs(slot);
        if (!slotShowsOnChange_[size_t(slot)])
            continue;
        if (changed)
            continue;
        if (isNumericSlot(slot))
            PRINTNUMERIC[size_t(slot - 20)] = 0;
        else
            PRINTSTRING[size_t(slot)].clear();
    }
    for (int slot = 1; slot <= 40; ++slot)
        if (slotHasSubtotal_[size_t(slot)])
            for (int k = 1; k <= 20; ++k)
                levelTotals_[size_t(k)][size_t(slot)] += slotNumber(row, 20 + k);
    for (int k = 1; k <= 20; ++k)
        levelTotals_[size_t(k)][41] += slotNumber(row, 20 + k);
    for (int n = 1; n <= 10; ++n)
        CHECK[size_t(n)] = n <= checkCount_ && slotText(row, checkSlot_[size_t(n)]) == "X";
    if (!subtotalsOnly_) {
        barStep();
        printBand("?DETAIL");
        exportDetailLine();
        if (doubleSpace_)
            spaceLine(true);
    }
    previous_ = row;
}

void CustomReport::levelFooter(int level, int slot)
{
    Control& line2 = ctl("?LINE2");
    line2.x = slotX_[size_t(slot)];
    line2.w = columnX_ - slotX_[size_t(slot)];
    std::string name;
    for (size_t i = 1; i <= UsedQueue.records(); ++i)
        if (UsedQueue.entry(i).DATAQPOINTER == slot) {
            name = std::string(UsedQueue.entry(i).UQCOLUMNNAME.clip());
            break;
        }
    // The group's own value, from its last row: a level printed only on change (or not at all,
    // subtotals only) has no shown value to take.
    const std::string value = isNumericSlot(slot)
                                  ? trimmed(crv::format(crv::Value(slotNumber(previous_, slot)), slotPicture_[size_t(slot)]))
                                  : crv::clip(slotText(previous_, slot));
    TOTALTEXT = crv::clip(name + " " + value.substr(0, 50)) + " Total:";
    showTotals(size_t(slot));
    for (int k = 1; k <= 20; ++k)
        levelTotals_[size_t(k)][size_t(slot)] = 0;
    captionAt(slotX_[size_t(slot)]);
    // Subtotals only: each group's subtotal line as the view shows it, caption and totals,
    // never what the group's last row holds; the innermost level's lines follow each other.
    const bool onlyLine = subtotalsOnly_ && level == totalsOnlyLevel_;
    barStep();
    printBand("?TOTALS");
    totalsFlag_ = 0;
    exportTotalLine();
    if (doubleSpace_)
        spaceLine(true);
    if (!onlyLine)
        spaceLine(true);
}

void CustomReport::finish()
{
    for (int p = int(SortQueue.records()); p >= 1; --p) {
        const int slot = levelSlot(p);
        totalTextSlot_ = 0;
        if (slot >= 1 && slot <= 40 && slotHasSubtotal_[size_t(slot)]) {
            totalTextSlot_ = slot;
            levelFooter(p, slot);
        }
    }
    if (!hasTotalsRow_)
        return;
    const Control& line1 = ctl("?LINE1");
    Control& line2 = ctl("?LINE2");
    line2.x = line1.x;
    line2.w = line1.w;
    TOTALTEXT = "Report Total:";
    showTotals(41);
    captionAt(line1.x);
    barStep();
    printBand("?TOTALS");
    totalsFlag_ = 1;
    exportTotalLine();
    if (doubleSpace_)
        spaceLine(true);
}

void CustomReport::showTotals(size_t level)
{
    // What the window shows on the line: each column's sum, a running total's value where the
    // rows end, and a "Calculate" column's formula over those sums (never a sum of its rows).
    std::vector<double> sums(20, 0.0);
    for (int k = 1; k <= 20; ++k)
        sums[size_t(k - 1)] = levelTotals_[size_t(k)][level];
    for (size_t i = 1; i <= UsedQueue.records(); ++i) {
        const UsedRow& u = UsedQueue.entry(i);
        if (isNumericSlot(u.DATAQPOINTER) && !u.UQRUNNING.blank())
            sums[size_t(u.DATAQPOINTER - kFirstNumericSlot)] = slotNumber(previous_, u.DATAQPOINTER);
    }
    for (int k = 1; k <= 20; ++k)
        T[size_t(k)] = sums[size_t(k - 1)];
    for (size_t i = 1; i <= UsedQueue.records(); ++i) {
        const UsedRow& u = UsedQueue.entry(i);
        if (isNumericSlot(u.DATAQPOINTER) && u.UQTOTAL == 2)
            T[size_t(u.DATAQPOINTER - 20)] = columnTotal(i, sums);
    }
}

void CustomReport::captionAt(int x)
{
    // The caption runs up to the first total to its right.
    Control& caption = ctl("?TOTALTEXT");
    caption.x = x;
    caption.w = std::max(columnX_ - x, 0);
    const Band& totals = *report.band("?TOTALS");
    const int lineH = lineHeight(report.fontOf(totals, caption));
    for (int j = 1; j <= 20; ++j)
        ctl("?T" + std::to_string(j)).y = kTotalsY;
    ctl("?TBAR").h = totalsBarHeight_;
    for (int j = 1; j <= 20; ++j) {
        const Control& t = ctl("?T" + std::to_string(j));
        if (t.hidden || t.x + t.w <= x)
            continue;
        if (t.x > x) {
            caption.w = std::min(caption.w, t.x - x);
        } else {
            // A total in the caption's own column: the caption keeps to the left of its figure.
            std::string figure;
            for (const Shown& s : shown_)
                if (s.control == t.name)
                    figure = trimmed(crv::format(crv::Value(T[size_t(j)]), s.picture));
            const int right = t.x + t.w - t.offset - textWidth(figure, report.fontOf(totals, t)) - 60;
            caption.w = std::min(caption.w, std::max(right - x, 0));
        }
    }
    // A caption with no room for itself beside the figures takes a line of its own above them
    // (running on to the page's edge), and the figures print on the line below.
    if (textWidth(crv::clip(TOTALTEXT), report.fontOf(totals, caption)) <= caption.w)
        return;
    caption.w = 0;
    for (int j = 1; j <= 20; ++j)
        ctl("?T" + std::to_string(j)).y = kTotalsY + lineH;
    ctl("?TBAR").h = totalsBarHeight_ + lineH;
}

void CustomReport::spaceLine(bool barStepFirst)
{
    if (barStepFirst)
        barStep();
    printBand("?SPACE");
    RXQUEUE.add("");
}

void CustomReport::barStep()
{
    if (barColour_ == -1)
        return;
    ++barCount_;
    const bool shade = barCount_ <= 3;
    if (barCount_ >= 6)
        barCount_ = 0;
    for (const char* bar : {"?DBAR", "?TBAR", "?SBAR"})
        ctl(bar).hidden = !shade;
}

namespace {
void appendCell(std::string& line, const std::string& text)
{
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    line += text;
}
std::string leftNumber(double v, const std::string& picture)
{
    std::string s = crv::format(crv::Value(v), picture);
    return s.erase(0, s.find_first_not_of(' '));
}
} // namespace

void CustomReport::exportDetailLine()
{
    std::string line;
    for (size_t i = 1; i < slotCode_.size(); ++i) {
        const std::string& code = slotCode_[i];
        const UsedRow& col = UsedQueue.entry(i);
        if (!code.empty() && code[0] == 'S')
            appendCell(line, std::string(PRINTSTRING[size_t(std::stoi(code.substr(1)))].clip()));
        else if (!code.empty() && code[0] == 'N')
            appendCell(line, leftNumber(PRINTNUMERIC[size_t(std::stoi(code.substr(1)))], std::string(col.UQUSERPICTURE.clip())));
        if (i + 1 < slotCode_.size())
            appendCell(line, "\t");
    }
    RXQUEUE.add(line);
}

void CustomReport::exportTotalLine()
{
    std::string line;
    for (size_t i = 1; i < slotCode_.size(); ++i) {
        const std::string& code = slotCode_[i];
        const UsedRow& col = UsedQueue.entry(i);
        // Subtotals only as well: the group's caption, not its last row's texts.
        if (totalTextSlot_ != 0 && col.DATAQPOINTER == totalTextSlot_) {
            appendCell(line, std::string(TOTALTEXT.clip()));
        }
        if (col.UQTOTAL && !code.empty() && code[0] == 'N')
            appendCell(line, leftNumber(T[size_t(std::stoi(code.substr(1)))], std::string(col.UQUSERPICTURE.clip())));
        if (i + 1 < slotCode_.size())
            appendCell(line, "\t");
    }
    RXQUEUE.add(line);
}

void CustomReport::exportTrailer()
{
    RXQUEUE.add("");
    RXQUEUE.add("Report Type: " + std::string(MOD_REPORTNAME.clip()));
    if (!LIMIT1.blank())
        RXQUEUE.add(std::string(LIMIT1.clip()));
    for (int k = 1; k <= 4; ++k)
        if (!FORMULA[size_t(k)].blank())
            RXQUEUE.add(std::string(FORMULA[size_t(k)].clip()));
    RXQUEUE.add("");
    RXQUEUE.add(kCredit);
}

} // namespace crvm2::lensgrid
