#pragma once
// What F1 and a window's Help button show in the program: the topic's page of the help files,
// opened with the desktop's program for it; where no help file is installed, a message that
// names the window's topic.
#include <string>
#include <vector>

#include "platform/kits/help/help.h"

namespace host {

void showHelpTopic(const crv::HelpRequest& request);

// The help pages the windows name, as the Help menu offers them.
struct HelpTopic {
    std::string title; // "Company Overview"
    std::string page;  // "html/OV_Company_Overview.htm"
    int group = 0;     // topics of another group are set apart by a separator
};
const std::vector<HelpTopic>& helpTopics();
// The request the Help menu makes for a topic, in the help file the company names.
crv::HelpRequest helpRequestOf(const HelpTopic& topic);

} // namespace host
