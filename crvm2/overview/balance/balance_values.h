#pragma once
// The ledger period and account that the balance back-up windows hand on to each other, one
// copy for the module, so that each window opens on what the previous one showed.
#include <cstdint>

#include "platform/runtime/values/str.h"

namespace crvm2 {

inline uint16_t FPTo = 0;             // the as-of fiscal period; bound as "FPTo" in list filters
inline crv::Str<20> TBFISCALDESC;     // its description, as the trial balance shows it
inline crv::Str<50> FPDESC;           // its description, as the period list shows it
inline crv::Str<12> DETAILACCOUNT;    // the account the account detail opens on

} // namespace crvm2
