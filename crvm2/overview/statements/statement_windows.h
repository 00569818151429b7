#pragma once
// The statement windows: the financial statement tree, the export's confirmation and the
// over/under billing adjustment it opens.
namespace crvm2 {

// The statement of one format for one fiscal period as an expandable tree. DECIMALVARIABLE in:
// the period to open with (0: the current one); out: the period shown last.
void OVFinancialStatementTree();
// Asks for the export's two choices; ExportConfirmed 1 when the user goes ahead.
void ConfirmFinancialExport();
// The year's profit with the open jobs' over and under billings taken in (MOD_YTDPROFIT in).
void OVOverUnder();

} // namespace crvm2
