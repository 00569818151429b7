#pragma once
// The equipment year: the calendar year of the current fiscal period's last day; 0 when that
// period is not on file.
#include <cstdint>

namespace crvm2 {

int32_t equipmentYear();

} // namespace crvm2
