#pragma once
// The general ledger's chart of accounts and fiscal periods in their least forms: a list of the
// file with Insert, Change and Delete through a form of one record, each field checked on OK.
// Opened with the select request (4) the chosen record is left in the file's buffer with
// GLOBALRESPONSE 1; Close leaves 2 and the buffer as it was.
namespace crvmisc {

void LOOKUPGLMASTER();  // the chart of accounts (GLMASTER), by account number
void SETUPGLACCOUNTS(); // the same list as "Chart of Accounts", where the chart is set up
// The fiscal periods (GLFISCAL), latest first, with "Make Fiscal Year..." adding a year's twelve
// monthly periods after the last one.
void LOOKUPGLFISCAL();

// The two lists under the procedure names and titles of another module's pick lists.
void chartOfAccounts(const char* procedure, const char* title);
void fiscalPeriods(const char* procedure, const char* title);

} // namespace crvmisc
