#pragma once
// The designer's picture of a form: the page's width to scale, its bands one below the other
// under their title bars (page header, group header, detail, group footer, page footer), rulers
// in inches along the top and left, the grid, the items as they print (a field shows its name)
// and the selection with its handles. Everything is in thousandths of an inch from the
// picture's top left; the designer turns the mouse's pixels into them by the zoom.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kits/formdesigner/form_layout.h"
#include "platform/runtime/report/page.h"

namespace crv::forms {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool contains(int px, int py, int slop = 0) const
    {
        return px >= x - slop && px <= x + w + slop && py >= y - slop && py <= y + h + slop;
    }
    bool meets(const Rect& o) const { return x <= o.x + o.w && o.x <= x + w && y <= o.y + o.h && o.y <= y + h; }
};

// How the designer shows the page.
struct ViewSettings {
    int zoom = 100;        // percent: 100 is the page's own size on a 96-dot screen
    int grid = 125;        // thousandths of an inch between grid lines
    bool showGrid = true;
    bool snap = true;      // positions dragged or moved fall on the grid
};

class Canvas {
public:
    static constexpr int Ruler = 300; // the rulers' breadth, left and top
    static constexpr int Bar = 180;   // a band's title bar, above the band

    struct Area {
        Band band;
        int top = 0;    // the band's first line in the picture, below its title bar
        int height = 0;
        std::string title;
    };

    explicit Canvas(const FormLayout& layout);

    int width() const { return width_; }
    int height() const { return height_; }
    int pageWidth() const { return pageWidth_; }
    const std::vector<Area>& areas() const { return areas_; }
    const Area* area(Band band) const;
    // The band whose title bar or space holds the picture's line y (the last one below it).
    const Area* areaAt(int y) const;

    // An item's place and size in the picture; a text sized to its content is measured.
    Rect rectOf(const FormItem& item) const;
    // The topmost item whose place holds the point (within slop), or -1.
    int itemAt(const FormLayout& layout, int x, int y, int slop) const;
    // The handle of a rectangle the point is on: 0 top left, 1 top, 2 top right, 3 right,
    // 4 bottom right, 5 bottom, 6 bottom left, 7 left; -1 none.
    static int handleAt(const Rect& r, int x, int y, int slop);

    // The picture as a page: the selected items (indexes into layout.items) outlined, the
    // current one with its handles, and a rubber band while one is dragged.
    crv::report::Page draw(const FormLayout& layout, const std::vector<size_t>& selected, long current,
                           const ViewSettings& view, const Rect* rubber) const;

    // What a field item shows while designed: its field, formula or value of the print.
    static std::string label(const FormItem& item);

private:
    const FormLayout& layout_;
    std::vector<Area> areas_;
    int width_ = 0, height_ = 0, pageWidth_ = 8500;
};

// Draws the picture into a PNG at the zoom (96 dots an inch at 100 percent); an empty text on
// success, else why not.
std::string renderCanvas(const crv::report::Page& page, const std::filesystem::path& png, int zoom);

// Pixels of the picture at a zoom, to thousandths of an inch, and back.
inline int toThou(int pixels, int zoom) { return int((long long)pixels * 100000 / (96LL * zoom)); }
inline int toPixels(int thou, int zoom) { return int((long long)thou * 96 * zoom / 100000); }

} // namespace crv::forms
