#pragma once
// Placing the controls of a tabbed options window in columns, row under row, in dialog units:
// windows too full for one column of the form grid lay themselves out with it.
#include <vector>

#include "platform/runtime/window/window.h"

namespace crvm2::setup {

struct FormRows {
    crv::Window& w;
    int x = 0, y = 0;
    int promptWidth = 90; // the field starts this far right of the prompt

    // A prompt and its field (and a button beside it); prompt is 0 for none.
    void field(int prompt, int entry, int width, int button = 0, int buttonWidth = 14)
    {
        if (prompt)
            w.place(prompt, x, y + 2, promptWidth - 2, 10);
        w.place(entry, x + promptWidth, y, width, 11);
        if (button)
            w.place(button, x + promptWidth + width + 2, y, buttonWidth, 12);
        y += 14;
    }
    // A control across the column: a check box, a button, a caption.
    void line(int feq, int width, int height = 10, int step = 12)
    {
        w.place(feq, x, y, width, height);
        y += step;
    }
    // A radio group: its frame and its radios one under another.
    void radios(int option, int width, const std::vector<int>& items)
    {
        const int top = y;
        y += 10;
        for (int r : items) {
            w.place(r, x + 8, y, width - 16, 10);
            y += 11;
        }
        w.place(option, x, top, width, y - top + 3);
        y += 7;
    }
    // A frame around the rows from top to here.
    void frame(int group, int top, int width)
    {
        w.place(group, x - 6, top, width, y - top + 2);
        y += 6;
    }
};

} // namespace crvm2::setup
