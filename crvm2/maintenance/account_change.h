#pragma once
// The account-number change without its window: every account field of the company converted
// by one rule, in one transaction, with every file held exclusively for the whole run.
#include <functional>
#include <string>

#include "crvm2/maintenance/conversion.h"
#include "crvm2/maintenance/rules.h"

namespace crvm2::maint {

// What the window shows while the run goes on; percentages from 0 to 100, batch < 0 hides it.
struct RunDisplay {
    std::function<void(const std::string& label)> file;
    std::function<void(double file, double batch, double overall)> progress;
    std::function<void()> record; // after each record read, before the next
};

// Whether every file the change converts can be held exclusively now (Refused with the first
// that cannot), and whether the chart's numbers have the length the change lengthens
// (Mismatch, saying which does not). Nothing is held afterwards.
RunResult checkAccountChange(size_t oldLength);

// Converts the data files and the settings record in the thread's SYSTEMS buffer, and writes
// that record in the same transaction. Nothing is changed unless the result is Done: on any
// other the buffer holds again what it held before, as stored.
RunResult changeAccountNumbers(const AccountChange& change, const RunDisplay& display = {});

} // namespace crvm2::maint
