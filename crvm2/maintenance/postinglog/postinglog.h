#pragma once
// The posting log's procedures that the module exports.

namespace crvm2 {

void BrowsePLDDep();
void UpdatePLDDep();
void PrintACHFile();
void CompressPostings();

} // namespace crvm2
