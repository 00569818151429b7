#pragma once
// An entry that must name a record of another file (a cost code, a job): a blank value passes,
// a value that is found stands, any other opens the pick list, whose choice replaces it; a
// cancelled pick list refuses the accept and keeps the typed value. The look-up button beside
// it takes the screen values, opens the pick list and shows what it left, whatever the answer.
//
//     CodedEntry code;
//     code.entry = f.entry("C&ost Code:", {ref(REC.Code), "REC:Code"}, "@s14");
//     code.lookup = f.window().button("...");
//     code.pickList = 1;                            // the window's dispatch number
//     code.found = [] { ...; return files.tryFetch(KEY.KeyCode) == 0; };
//     ...
//     f.addService(code);
#include <functional>

#include "platform/framework/window/window_service.h"

namespace crv {

struct CodedEntry : WindowService {
    int entry = 0;                  // the entry control
    int lookup = 0;                 // its look-up button; 0: none
    int pickList = 0;               // the window's dispatch number of the pick list
    std::function<bool()> blank;    // the entry's value is blank
    std::function<bool()> found;    // the value names a record (buffers primed, no message)
    std::function<void()> prime;    // sets the pick list's starting point from the entry
    std::function<void()> take;     // the chosen record into the entry's variable
    std::function<void()> notTaken; // a pick list left without a choice (may be empty)
    std::function<void()> after;    // after an accept that stood, or a look-up (may be empty)

    // The look-up button is out of the tab order: after a choice the focus goes on to the
    // next entry, so that Enter there presses the window's default button, not the look-up.
    void opened(WindowManager& w) override;
    // The entry's accept (skipped in the form's final pass on OK) and the look-up button.
    int takeEvent(WindowManager& w) override;
    // When the entry is accepted: level::Notify when the accept was refused.
    int check(WindowManager& w) const;
    int press(WindowManager& w) const;

private:
    bool pick(WindowManager& w) const;
};

} // namespace crv
