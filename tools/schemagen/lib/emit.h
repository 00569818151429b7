#pragma once
// The C++ that a resolved schema set turns into.
#include <map>
#include <string>
#include <vector>

#include "tools/schemagen/lib/model.h"

namespace schemagen {

// Output file name (relative to the output folder) -> contents: NAME.h and NAME.cpp per data
// file, files.h including them all, catalog.h and catalog.cpp with registerAllFiles().
std::map<std::string, std::string> emitAll(const std::vector<Schema>& schemas);

} // namespace schemagen
