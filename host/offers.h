#pragma once
// How the host offers an exported procedure: in menus named for what a bookkeeper looks for,
// one a ledger. Some procedures read their request from the module's globals: the host calls
// the overview with its mode letter in ACCOUNTFIELD, once in the menus for each mode.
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

// One item of a menu: the procedure, by exported name, and how it is called.
struct MenuEntry {
    std::string procedure;
    Offer offer;
};

struct HostMenu {
    std::string title; // "&Receivables"
    std::vector<MenuEntry> entries;
};

// The menus in menu-bar order. A procedure named nowhere is not offered; one the module adds
// is offered once it is given its caption and menu here.
const std::vector<HostMenu>& hostMenus();

// The caption of an entry that names a job role after the company's title for that role
// (GLO:PROJECTMANAGERTITLE, GLO:SUPERINTENDENTTITLE): "Estimator's Jobs..." once the project
// manager is called an estimator. Its access key is the first letter of the title that none of
// usedKeys (the other items' keys, lower case) takes. Other entries, and a role without a title
// of its own, keep their label.
std::string roleCaption(const MenuEntry& entry, const std::string& usedKeys);

// What a person starts from the menus, in the procedure's readable captions; none for a
// procedure that works on what another window hands it (a form on the record in its file's
// buffer, the overview's graph window) or only prints or closes what another shows.
std::vector<Offer> menuOffersOf(const crvm2::ExportedProcedure& proc);

// How a procedure named on the command line is called: its first menu offer, else plainly.
Offer runOfferOf(const crvm2::ExportedProcedure& proc);

// Names the window an offer opens: a pick of the same procedure in the same mode is the same window.
std::string keyOf(const crvm2::ExportedProcedure& proc, const Offer& offer);

// The call: the offer's request goes into the globals on the thread that runs the procedure,
// which holds the runtime's turn.
std::function<void()> callOf(const crvm2::ExportedProcedure& proc, const Offer& offer);

} // namespace host
