#pragma once
// What F1 and a window's Help button show in the program: the topic's page of the help files,
// opened with the desktop's program for it; where no help file is installed, a message that
// names the window's topic.
#include "platform/kits/help/help.h"

namespace host {

void showHelpTopic(const crv::HelpRequest& request);

} // namespace host
