#pragma once

namespace crvdata {

// Sets every settings mirror (lengths, segments, titles, cost-type name, switches, period, the
// title-bar globals) from the company's SYSTEMS record: when a company opens, and again after a
// window saves the record. The thread's SYSTEMS buffer and position are left as they were.
// Returns 0 or the data layer's error; no record (a company not set up yet) leaves them blank.
int loadCompanyGlobals();

} // namespace crvdata
