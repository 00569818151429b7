#pragma once
// The hold window's answer to its callers, one copy for the module: they set it to 0 and blank
// before it opens and write the hold only when OvHoldPlaced is 1 afterwards.
#include <cstdint>

#include "platform/runtime/values/str.h"

namespace crvm2 {

inline crv::Str<30> HoldReason;
inline uint8_t OvHoldPlaced = 0;

} // namespace crvm2
