#pragma once
// The posting log's procedures that the module exports.

namespace crvm2 {

void BrowsePLDDep();
void UpdatePLDDep();
void PrintACHFile();
void CompressPostings();
void BrowsePostLog();
void ViewPostLog();
void ViewBackupRestore();

} // namespace crvm2
