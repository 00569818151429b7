#pragma once
// The per-row values several report types share: ledger-line sign and sides, the detailed
// description, the job's managers and open retainage, an invoice's sales tax, the employee's
// SSN text, and the standard-limits ranges of the ledger walks.
#include <map>
#include <string>

#include "crvm2/lensgrid/builders/source_build.h"

namespace crvm2::lensgrid {

// CDsign, and with sides DebitAmount/CreditAmount, for the GLTRANS line in the buffer.
void setLineSign(bool sides);
// GLDescDetail for the line in the buffer, when the view reads it (its column, filter or formula).
void describeLine(Build& b);
// The GLTRANS fields setLineSign reads, and those describeLine reads when the view needs it.
extern const std::vector<std::string> kLineNeeds;
std::vector<std::string> describeNeeds(Build& b);

// MOD:ProjectManager and MOD:Superintendent for JCH:JobID, when the view names the titles.
void setJobManagers(Build& b);
// MOD:OpenRetainage of the job in the buffer.
void setOpenRetainage();
// SalesTax of the invoice in the buffer.
void setSalesTax();
// SSN from PRE:SSN.
void setSSNText();

// The standard limits a view with FILTERTYPE 2 names (GLLIMITS or JCLIMITS by CRH:LimitID):
// read once before preparation; the filter is then not translated.
struct LedgerLimits {
    bool on = false;
    bool periods = false, accounts = false, jobs = false, codes = false;
    unsigned periodFrom = 0, periodTo = 0;
    std::string accountFrom, accountTo, jobFrom, jobTo, codeFrom, codeTo;
    std::string costTypes; // job lines: the cost types let through; empty lets every type through
    bool admits() const;   // the GLTRANS line in the buffer
};
LedgerLimits readLedgerLimits(bool jobLimits);

} // namespace crvm2::lensgrid
