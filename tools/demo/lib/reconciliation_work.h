#pragma once
// The credit card's finished reconciliations, the operating account's unfinished one, and the
// bank's statement file of the current month written beside the company.
#include <string>

#include "tools/demo/lib/books.h"

namespace demo {

void writeReconciliationWork(Books& b, const std::string& folder);

} // namespace demo
