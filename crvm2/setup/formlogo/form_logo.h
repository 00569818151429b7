#pragma once
// The logo and return-address setting of a kind of printed form: one IMAGES record per kind
// (numeric id 1, blank caption) with the picture, its size in percent and the placement letter:
// "B" no logo or company information, "N" company information only, "C" logo and company
// information, "L" logo only.
#include <optional>
#include <string>
#include <string_view>

namespace crvm2::setup {

struct FormLogo {
    std::string picture; // the picture file; blank when none can be had
    int size = 100;      // percent, 50 to 250
    char placement = 'N';
};

// A stored size outside 50 to 250 counts as 100.
int logoSize(long stored);
// The logo record of the kind ("RFILogo"), read under IMG:KeyTypeNumericID; none when missing.
std::optional<FormLogo> readFormLogo(std::string_view kind);

} // namespace crvm2::setup
