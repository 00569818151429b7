#pragma once
// The module's procedures by their exported names, so a window can open another subsystem's
// window (a drill-down) without depending on it: a figure is a link only when the window it
// opens is there. The export table registers every procedure when the module loads; tests
// register what they drive.
#include <string_view>

namespace crvm2 {

using Procedure = void (*)();

void registerProcedure(std::string_view name, Procedure run);
// The procedure exported as `name` (capitals, "OVVIEWJCHEADER"), or null.
Procedure findProcedure(std::string_view name);

} // namespace crvm2
