#include "crvm2/projectdocs/form_controls.h"

namespace crvm2::projectdocs {

void runForm(crv::FormManager& f, std::vector<int> history)
{
    f.standardButtons(std::move(history));
    f.run();
}

void placeTabbedBrowse(crv::WindowManager& w, crv::BrowseClass& b, int width, int height)
{
    crv::Window& win = w.window();
    win.width = width;
    win.height = height;
    auto at = [&win](int feq, int x, int y, int cw, int ch) {
        if (!feq)
            return;
        crv::Control& c = win.ctl(feq);
        c.x = x, c.y = y, c.width = cw, c.height = ch;
    };
    const int buttons = height - 20;
    at(b.sheetFeq(), 4, 4, width - 8, buttons - 8);
    at(b.listFeq(), 10, 22, width - 20, buttons - 32);
    int x = 4;
    for (int feq : {b.selectButton, b.insertButton, b.changeButton, b.deleteButton})
        if (feq)
            at(feq, x, buttons, 50, 14), x += 54;
    int right = width - 4;
    for (int feq : {w.helpButton, b.closeButton})
        if (feq)
            at(feq, right - 50, buttons, 50, 14), right -= 54;
}

} // namespace crvm2::projectdocs
