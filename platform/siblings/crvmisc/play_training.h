#pragma once
// Training videos of the miscellaneous module.
#include <string>

namespace crvmisc {

// Opens the training video of the topic ("Lensgrid"): the file topic + ".mp4" in the folder
// "Training" beside the program's settings (INIPATH). Returns the file opened, or "" when none
// is installed (the user is told).
std::string PLAYTRAINING(const std::string& topic);

} // namespace crvmisc
