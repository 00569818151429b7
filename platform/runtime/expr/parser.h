#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/expr/program.h"

namespace crv::expr::detail {

struct ParseResult {
    int code = 0;     // 0 when the text compiled
    int position = 0; // 1-based
    std::string message;
};

// Compiles text into out, names resolved against this thread's bindings. On failure out is
// left empty.
ParseResult parse(std::string_view text, Program& out);

// Replaces comparisons of a field with a literal by the direct forms of Op (same results).
void specialise(Program& p);

} // namespace crv::expr::detail
