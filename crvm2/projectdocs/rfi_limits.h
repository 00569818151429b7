#pragma once
// The "Generate RFIs" limits record of POLIMITS, which the RFI printing runs for: made the
// first time it is needed, its range cleared when asked. POLIMITS must be open; failures are
// shown as the runtime's error text followed by what was being done.
namespace crvm2::projectdocs {

void primeRfiLimits(bool clearRange);

} // namespace crvm2::projectdocs
