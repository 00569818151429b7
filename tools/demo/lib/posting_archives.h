#pragma once
#include <string>

#include "tools/demo/lib/books.h"

namespace demo {

// The posting-report archives the ledgers' postings leave in the data folder ("PLG" + six
// digits of the record id + ".cvd", one member "<confirmation>.pdf" per posting), and a note
// filed under one posting. After writePostingLog.
void writePostingArchives(Books& b, const std::string& folder);

} // namespace demo
