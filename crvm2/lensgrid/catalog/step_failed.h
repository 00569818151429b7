#pragma once
// The catalog's report of a failed file step. Apart from the queue code, as the runtime's
// window key names and the queue's key() share one name.
#include <string_view>

namespace crvm2::lensgrid {

// A message box with only its text: the error text (a driver's own for a driver error),
// clipped, followed by the step's words (" Opening UserDef").
void stepFailed(int code, std::string_view step);

} // namespace crvm2::lensgrid
