#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace crvm2::postinglog {

// Whether the line in the PLDDEP buffer belongs to the posting in the POSTLOG buffer (letter case
// aside, as the key compares).
bool ofPosting();

// The stored lines of the posting in the POSTLOG buffer, in file order.
std::vector<std::string> postingAchLines();

// "&Export" of the ACH line browse: asks for a file name (proposed in the company's ACH folder),
// writes the posting's lines there and opens the file; every failure is shown with its reason.
void exportAchLines();

} // namespace crvm2::postinglog
