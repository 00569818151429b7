#pragma once
// The job-cost module's saved report limits and job form, in the least form other modules call:
// the limits lists show the saved limits of one report. The print servers (print_servers.h)
// take the id of a complete JCLIMITS record and note what they read here too.
#include <cstdint>
#include <string>

#include "platform/siblings/crvjc/print_servers.h"

namespace crvjc {

void BROWSEJCANALYSISLIMITS();
void BROWSEJCSUMMARYLIMITS();
void BROWSEJCBONDINGLIMITS();
void BROWSEJCDETAILLIMITS();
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
