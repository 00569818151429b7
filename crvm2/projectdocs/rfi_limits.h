#pragma once
// The "Generate RFIs" limits record of POLIMITS, which the RFI printing runs for: made the
// first time it is needed, its range cleared when asked. POLIMITS must be open; failures are
// shown as the runtime's error text followed by what was being done.
#include <optional>
#include <string>

namespace crvm2::projectdocs {

void primeRfiLimits(bool clearRange);
// A failed write of a limits record: the runtime's error text followed by what.
void limitsMessage(int code, const char* what);

// The record's stored number as the limits window copied it when it last opened (up to 15
// characters); a run writes it back into every "Generate RFIs" record it prints. Empty until
// a limits window has opened, and a run then leaves the number as it is.
std::optional<std::string>& rfiNumberCopy();

} // namespace crvm2::projectdocs
