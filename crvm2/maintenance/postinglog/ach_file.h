#pragma once
// The ACH file of a direct-deposit run: its stored lines checked the way the bank checks them
// (record order, counts, entry hash, totals) and written out byte for byte.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace crvm2::postinglog {

constexpr size_t AchLineLength = 94;

// Why the bank would refuse these lines (with the line number), or nothing when they pass.
std::optional<std::string> achProblem(const std::vector<std::string>& lines);

// Writes the lines, each ended by CR LF, to `target` through a temporary of this writer's own
// that replaces the target only when complete, so two stations exporting at once never mix
// their lines. Lines that fail achProblem are refused. Empty when written, else the reason.
std::optional<std::string> writeAchFile(const std::vector<std::string>& lines, const std::filesystem::path& target);

} // namespace crvm2::postinglog
