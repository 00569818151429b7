#pragma once
// The purchase-order module's print of one order, in the least form other modules call: the
// order's id in DECIMALVARIABLE.
#include <cstdint>

namespace crvpo {

void PRINTPURCHASEORDERSERVER();
// The order id the last print was given, for the callers' checks.
int64_t lastPrintedOrder();
// The listing of the orders the limits record in the POLIMITS buffer selects (every order for a
// cleared buffer).
void PRINTPOLISTING();

} // namespace crvpo
