#include "platform/kits/help/help.h"

#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"

namespace crv {

namespace {
std::vector<HelpRequest>& requests()
{
    static std::vector<HelpRequest> list;
    return list;
}
HelpViewer& viewer()
{
    static HelpViewer v;
    return v;
}
constexpr size_t kKept = 100;
} // namespace

HelpRequest helpRequestFor(const WindowManager& wm)
{
    HelpRequest r;
    r.procedure = wm.procedure();
    r.topic = wm.helpTopic.empty() ? wm.procedure() : wm.helpTopic;
    r.page = wm.helpPage;
    r.helpFile = crvdata::HELPNAME.str();
    return r;
}

void showHelp(const HelpRequest& request)
{
    auto& list = requests();
    if (list.size() >= kKept)
        list.erase(list.begin());
    list.push_back(request);
    if (viewer())
        viewer()(request);
}

void installHelp(HelpViewer v)
{
    viewer() = std::move(v);
    windowKits().help = [](WindowManager& wm) { showHelp(helpRequestFor(wm)); };
}

const std::vector<HelpRequest>& helpRequests() { return requests(); }
void clearHelpRequests() { requests().clear(); }

} // namespace crv
