#pragma once
// What the view of a completed reconciliation works out, shared with its reports.
#include <cstdint>

#include "crvm2/frame/pay_rights.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/values/str.h"

namespace crvm2::bankrec {

// Fills the outstanding list with the ledger lines of the account that the completed
// reconciliation `recordID` left uncleared, dated up to `cutoff` (0: any date) and not before the
// account's own trail of cleared lines begins; sorted by check number as text. Payroll amounts
// the signed-on user may not see are 0. False with the list empty when the ledger cannot be read.
// masked, when given, says whether any line's amount was so left out.
bool buildPriorOutstanding(const crv::Str<12>& account, uint32_t recordID, crv::Date cutoff, bool* masked = nullptr);

// True when the signed-on user may see the amount of the ledger line in the GLT: buffer
// (PREMP is opened and read for a payroll line).
bool mayShowAmount();
bool mayShowAmount(const PayRights& rights);

} // namespace crvm2::bankrec
