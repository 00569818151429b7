#pragma once
// The check of a hand-written (extended) filter before the designer accepts it: the text goes
// through the field binding of its report type and the expression evaluator's compiler, as the
// report view will take it, so that a mistake is found while the user can still correct it.
#include <string>
#include <string_view>

namespace crvm2::lensgrid {

struct FilterProblem {
    std::string what;  // the evaluator's or the binding's reason; empty when the filter is sound
    int position = 0;  // 1-based position in the user's text
    std::string word;  // the text found there
    bool ok() const { return what.empty(); }
};

// Checks the caption-form filter of a view of the report type. An empty filter is sound.
FilterProblem checkExtendedFilter(std::string_view reportType, std::string_view filter);

} // namespace crvm2::lensgrid
