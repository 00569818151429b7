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
    int group = 0;            // offers of one menu in another group are set apart by a separator
    std::string reportType = {}; // REPORTFILTER for the call (GLOBALREPORTLIMIT 0); empty: left as it is
};

// What a person starts from the menus, in the procedure's readable captions; none for a
// procedure that works on what another window hands it (a form on the record in its file's
// buffer, the overview's graph window) or only prints or closes what another shows.
std::vector<Offer> menuOffersOf(const crvm2::ExportedProcedure& proc);

// How a procedure named on the command line is called: its first menu offer, else plainly.
Offer runOfferOf(const crvm2::ExportedProcedure& proc);

// The call: the offer's request goes into the globals on the thread that runs the procedure,
// which holds the runtime's turn.
std::function<void()> callOf(const crvm2::ExportedProcedure& proc, const Offer& offer);

} // namespace host
