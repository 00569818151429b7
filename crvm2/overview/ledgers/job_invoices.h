#pragma once
#include <functional>

#include "platform/runtime/values/str.h"

namespace crvm2::ledgers {

// Calls visit with each receivables invoice of the job in the ARI: buffer, in ARI:KeyJobID
// order, and puts the buffer back as it was; false when a read failed.
bool eachJobInvoice(const crv::Str<10>& job, const std::function<void()>& visit);

} // namespace crvm2::ledgers
