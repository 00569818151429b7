#pragma once
// The company overview's window procedures (each exported under its name in capitals).
namespace crvm2 {

void Overview();      // the dashboard; ACCOUNTFIELD's first letter is the mode: O, R or P
void CloseAll();      // closes the window chain registered in CloseAllThread, on its own thread
void DrawGraphs();    // one graph of the overview, by OvGraphKind
void PrintOverview(); // the overview's figures (REPORTFILTER "Company Overview") or one ledger
                      // transaction ("Overview Transaction Detail", JCLIMITID its record id)

} // namespace crvm2
