#pragma once
// Placing the drill-downs' controls, in dialog units from the window's top left.
#include <string>
#include <vector>

#include "platform/runtime/window/window.h"

namespace crvm2::ledgers {

inline int at(crv::Window& w, int feq, int x, int y, int width, int height)
{
    return w.place(feq, x, y, width, height);
}

// A value that a button follows on its line ends short of the button.
inline void endBefore(crv::Window& w, int value, int button)
{
    crv::Control& v = w.ctl(value);
    const int room = w.ctl(button).x - 2 - v.x;
    if (room > 0 && v.width > room)
        v.width = room;
}

// A heading over a run of a list's columns (first to last, from 1), on the line above the list:
// the upper level of a two-level heading. The list is placed first.
struct ColumnGroup {
    size_t first, last;
    std::string text;
};
inline void groupHeadings(crv::Window& w, int list, const std::vector<ColumnGroup>& groups)
{
    for (const ColumnGroup& g : groups) {
        const crv::Control& l = w.ctl(list);
        int x = l.x, width = 0;
        for (size_t k = 1; k <= g.last && k <= l.columns.size(); ++k)
            (k < g.first ? x : width) += l.columns[k - 1].width;
        at(w, w.string(g.text), x, l.y - 9, width, 8); // a text, not the prompt of what follows
    }
}

// Rows of prompts and values inside a group, ten units apart.
struct Rows {
    crv::Window& w;
    int x, y, promptWidth, valueWidth;
    int row = 0;
    int line(const std::string& prompt, crv::Use use, const std::string& picture)
    {
        const int yy = y + 12 + row++ * 10;
        if (!prompt.empty())
            at(w, w.prompt(prompt), x + 4, yy, promptWidth, 8);
        const int f = at(w, w.string(std::move(use), picture), x + 4 + promptWidth, yy, valueWidth, 8);
        return f;
    }
};

} // namespace crvm2::ledgers
