#pragma once
// Where an accrued amount such as a burden is charged: "Distribute", a general-ledger account,
// or a cost code of COSTCODELEN characters followed at once by its cost-type letter. The
// dialog that edits one such value talks to its caller through the module variables below.
#include <string_view>

#include "platform/runtime/values/str.h"

namespace crvm2 {

inline crv::Str<20> DistributionValue;   // in, and out after OK
inline crv::Str<1> DistributionKind;     // D, G or J
inline crv::Str<1> DistributionCostType; // the letter chosen with a cost code
inline crv::Str<1> OfferJobCostCode;     // "F" offers the choice of a cost code

// The kind of a stored value: D (blank or "Distribute"), J (a cost-type letter right after a
// cost code of codeLength characters) or G (anything else: an account number).
char distributionKind(std::string_view value, size_t codeLength);

void OfficeLookup(); // "Accrual Distribution Setup"

} // namespace crvm2
