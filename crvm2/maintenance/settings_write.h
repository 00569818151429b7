#pragma once
// Writing the settings record from the thread's SYSTEMS buffer, as it stands, inside the
// conversion's transaction: the buffer keeps edits of the options window that called.
#include <string>

namespace crvm2::maint {

// Empty, or the reason the record could not be written.
std::string writeSettingsRecord();

} // namespace crvm2::maint
