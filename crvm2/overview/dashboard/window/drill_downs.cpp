#include "crvm2/overview/dashboard/window/drill_downs.h"

#include <map>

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
    return it == windows().end() ? std::function<void()>() : it->second;
}

} // namespace crvm2
