#pragma once
// The company database's own files: company.db and the files SQLite keeps beside it. Nothing
// but SQLite may open them: on Linux, closing any descriptor of a file drops every POSIX lock
// the process holds on it, and another station may then take the live write-ahead log for a
// stale one and delete it. So a file chosen by a person or named by the data is refused here
// before it is read, copied, replaced or sniffed for its type.
#include <filesystem>

#include "platform/runtime/files/io_result.h"

namespace crv {

// The file's own name is one of them ("company.db", "company.db-wal", "-shm", "-journal").
bool hasDatabaseFileName(const std::filesystem::path& path);
// By name (also at the end of a link), or as the same file (device and inode) as a database
// beside it or in a folder noted below; never by content.
bool isDatabaseFile(const std::filesystem::path& path);
// A company folder whose database this process opens: its files are known under any other name.
void noteDatabaseFolder(const std::filesystem::path& folder);

// Access Denied with the reason for a database file, ok for any other.
IoResult refuseDatabaseFile(const std::filesystem::path& path);

} // namespace crv
