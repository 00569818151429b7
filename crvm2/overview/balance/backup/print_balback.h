#pragma once
// The balance back-up report "Balance Back Overview" (exported as PRINTBALBACK).

namespace crvm2 {

void PrintBalBack();

} // namespace crvm2
