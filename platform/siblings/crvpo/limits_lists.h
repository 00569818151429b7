#pragma once
// The saved-limits windows of the purchase-order module's reports, in the least form the favourite
// reports reopen: each lists the saved limits of its report (crvmisc/saved_limits.h).
namespace crvpo {

void BROWSEPOLISTLIMITS();

} // namespace crvpo
