#pragma once
// The job-cost module's report servers and limits lists in their least form. A server finds the
// limits record whose id stands in REPORTFILTER (JCLIMITID for the analysis servers), reads the
// jobs it names and hands back the id in REPORTFILTER; the limits lists show the saved limits of
// their report. What each served is kept for the callers' checks.
#include <string>
#include <vector>

namespace crvjc {

struct ServedReport {
    std::string server;     // "PRINTJOBSUMMARYSERVER"
    long limitId = 0;
    bool limitsFound = false; // the limits record was there when the server ran
    std::string report, jobFrom, jobTo, codeFrom;
    std::string types;        // the cost-type flags set, in the order L M S E G B
};
std::vector<ServedReport>& servedReports();

void PRINTJCDETAILBUILD();
void PRINTJOBSUMMARYSERVER();
void PRINTJCBONDSERVER();
void JCANALYSISSERVER();
void JCANALYSISSERVER2();
void BROWSEJCDETAILLIMITS();
void BROWSEJCSUMMARYLIMITS();
void BROWSEJCBONDINGLIMITS();
void BROWSEJCANALYSISLIMITS();

} // namespace crvjc
