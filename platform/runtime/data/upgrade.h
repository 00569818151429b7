#pragma once
// Companies made by an earlier layout of a file are brought to the current one when they open:
// fields added since gain their columns, fields whose type changed are converted, all in the
// opening's one transaction, before anything reads them.
#include <string>

namespace crv::data {

// A field's stored form in an earlier layout, for companies made before the stored layout of
// each file was kept with it: "decimal 15 2", "str 12", "long" ... (the forms storedForm gives).
// Registered at start-up by the data module, for every field retyped since.
void registerEarlierForm(const char* table, const char* column, const char* form);
// The earlier form of a column, or "" when none is known.
std::string earlierForm(const std::string& table, const std::string& column);

} // namespace crv::data
