#pragma once
// The cost codes of the three dictionaries the program ships as templates.
#include <span>

namespace dictionaries {

struct Code {
    const char* code;
    const char* description;
};

std::span<const Code> standardCsi(); // 5 digits: the sixteen divisions and their main sections
std::span<const Code> expandedCsi(); // 6 digits: the divisions of the newer numbering
std::span<const Code> xactimate();   // 3 letters: the estimating categories

} // namespace dictionaries
