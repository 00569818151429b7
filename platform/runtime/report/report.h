#pragma once
// The report structure and engine: bands of controls placed in thousandths of an inch,
// printed band by band onto pages that are kept as page files.
//
// Page layout: the form band and the page header print at their own positions when a page
// starts, the page footer when it ends. Detail bands (and break headers and footers) flow
// down the detail area; a band narrower than the area prints beside the previous one when
// it fits on the same row (graph bands two to a row). A band that does not fit below ends
// the page. Properties are plain members: change a control's x, font or hide flag between
// prints and the next band shows it.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/report/font.h"
#include "platform/runtime/report/page.h"
#include "platform/runtime/report/page_queue.h"
#include "platform/runtime/report/paper.h"
#include "platform/runtime/values/value.h"

namespace crv::report {

enum class ControlType {
    String,      // one line: the use variable through the picture, or the literal text
    Text,        // several lines: wrapped to the width, grows downward when h is 0
    Memo,        // the same as Text
    Image,       // the file named by the use variable or the text, at w x h (0: its own size, imageSize())
    Line,        // from (x, y) to (x + w, y + h)
    Box,         // border colour and fill
    Check,       // a box, ticked when the use variable is non-zero (or equals value)
    Option,      // a group frame with its caption
    Radio,       // a round mark, filled when the use variable equals value
    PageNo,      // the page number through the picture
    PageOfPages, // text with "{n}" and "{m}", filled in by assignPageOfPages; default "{n} of {m}"
    Graph,       // an area for a graph: the picture file named by use or text, else a placeholder
};

enum class TotalKind { None, Sum, Count, Average, Min, Max };

struct Control {
    Control(std::string name = {}, ControlType type = ControlType::String, int x = 0, int y = 0, int w = 0, int h = 0)
        : name(std::move(name)), type(type), x(x), y(y), w(w), h(h) {}

    std::string name; // "?PRINTSTRING1"
    ControlType type = ControlType::String;
    int x = 0, y = 0, w = 0, h = 0; // in the band; 0 width or height: sized to the content
    bool hidden = false;
    std::string text;               // literal text, caption, template or image file
    VarRef use;                     // the value, when set
    std::string picture;
    Align align = Align::Left;
    int offset = 0;                 // indent from the justified edge
    std::optional<Font> font;       // unset: the band's, else the report's
    Colour colour = Black;          // line colour, border of boxes, checks and radios
    Colour fill = NoColour;
    int penWidth = 0;
    std::string value;              // Radio: the use variable's value that marks it; Check: the true value

    // A total of the use variable over the detail bands printed: reset after the footer of
    // the break named by reset prints (empty: never, a report total); tally names the detail
    // bands counted (empty: every detail band).
    TotalKind total = TotalKind::None;
    std::string reset;
    std::vector<std::string> tally;

    // The total so far (the engine's state, public for tests).
    Number sum, minimum, maximum;
    long long count = 0;
    Value totalValue() const;
    void resetTotal();
};

enum class BandKind { Detail, Header, Footer, Form, BreakHeader, BreakFooter };

struct Band {
    Band(std::string name = {}, BandKind kind = BandKind::Detail) : name(std::move(name)), kind(kind) {}

    std::string name;
    BandKind kind = BandKind::Detail;
    // Header, footer and form: the position on the page. Detail bands: w for bands that
    // print side by side (0: the area's width); h 0 = as high as the lowest visible control.
    int x = 0, y = 0, w = 0, h = 0;
    bool pageBefore = false, pageAfter = false;
    std::optional<Font> font;
    std::vector<Control> controls;

    Control& add(Control c);
    // One line of fixed text, and one line showing a variable through its picture.
    Control& text(std::string name, int x, int y, int w, int h, std::string text, Align align = Align::Left);
    Control& field(std::string name, int x, int y, int w, int h, VarRef v, std::string picture,
                   Align align = Align::Left);
    Control& back() { return controls.back(); }
    Control* find(std::string_view controlName);
};

// A group of detail lines with the same value of a variable; its header prints before the
// first line of a group and its footer after the last. Breaks are nested in the order added.
struct Break {
    Break(std::string name, VarRef variable) : name(std::move(name)), variable(variable) {}

    std::string name;
    VarRef variable;
    Band header{{}, BandKind::BreakHeader};
    Band footer{{}, BandKind::BreakFooter};
    std::vector<std::string> details; // the detail bands in the break; empty: all

    bool started = false;
    Value last; // the value of the group being printed
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

class Report {
public:
    std::string jobName;  // names the print job
    Paper paper = Paper::Letter;
    Orientation orientation = Orientation::Portrait;
    PageSize customSize;  // for Paper::Custom, as the page lies
    Rect detailArea{500, 1000, 7500, 9000};
    Font font{"Arial", 10};
    int copies = 1;
    bool collate = false;
    // The report holds pay or bank numbers: its pages say so, and every file made of them (PDF,
    // mail attachment, export) is this user's alone, whatever stood under its name before.
    bool confidential = false;

    Band header{"?HEADER", BandKind::Header};
    Band footer{"?FOOTER", BandKind::Footer};
    Band form{"?FORM", BandKind::Form};
    std::deque<Band> details; // stable addresses: hold references across addDetail
    std::deque<Break> breaks;

    PageFileNamer pageFileName;         // unset: defaultPageFileName
    PageQueue* previewQueue = nullptr;  // where finished pages are listed; unset: the report's own

    Band& addDetail(std::string name, int height = 0);
    Break& addBreak(std::string name, VarRef variable);
    Band* band(std::string_view name);
    Control* control(std::string_view name); // the first control of that name in any band

    // Starts a run: no pages, totals and breaks cleared. print() opens on first use.
    void open();
    // Prints a detail band at the current position (break footers and headers first when a
    // break's value changed); starts a new page when it does not fit. Printing, endPage and
    // close throw std::runtime_error when a page file cannot be written.
    void print(Band& band);
    void print(std::string_view bandName);
    // Finishes the current page (footer, page file); nothing when no page is open.
    void endPage();
    // The footers of every open break, innermost first (the end of the data).
    void endBreaks();
    // endBreaks(), then endPage().
    void close();

    int pageNo() const { return pageNo_; }            // the page being printed (0 before the first)
    int pageCount() const;                            // pages finished
    const PageQueue& pages() const { return previewQueue ? *previewQueue : ownPages_; }
    PageSize size() const;

    // The font a control prints in.
    Font fontOf(const Band& band, const Control& control) const;
    // What a control shows now (its text, the page number, the total ...).
    std::string valueText(const Control& control) const;

private:
    void place(Band& band, const Break* footerOf = nullptr);
    void startPage();
    void render(const Band& band, int ox, int oy, const Break* footerOf);
    int bandHeight(const Band& band) const;
    int controlHeight(const Band& band, const Control& c) const;
    void tally(const Band& band);
    void resetTotals(const std::string& breakName);
    bool breakHas(const Break& b, const Band& band) const;
    void forEachControl(const std::function<void(Control&)>& f);

    bool opened_ = false;
    bool pageOpen_ = false;
    int pageNo_ = 0;
    int finished_ = 0;
    Page page_;
    int rowX_ = 0, rowY_ = 0, rowH_ = 0;
    PageQueue ownPages_;
};

} // namespace crv::report
