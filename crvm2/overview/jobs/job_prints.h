#pragma once
// The job overview's four reports, printed by the job-cost module through a temporary limits
// record: inserted, handed to the report's server, and deleted again. A record that could not be
// inserted is neither printed nor deleted, so no other user's saved limits are touched.
#include <cstdint>
#include <string>

namespace crvm2 {

enum class JobPrint { DetailListing, Summary, Bonding, Analysis };

struct JobPrintContext {
    std::string jobId;
    // The highlighted cost code, for the detail listing.
    std::string entryMask, costCode;
    char costType = ' ';
    bool signedIn = false; // a project manager or superintendent: no questions
    uint8_t fieldReportsCurrent = 0;
};

// Asks which way to print (as the report's question says), then prints. The job and limits
// buffers hold afterwards what they held before.
void printJobReport(JobPrint kind, const JobPrintContext& c);

// The temporary-limits print itself: false when the record could not be made (the server is
// then not called). highlightedOnly: the detail listing of the one cost code.
bool printThroughLimits(JobPrint kind, const JobPrintContext& c, bool highlightedOnly);

// The filter of the analysis servers from the limits record in the buffer; the job range goes in
// as bound text with its quotes doubled.
std::string buildLimitsFilter(uint8_t fieldReportsCurrent);

} // namespace crvm2
