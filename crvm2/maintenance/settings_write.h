#pragma once
// Writing the settings record from the thread's SYSTEMS buffer, as it stands, inside the
// conversion's transaction: the buffer keeps edits of the options window that called.
#include <string>

#include "crvdata/SYSTEMS.h"

namespace crvm2::maint {

// Empty, or the reason the record could not be written.
std::string writeSettingsRecord();

// After a run that was undone: the buffer holds `before` again, and the record is read anew so
// that the calling window's next save is checked against the record as it is stored, not as
// the undone run wrote it.
void restoreSettingsBuffer(const crvdata::SYSTEMS_Record& before);

// The settings a utility works from: the calling options window's buffer when it handed it over
// (SettingsHandedOver), otherwise the stored record. Empty, or why the record cannot be read.
std::string settingsForRun(crvdata::SYSTEMS_Record& out);

} // namespace crvm2::maint
