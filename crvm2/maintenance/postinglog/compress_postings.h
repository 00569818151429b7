#pragma once
// Stored posting reports: a plain PDF or a zip archive holding it.
#include <optional>
#include <string>
#include <string_view>

namespace crvm2::postinglog {

// Whether stored report bytes open as a zip archive.
bool isCompressed(const std::string& stored);
// The archive holding `pdf` as "<confirmation>.pdf" (a name made safe), comment "Posting
// Report", level 5; empty when made, else the reason.
std::optional<std::string> compressReport(const std::string& pdf, std::string_view confirmation, std::string& zipped);
// The PDF a stored report holds, compressed or not; empty when read, else the reason.
std::optional<std::string> storedReportPdf(const std::string& stored, std::string& pdf);

} // namespace crvm2::postinglog
