#pragma once
// The purchase-order module's sample-data procedure for purchase-order forms: the signed-on
// user's print rows (POPRINT), one an order with its lines and totals.
namespace crvpo {

// DECIMALVARIABLE names one order by its id, or (999999999, and the other sentinels
// crvmisc::asksForLatest names) asks for the latest orders; a company with none gets one
// sample order, marked as such.
void CREATEPOPRINT();

} // namespace crvpo
