#pragma once
// The universal job report: a saved bundle of job reports of the job-cost, payables and
// receivables modules, printed job by job through temporary limits records and, as PDFs,
// combined into one file per pass.
#include <string>
#include <vector>

namespace crvm2 {

void BrowseUniversalReportLimits();
void UpdateUniversalReportLimits();

namespace reportforms {

struct UniversalCode {
    const char* code;   // "01"
    const char* name;   // "Summary - Costs by Type"
    char letter;        // the report's format letter; 0 for the payables and receivables reports
};
const std::vector<UniversalCode>& universalCodes();
const UniversalCode* universalCode(const std::string& code);

// The report names of a code string, two digits at each odd position; unknown pairs are left out.
std::vector<std::string> includedReports(const std::string& codes);

// The job filter of the analysis reports: the jobs of the selection ("'" in an id doubled, so
// no id can change the filter's meaning), then the status of the jobs.
std::string BuildJobFilter(int selection, const std::string& from, const std::string& to,
                           const std::vector<std::string>& jobs);

// Prints the definition in the APLIMITS buffer (the browse's Print).
void PrintUniversalReport();

} // namespace reportforms
} // namespace crvm2
