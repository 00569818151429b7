#include "platform/runtime/values/picture.h"

namespace crv {

// Placeholder until the picture module lands: plain text both ways.
std::string format(const Value& v, std::string_view) { return v.text(); }
Value deformat(std::string_view text, std::string_view) { return Value(text); }

} // namespace crv
