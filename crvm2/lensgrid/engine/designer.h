#pragma once
// The view designer (SELECTREPORTFIELDS) as the report view reaches it. The designer registers
// itself when the module loads; until it does, the report view has no designer to open.
#include <functional>

namespace crvm2::lensgrid {

void registerDesigner(std::function<void()> designer);
// The registered designer, or an empty function.
std::function<void()> designer();

} // namespace crvm2::lensgrid
