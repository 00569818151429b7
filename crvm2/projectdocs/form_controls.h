#pragma once
// Declaring the controls of the project-document forms: a prompt and its control in one call.
#include <string>

#include "crvm2/frame/column_fit.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/framework/window/form_manager.h"
#include <utility>
#include <vector>

#include "platform/runtime/values/date.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::projectdocs {

// A date in a spin box: the arrows step it by a day.
inline int dateSpin(crv::WindowManager& w, std::string prompt, crv::Date& d, std::string name)
{
    w.window().prompt(std::move(prompt));
    return w.window().spin({crv::ref(d), std::move(name)}, "@d1b", crv::Number(0), crv::Number(2958463));
}

// A multi-line text box.
template <size_t N>
int notes(crv::WindowManager& w, std::string prompt, crv::Str<N>& text, std::string name)
{
    w.window().prompt(std::move(prompt));
    const int f = w.window().textBox({crv::ref(text), std::move(name)});
    w.window().ctl(f).singleLine = false;
    return f;
}

// The "..." button beside a control; F2 in the control presses it unless told otherwise.
inline int lookupButton(crv::WindowManager& w, int entry, std::string label, bool f2 = true)
{
    const int b = w.window().button("...");
    w.window().ctl(b).label = std::move(label);
    w.window().ctl(b).skip = true; // Tab and Enter go on to the next entry, not to it
    w.window().ctl(b).serves = entry;
    if (f2)
        w.lookupButton(entry, b);
    return b;
}

} // namespace crvm2::projectdocs

namespace crvm2::projectdocs {

// The calendar buttons of a form: each opens "Select a Date" on its date and stores a date
// chosen there.
struct CalendarButtons {
    std::vector<std::pair<int, crv::Date*>> buttons;

    // The button after its date's control; F2 in the control presses it when asked.
    int add(crv::WindowManager& w, int entry, crv::Date& d, bool f2 = true, std::string label = {})
    {
        const int b = w.window().button("...");
        w.window().ctl(b).label = std::move(label);
        w.window().ctl(b).skip = true;
        w.window().ctl(b).serves = entry;
        if (f2)
            w.lookupButton(entry, b);
        buttons.emplace_back(b, &d);
        return b;
    }
    // True when feq was one of the buttons.
    bool take(crv::WindowManager& w, int feq) const
    {
        for (auto [button, date] : buttons)
            if (feq == button) {
                w.window().update();
                if (crv::Date d = crv::calendar(*date, "Select a Date"); d.days)
                    *date = d;
                w.window().display();
                return true;
            }
        return false;
    }
};

} // namespace crvm2::projectdocs

namespace crvm2::projectdocs {

// A double-click on a column divider of the browse's list fits the column.
struct FittedColumns {
    ColumnFitClass fit;
    FittedColumns(crv::WindowManager& w, crv::BrowseClass& b) : fit(w.window())
    {
        fit.addListBox(b.listFeq(), b.rows());
        w.addService(fit);
    }
};

// The end of every form: the standard buttons and record history, and the run.
// A list of a file shown on its sheet of sort orders, with the browse's buttons in a row
// below: the window given a place for each, as wide as the list's columns.
void placeTabbedBrowse(crv::WindowManager& w, crv::BrowseClass& b, int width, int height);

void runForm(crv::FormManager& f, std::vector<int> history = {});

} // namespace crvm2::projectdocs
