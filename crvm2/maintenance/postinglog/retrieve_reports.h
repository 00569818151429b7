#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace crvm2::postinglog {

// The archive in the data folder that holds the report of posting `recordId`:
// "PLG" + the first six of its eight digits + ".cvd".
std::filesystem::path reportArchiveOf(uint32_t recordId);

// Fetches the stored report of each posting (record ids in the order given) from the data
// folder's archives into a private work folder, merges several into one PDF and opens it.
// Says so when there is nothing to fetch or nothing was found. Returns the work folder that
// holds the document shown (empty when none is), for the caller to remove when it is done.
std::filesystem::path retrievePostingReports(const std::vector<uint32_t>& recordIds);

// Removes the fetched copies that a session which has ended left in this user's work folder
// (a program that was killed never removed them).
void clearStaleReportCopies();

} // namespace crvm2::postinglog
