#pragma once
// Paper sizes and orientation, in thousandths of an inch.
#include <optional>
#include <string>
#include <string_view>

namespace crv::report {

enum class Paper { Letter, Legal, Ledger, Executive, A3, A4, A5, Custom };
enum class Orientation { Portrait, Landscape };

struct PageSize {
    int width = 0;  // as the page lies, after orientation
    int height = 0;
    friend bool operator==(const PageSize&, const PageSize&) = default;
};

// The portrait size of a paper (Custom has none: 0 x 0).
PageSize paperSize(Paper paper);
// The size as the page lies: landscape swaps width and height.
PageSize pageSize(Paper paper, Orientation orientation);
const char* paperName(Paper paper);
// "Letter", "legal", "A4" ...: the paper of that name, case-insensitive.
std::optional<Paper> paperFromName(std::string_view name);

} // namespace crv::report
