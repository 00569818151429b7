#pragma once
// Values a new record starts with, handed from a list to the form it opens for an insert:
// the list's range fields (an item takes its package's number through the item list's range).
// The form applies them after it clears the record and before it numbers it.
#include "platform/runtime/values/value.h"

namespace crv::insertPrimes {

void add(VarRef field, Value v);
void apply(); // sets every field given and forgets them
void clear();

} // namespace crv::insertPrimes
