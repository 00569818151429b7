#pragma once
// The payables aging that other modules print through, in its least form.
namespace crvap {

// The aging of the limits record whose id is in REPORTFILTER, as the standard aging prints it.
void PRINTAPAGINGSERVER();
// The subcontract status of the APLIMITS record whose id is in REPORTFILTER.
void PRINTAPSUBSTATSERVER();

} // namespace crvap
