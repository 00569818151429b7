#pragma once
// The job-cost module's report servers in their least form. A server finds the
// limits record whose id stands in REPORTFILTER (JCLIMITID for the analysis servers), reads the
// jobs it names and hands back the id in REPORTFILTER. What each served is kept for the callers'
// checks. The limits lists are in job_reports.h.
#include <cstdint>
#include <string>
#include <vector>

namespace crvjc {

struct ServedReport {
    std::string server;     // "PRINTJOBSUMMARYSERVER"
    long limitId = 0;
    bool limitsFound = false; // the limits record was there when the server ran
    std::string report, jobFrom, jobTo, codeFrom;
    std::string types;        // the cost-type flags set, in the order L M S E G B
    uint32_t managerId = 0, supervisorId = 0;
    // The report's options: format letters, the field-reports flag, the jobs' status.
    std::string reportFormat, summaryFormat, summaryOption;
    uint8_t fieldReportsCurrent = 0, includeInactive = 0, includeClosed = 0;
    int32_t asOfDate = 0;
    // What it prints over and how: the periods or dates (1 when selected), the orientation, and
    // the options handed on ("AR" unposted A/R, "CO" change-order detail, "EH" extended
    // headers, "PR" unposted payroll, "AP" unposted payables).
    uint8_t selectedFp = 0, datesSelected = 0;
    int fpFrom = 0, fpTo = 0;
    int32_t dateFrom = 0, dateTo = 0;
    std::string orientation, options;
};
std::vector<ServedReport>& servedReports();

void PRINTJCDETAILBUILD();
void PRINTJOBSUMMARYSERVER();
void PRINTJCBONDSERVER();
void JCANALYSISSERVER();
void JCANALYSISSERVER2();

} // namespace crvjc
