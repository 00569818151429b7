#pragma once
// Who signed in to the job cost overview: set by the sign-in windows for the overviews they open,
// one copy shared by every runtime thread. The typed password is never kept here.
#include <cstdint>

#include "platform/runtime/values/str.h"

namespace crvm2 {

inline uint8_t OvManagerMode = 0;         // 1 while a signed-in project manager's overview runs
inline uint32_t OvManagerEmployeeID = 0;  // 0 none
inline crv::Str<40> OvManagerName;
inline uint32_t OvSuperEmployeeID = 0;
inline crv::Str<40> OvSuperintendentName;

} // namespace crvm2
