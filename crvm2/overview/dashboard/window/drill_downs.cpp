#include "crvm2/overview/dashboard/window/drill_downs.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "crvm2/frame/procedure_registry.h"

namespace crvm2 {
namespace {

std::map<std::string, std::function<void()>, std::less<>>& windows()
{
    static std::map<std::string, std::function<void()>, std::less<>> w;
    return w;
}

} // namespace

void registerOverviewWindow(std::string name, std::function<void()> procedure)
{
    windows()[std::move(name)] = std::move(procedure);
}

void unregisterOverviewWindow(std::string_view name)
{
    if (auto it = windows().find(name); it != windows().end())
        windows().erase(it);
}

std::function<void()> overviewWindow(std::string_view name)
{
    auto it = windows().find(name);
    if (it != windows().end())
        return it->second;
    // A window exported under its name in capitals.
    std::string exported(name);
    std::transform(exported.begin(), exported.end(), exported.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    if (const Procedure p = findProcedure(exported))
        return p;
    return {};
}

} // namespace crvm2
