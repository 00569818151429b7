#pragma once
// An entry that must name a record of another file (a cost code, a job, an RFI number): a
// blank value passes, a value that is found stands, any other opens the pick list, whose
// choice replaces it; a cancelled pick list refuses the accept and keeps the typed value.
#include <functional>

#include "platform/framework/window/window_manager.h"
#include "platform/runtime/values/str.h"

namespace crvm2::projectdocs {

struct CodedEntry {
    int entry = 0;                  // the entry control
    int pickList = 0;               // the window's dispatch number of the pick list
    std::function<bool()> blank;    // the entry's value is blank
    std::function<bool()> found;    // the value names a record (buffers primed, no message)
    std::function<void()> prime;    // sets the pick list's starting point from the entry
    std::function<void()> take;     // the chosen record into the entry's variable
    std::function<void()> notTaken; // a pick list left without a choice (may be empty)
};

// When the entry is accepted; skipped in the form's final pass on OK. Returns the level the
// window's takeAccepted returns.
int checkCodedEntry(crv::WindowManager& w, const CodedEntry& c);
// The look-up button beside the entry: screen values in, the pick list, its choice taken.
int pressLookup(crv::WindowManager& w, const CodedEntry& c);

} // namespace crvm2::projectdocs

namespace crvm2::projectdocs {

// A job id checked against JCHEADER (open), with the job pick list at dispatch number pickList;
// a found or chosen job is left in the JCHEADER buffer.
CodedEntry jobEntry(int entry, int pickList, crv::Str<10>& job);

} // namespace crvm2::projectdocs
