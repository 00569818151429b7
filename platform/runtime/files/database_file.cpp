#include "platform/runtime/files/database_file.h"

#include <array>
#include <mutex>
#include <string_view>
#include <vector>

#include <sys/stat.h>

namespace crv {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 4> kNames = {"company.db", "company.db-wal", "company.db-shm", "company.db-journal"};

struct Folders {
    std::mutex m;
    std::vector<fs::path> list;
};
Folders& openedFolders()
{
    static Folders f;
    return f;
}

// Whether one of the database files in folder is the file st describes. stat only: a
// descriptor opened and closed on the database would drop the process's locks on it.
bool holdsDatabaseOf(const fs::path& folder, const struct stat& st)
{
    for (std::string_view n : kNames) {
        struct stat db {};
        if (::stat((folder / n).c_str(), &db) == 0 && db.st_dev == st.st_dev && db.st_ino == st.st_ino)
            return true;
    }
    return false;
}

} // namespace

void noteDatabaseFolder(const fs::path& folder)
{
    std::error_code ec;
    fs::path abs = fs::absolute(folder, ec);
    if (ec)
        abs = folder;
    Folders& f = openedFolders();
    std::lock_guard l(f.m);
    for (const fs::path& p : f.list)
        if (p == abs)
            return;
    f.list.push_back(abs);
}

bool hasDatabaseFileName(const fs::path& path)
{
    const std::string name = path.filename().string();
    for (std::string_view n : kNames)
        if (name == n)
            return true;
    return false;
}

bool isDatabaseFile(const fs::path& path)
{
    if (hasDatabaseFileName(path))
        return true;
    // A link of another name that leads to one: every link on the way resolved, nothing opened.
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(path, ec);
    if (!ec && hasDatabaseFileName(real))
        return true;
    // Another name of the same file (a hard link) is the database all the same: by device and
    // inode, against the databases beside it and those this process opened.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (holdsDatabaseOf((ec ? path : real).parent_path(), st))
        return true;
    std::vector<fs::path> folders;
    {
        Folders& f = openedFolders();
        std::lock_guard l(f.m);
        folders = f.list;
    }
    for (const fs::path& folder : folders)
        if (holdsDatabaseOf(folder, st))
            return true;
    return false;
}

IoResult refuseDatabaseFile(const fs::path& path)
{
    if (!isDatabaseFile(path))
        return ioOk();
    return ioError(kAccessDenied, path.filename().string() +
                                      " is the company's database: it cannot be attached, copied or read as a document.");
}

} // namespace crv
