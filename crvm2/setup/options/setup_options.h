#pragma once
// The setup options: the hub of every ledger's options window and the windows of this folder.
namespace crvm2 {

void SetupOptions();        // "Setup Accounting Options"
void SetupOptionsPR();      // "Payroll Setup"
void UpdatePRPostings();    // "Payroll Posting and Paycheck Settings"
void SetupOptionsSO();      // "Sales Order Setup Options"
void SetupOptionsPO();      // "Purchase Order Setup Options"
void SetupOptionsMisc();    // "Setup Options" (miscellaneous)
void SelectCheckFormat();   // "Select a Check Format": FULLNAME "AP"/"PR" + code in, chosen code out
void SetupCopies();         // "AP Check Copies"
void TOGGLEEASYAUTOENTRYM2();
void SetupOptionsJC();      // "Job Costing Setup Options"
// The company's jobs with Insert, Change and Delete: where a company of one's own gets its jobs.
void JobList();

} // namespace crvm2
