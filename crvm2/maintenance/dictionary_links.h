#pragma once
// The categories of the Xactimate estimating codes and the cost code that stands for each in
// the two CSI dictionaries shipped with the program.
#include <span>

namespace crvm2::maint {

struct DictionaryLink {
    const char* category; // three letters
    const char* expanded; // the 6-digit code, "" when the expanded dictionary has none
    const char* standard; // the 5-digit code, "" when the standard dictionary has none
};

// In alphabetical order of the category.
std::span<const DictionaryLink> dictionaryLinks();

} // namespace crvm2::maint
