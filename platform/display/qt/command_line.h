#pragma once
// The program's command line, kept by the host for the module (trace switches such as
// "/netall"). Holds no Qt: the module may read it.
#include <string>
#include <string_view>
#include <vector>

namespace crv {

void setCommandLine(int argc, const char* const* argv);
const std::vector<std::string>& commandLine(); // argv[0] first
// True when the command line carries the switch ("/netnolog"); case does not matter.
bool commandSwitch(std::string_view name);

} // namespace crv
