#pragma once
// The stored layout of a file on SQLite, and the conversion of a column from an earlier form.
#include <sqlite3.h>

#include <string>

#include "platform/runtime/data/layout.h"

namespace crv::data::sqlite {

// A field's stored form: "str 12", "decimal 15 2", "long" ..., with " nocase" when its column
// compares without case.
std::string storedForm(const FieldDesc& f, bool nocase);
// The file's layout as kept beside its table: one "column form" line per column.
std::string layoutText(const FileDesc& d, const Layout& l);
// The form each column had in a stored layout text ("" for a column it does not name).
std::string formIn(const std::string& layout, const std::string& column);
// The column type SQLite declares for a form ("INTEGER", "TEXT", "REAL").
std::string declaredType(const std::string& form);
// Whether values stored in the form `from` must be rewritten to be read as `to`.
bool needsConversion(const std::string& from, const std::string& to);
// Adds crv_retype(value, from, to) to the connection: the value converted between two forms,
// or an error naming it when it has no place in the new one.
int addRetypeFunction(sqlite3* db);

} // namespace crv::data::sqlite
