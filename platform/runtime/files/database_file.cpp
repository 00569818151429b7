#include "platform/runtime/files/database_file.h"

#include <array>
#include <string_view>

namespace crv {

namespace fs = std::filesystem;

bool hasDatabaseFileName(const fs::path& path)
{
    static constexpr std::array<std::string_view, 4> names = {"company.db", "company.db-wal", "company.db-shm",
                                                              "company.db-journal"};
    const std::string name = path.filename().string();
    for (std::string_view n : names)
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
    return !ec && hasDatabaseFileName(real);
}

IoResult refuseDatabaseFile(const fs::path& path)
{
    if (!isDatabaseFile(path))
        return ioOk();
    return ioError(kAccessDenied, path.filename().string() + " is a file of the company database, which only the "
                                                             "program's data layer opens");
}

} // namespace crv
