#pragma once
// Training videos of the miscellaneous module.
#include <string>

namespace crvmisc {

// The folder "Training" where the program's own files are installed (beside the module).
std::string trainingFolder();
// Opens the training video of the topic ("Lensgrid"): the file topic + ".mp4" in the training
// folder. Returns the file opened, or "" when none is installed (the user is told where it was
// looked for).
std::string PLAYTRAINING(const std::string& topic);

} // namespace crvmisc
