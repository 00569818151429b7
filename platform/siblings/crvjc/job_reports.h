#pragma once
// The job-cost module's job reports and their saved limits, in the least form other modules
// call. A print server takes the id of a complete JCLIMITS record (JCLIMITID for the analysis,
// REPORTFILTER as text for the summary and bonding reports, which hand it back there) and reads
// that record; the limits lists show the saved limits of one report.
#include <cstdint>
#include <string>

namespace crvjc {

void JCANALYSISSERVER();
void JCANALYSISSERVER2();
void PRINTJOBSUMMARYSERVER();
void PRINTJCBONDSERVER();
void BROWSEJCANALYSISLIMITS();
void BROWSEJCSUMMARYLIMITS();
void BROWSEJCBONDINGLIMITS();
// The job form; here it shows the job read-only.
void UPDATEJCHEADER();

// What the last print server was given: its report, the limits id and whether that record was
// there to read, for the callers' checks.
struct PrintedLimits {
    std::string server;
    int64_t limitId = 0;
    bool found = false;
    std::string report;   // JCL:Report of the record read
    uint32_t managerId = 0, supervisorId = 0;
};
PrintedLimits& lastPrinted();

} // namespace crvjc
