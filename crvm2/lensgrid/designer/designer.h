#pragma once
// The Lensgrid view designer and its dialogs. Each edits the caller's module-wide working data
// (UsedQueue, SortQueue, AvailableQueue, LOCALFILTER, LocalReportTitle, the CRHEADER buffer) in
// place and leaves saving the view to the report view.
namespace crvm2::lensgrid {

// SELECTREPORTFIELDS: the view's columns, filter, sort levels and print settings. At OK it
// sets ViewStructureChanged (1 rebuild, 2 unchanged structure) and DesignerConfirmed; any other
// close puts the view back as it was when the designer opened, records included.
void SelectReportFields();
// UPDATECRLIMITS: one simple-filter element (GLOBALREQUEST 1 insert, 2 change, 3 delete, 6 view).
void UpdateCRLimits();
// CHANGEFIELDATTRIBUTES: heading, kind, justification and picture of the current column.
void ChangeFieldAttributes();
// SETUPFORMULA: the formula of the current calculated column (FormulaRequest 'I' or 'C').
void SetupFormula();
// SETUPRUNNINGTOTAL: the source column of the current running-total column.
void SetupRunningTotal();
// GETLOGOFILE: the logo picture and its placement for the view in the CRHEADER buffer.
void GetLogoFile();

// The designer's Change Limits: the ledger's own limits window for the four report types that
// have one; DesignerDirty when it was saved.
void StandardLimitWindow();

} // namespace crvm2::lensgrid
