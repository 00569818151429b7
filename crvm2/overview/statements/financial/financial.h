#pragma once
// The financial overview and its companions: the statement chooser, the format picker and the
// overview's category setup. Procedures without parameters, as the module exports them.
namespace crvm2 {

void OVManagement();            // the financial overview window
void PrintOverview2();          // its report, of the figures it computed last
void SetupOverview();           // the category assignments ("Projections" in REPORTFILTER: pro forma)
void SetupOverviewPickGroup();  // the select list of the lines of MOD_CurrentFormat
void OVPickStatement();         // the select list of the company's statement formats
void OVFinancialStatement();    // the statement as lists, with the over/under billing adjustment

} // namespace crvm2
