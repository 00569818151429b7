#pragma once
// The utility module's value lists of limits, in their least form.
namespace crvmisc {

// UPDATELIMLIST: the members of one value list in LIMLIST: LL:LimitFile = JOBFIELD, LL:LimitID =
// the limits record's id (CRL:LIMITID for "CRLimits", JCL:LimitID for "JCLimits", ARL:LimitID, APL:LimitID), LL:LimitType =
// REPORTFILTER. Each member is written at once: its text, and its number when the text is one.
void UPDATELIMLIST();
// SELECTJOBBYNAME: chooses one of the lines of RXQUEUE (a job id, " - ", its name) and leaves it
// in the RXQUEUE buffer; a blank buffer when none was chosen. GLO:INCREMENT holds where the
// window opens, x + y / 1000.
void SELECTJOBBYNAME();

} // namespace crvmisc
