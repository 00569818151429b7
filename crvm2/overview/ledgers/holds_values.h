#pragma once
// The hold window's answer, one copy for the module: set to 0 and blank before it opens.
#include <cstdint>

#include "platform/runtime/values/str.h"

namespace crvm2 {

inline uint8_t OvHoldConfirmed = 0;
inline crv::Str<30> OvHoldReason;

} // namespace crvm2
