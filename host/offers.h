#pragma once
// How the host offers an exported procedure. Some procedures read their request from the
// module's globals: the host calls the overview with its mode letter in ACCOUNTFIELD, once in
// the menus for each mode.
#include <functional>
#include <string>
#include <vector>

#include "crvm2/exports.h"

namespace host {

struct Offer {
    std::string label;        // the menu's text
    std::string accountField; // ACCOUNTFIELD for the call; empty: left as it is
};

// The overview in each of its modes, the company first; any other procedure once, by name.
std::vector<Offer> offersOf(const crvm2::ExportedProcedure& proc);

// The call: the offer's request goes into the globals on the thread that runs the procedure,
// which holds the runtime's turn.
std::function<void()> callOf(const crvm2::ExportedProcedure& proc, const Offer& offer);

} // namespace host
