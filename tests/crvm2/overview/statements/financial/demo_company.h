#pragma once
// A demo company in a new private folder under /tmp, the globals pointing at it, and the
// financial overview's categories assigned to the lines of its own first format.
#include <filesystem>

#include "tools/demo/lib/books.h"

namespace fintest {

// Generates the company; a failure is fatal to the test (call under ASSERT_NO_FATAL_FAILURE).
// root is the folder, for the caller to remove with removeDemoCompany.
void makeDemoCompany(demo::Size size, std::filesystem::path& root);
void removeDemoCompany(const std::filesystem::path& root);

// The categories on the lines of format 1 "Standard Statements", found by caption, written to
// the format and to the company's own block; the cost-type categories have no line there.
void assignDemoCategories();

} // namespace fintest
