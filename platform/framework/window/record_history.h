#pragma once
// The record history behind the ditto key (Ctrl+'): per form procedure, the values its
// registered fields had in the record that form saved last.
#include <string>
#include <string_view>

#include "platform/runtime/values/value.h"

namespace crv::history {

void save(std::string_view procedure, std::string_view field, const Value& v);
// false when the form has saved no record yet on this run (nothing to recall).
bool recall(std::string_view procedure, std::string_view field, Value& out);
void clear(); // forgets every form's history

} // namespace crv::history
