#include "platform/runtime/files/temp_name.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace crv {

namespace fs = std::filesystem;

fs::path tempFolder()
{
    const char* t = std::getenv("TMPDIR");
    return (t && *t) ? fs::path(t) : fs::path("/tmp");
}

IoResult makeTempFile(const fs::path& folder, std::string_view prefix, std::string_view extension, fs::path& made)
{
    std::string name = (folder / (std::string(prefix) + "XXXXXX" + std::string(extension))).string();
    const int fd = ::mkstemps(name.data(), int(extension.size()));
    if (fd < 0)
        return ioError(std::error_code(errno, std::generic_category()), name);
    ::close(fd);
    made = name;
    return ioOk();
}

} // namespace crv
