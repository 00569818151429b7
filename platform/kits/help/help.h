#pragma once
// The help of every window: F1 (or the window's Help button) asks for the window's topic, its
// procedure's name unless set, and page ("html/OV_Company_Overview.htm") in the help file named
// by HELPNAME. Each request is recorded; opening the help file is the viewer's job (the display
// installs one).
//
//   installHelp([](const HelpRequest& r) { openInBrowser(r); });
#include <functional>
#include <string>
#include <vector>

namespace crv {

class WindowManager;

struct HelpRequest {
    std::string procedure;
    std::string topic;
    std::string page;     // under the help file's folder, with any "#anchor"
    std::string helpFile; // HELPNAME
    bool operator==(const HelpRequest&) const = default;
};

HelpRequest helpRequestFor(const WindowManager& wm);
// Records the request and hands it to the viewer.
void showHelp(const HelpRequest& request);

using HelpViewer = std::function<void(const HelpRequest&)>;
// Makes F1 and Help buttons show the window's help through the viewer (none: only recorded).
void installHelp(HelpViewer viewer = {});

// Requests of this process, oldest first (kept for the host's and tests' eyes).
const std::vector<HelpRequest>& helpRequests();
void clearHelpRequests();

} // namespace crv
