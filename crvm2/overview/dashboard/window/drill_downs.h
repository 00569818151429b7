#pragma once
// The windows the company overview opens from its figures and buttons belong to other parts of
// the module: the module's exported procedures ("OVBrowseARCust" is OVBROWSEARCUST), or a window
// registered here under its procedure name (tests, stand-ins). The overview shows a figure as a
// link, and enables a button, only when the window behind it is there.
#include <functional>
#include <string>
#include <string_view>

namespace crvm2 {

void registerOverviewWindow(std::string name, std::function<void()> procedure);
void unregisterOverviewWindow(std::string_view name);
// The registered procedure, or an empty function.
std::function<void()> overviewWindow(std::string_view name);

} // namespace crvm2
