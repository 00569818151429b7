#pragma once
// The company overview's refresh: computes every figure of OvFigures for a mode and an "as of"
// period, and rewrites the customers' and vendors' aging flags where they changed.
//
//   RefreshResult r = refreshOverview(ACCOUNTFIELD[0], selectedPeriod, [&](int pct) { ... });
//   for (auto& m : r.messages) message(m);   // failed flag writes, for the window to show
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace crvm2 {

struct RefreshResult {
    std::vector<std::string> messages; // "<error text> Writing View:ARCust" per failed write
    bool transaction = false;           // the flag writes ran inside one transaction
    int customersWritten = 0;
    int vendorsWritten = 0;
};

// mode: 'O' company, 'R' receivables only, 'P' payables only; any other letter computes both
// ledger panels and nothing else. asOf: 0 current figures, else a fiscal period number; it
// moves the cash, job, payroll, equipment and purchase-order figures only. progress, when
// given, hears 0 and then every tenth up to 100.
RefreshResult refreshOverview(char mode, uint32_t asOf, const std::function<void(int)>& progress = {});

// The profit figure alone, for the statement now in OvStatementID (another one picked).
void refreshProfit();

} // namespace crvm2
