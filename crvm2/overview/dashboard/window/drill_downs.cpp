#include "crvm2/overview/dashboard/window/drill_downs.h"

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
    if (auto it = windows().find(name); it != windows().end())
        return it->second;
    // Otherwise the module's exported procedure of that name, as the export table registers it.
    std::string exported(name);
    for (char& c : exported)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    if (Procedure p = findProcedure(exported))
        return p;
    return {};
}

} // namespace crvm2
