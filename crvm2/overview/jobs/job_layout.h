#pragma once
// Shared by the job cost overview's windows: placing a declared control (its label when given,
// its place and size in the window's dialog units), and the requests a view-only window takes.
#include <string>
#include <utility>

#include "crvm2/frame/stock_warning.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/window/window.h"

namespace crvm2 {

inline int place(crv::Window& w, int feq, const std::string& label, int x, int y, int width, int height)
{
    if (!label.empty())
        w.ctl(feq).label = label;
    return w.place(feq, x, y, width, height);
}

// A null label keeps the control's own; an empty one clears it.
inline void placeAt(crv::Window& w, int feq, const char* label, int x, int y, int width, int height)
{
    if (label)
        w.ctl(feq).label = label;
    w.place(feq, x, y, width, height);
}

inline int placeButton(crv::Window& w, const char* text, const char* label, int x, int y, int width, int height)
{
    const int f = w.button(text);
    placeAt(w, f, label, x, y, width, height);
    return f;
}

// A figure line: the prompt (when given) at x, the value after it. Lines stand 10 units apart:
// a line 9 high keeps clear of the next.
inline void placeField(crv::Window& w, const char* prompt, crv::Use use, const char* picture, int x, int y, int width,
                       int promptWidth)
{
    if (prompt) {
        placeAt(w, w.prompt(prompt), nullptr, x, y, promptWidth, 9);
        x += promptWidth + 2;
    }
    placeAt(w, w.string(std::move(use), picture), nullptr, x, y, width, 9);
}

// A window that only shows its record refuses an insert (1) or a delete (3) with the stock
// warning of that request and returns false; opened to view (6) it is titled "View Record".
inline bool takeViewRequest(crv::WindowManager& m)
{
    if (m.request == 1 || m.request == 3) {
        StockWarning(m.request == 1 ? 19 : 21);
        return false;
    }
    if (m.request == 6)
        m.window().title = "View Record";
    return true;
}

} // namespace crvm2
