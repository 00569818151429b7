#pragma once
// Reading schema files and checking them against each other.
#include <string>
#include <vector>

#include "tools/schemagen/lib/model.h"

namespace schemagen {

// Every problem as "path:line: message"; empty when all is well.
using Errors = std::vector<std::string>;

// Parses one schema's text; `path` names it in messages.
Schema parseSchema(const std::string& text, const std::string& path, Errors& errors);

// Checks what needs the whole set: unique names and prefixes, alias bases, relation targets,
// C++ spellings. Aliases get their base's fields and keys copied in.
void resolveSchemas(std::vector<Schema>& schemas, Errors& errors);

bool isCppReserved(const std::string& word);

} // namespace schemagen
