#pragma once
// The company overview's refresh: computes every figure of a set for a mode and an "as of"
// period, then rewrites the customers' and vendors' aging flags where they changed.
//
//   RefreshResult r = refreshOverview(figures, ACCOUNTFIELD[0], selectedPeriod, [&](int pct) { ... });
//   for (auto& m : r.messages) message(m);   // failed flag writes or commit, for the window to show
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace crvm2 {

struct OverviewFigures;

struct RefreshResult {
    // "<error> Writing View:ARCust" per failed write; "<error> Committing ..." when the flag
    // writes could not be committed (and were rolled back); "<error> Rolling back ..." after;
    // one "<error> Writing ..." saying the flags were not saved when another station kept the
    // write lock past the transaction's wait (nothing written then).
    std::vector<std::string> messages;
    bool transaction = false; // the flag writes ran inside one transaction (none when nothing changed)
    bool saved = true;        // every changed flag is on file
    int customersWritten = 0; // records written, before the commit
    int vendorsWritten = 0;
};

// mode: 'O' company, 'R' receivables only, 'P' payables only; any other letter computes both
// ledger panels and nothing else. asOf: 0 current figures, else a fiscal period number; it
// moves the cash, job, payroll, equipment and purchase-order figures only. progress, when
// given, hears 0 and then every tenth up to 100. The flags are written after every figure is
// computed, in one short transaction, so other stations' writes wait only for those.
RefreshResult refreshOverview(OverviewFigures& figures, char mode, uint32_t asOf,
                              const std::function<void(int)>& progress = {});
// The same into the set in use on this thread (figuresInUse()).
RefreshResult refreshOverview(char mode, uint32_t asOf, const std::function<void(int)>& progress = {});

// The profit figure alone, for the statement now in OvStatementID (another one picked).
void refreshProfit(OverviewFigures& figures);

} // namespace crvm2
