#pragma once
// Windows of other parts of the module that the ledger options open by their exported name,
// so that a ledger window does not depend on them being built in: when the name is not
// registered the user is told the window is not installed and nothing changes.
#include <cstdint>
#include <string>

namespace crvm2::setup {

// Runs the procedure with GLOBALREQUEST set to request; false (after saying so) when it is
// not installed.
bool handOff(const std::string& exported, const std::string& name, uint8_t request = 0);

// The forms-ordering web page, opened from the receivables and payables options.
void orderChecksOnline(long windowHandle);

} // namespace crvm2::setup
