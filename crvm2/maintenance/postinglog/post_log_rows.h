#pragma once
// The rules the posting log's list follows: which records each tab lists, which postings are
// drawn in red, and what a find matches.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/framework/browse/coloured_rows.h"

namespace crvm2::postinglog {

// The filter of the main list's sort order (1-5, one per tab; 6 and others: none).
const char* tabFilter(size_t order);

// A posting whose status (the first four characters of its log text) is above "0002".
bool finishedWithWarnings(std::string_view type, std::string_view error);
constexpr int32_t kWarnedText = 255, kWarnedSelectedText = 14013951; // red, light red
crv::CellColours statusColours(bool warned);

struct FindRow {
    int32_t date = 0;
    std::string userId, description, confirmation;
    uint32_t journal = 0;
};
// Whether a row matches the search type ("Date", "User ID", "Description", "Journal",
// "Confirmation #"); on the backup list only the first three can.
bool findMatches(const FindRow& row, std::string_view type, std::string_view text, int32_t date, bool backupList);

} // namespace crvm2::postinglog
