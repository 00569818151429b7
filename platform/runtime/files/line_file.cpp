#include "platform/runtime/files/line_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/runtime/files/byte_file.h"
#include "platform/runtime/files/database_file.h"

namespace crv {

namespace fs = std::filesystem;

namespace {
void strip(std::string& line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
}
const char* ending(LineEnd end) { return end == LineEnd::CrLf ? "\r\n" : "\n"; }
} // namespace

IoResult readLines(const fs::path& path, std::vector<std::string>& lines)
{
    lines.clear();
    std::string bytes;
    if (IoResult r = readBytes(path, bytes); !r)
        return r;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t nl = bytes.find('\n', start);
        if (nl == std::string::npos)
            nl = bytes.size();
        lines.emplace_back(bytes, start, nl - start);
        strip(lines.back());
        start = nl + 1;
    }
    return ioOk();
}

IoResult writeLines(const fs::path& path, const std::vector<std::string>& lines, LineEnd end, NewFileMode mode)
{
    std::string bytes;
    for (const std::string& l : lines)
        bytes.append(l).append(ending(end));
    return writeBytes(path, bytes, mode);
}

IoResult appendLine(const fs::path& path, std::string_view line, LineEnd end)
{
    if (IoResult r = refuseDatabaseFile(path); !r)
        return r;
    // Never through a link planted under the name.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return ioError(std::error_code(errno, std::generic_category()), path.string());
    std::string bytes(line);
    bytes.append(ending(end));
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int e = n < 0 ? errno : EIO;
            ::close(fd);
            return ioError(std::error_code(e, std::generic_category()), path.string());
        }
        done += size_t(n);
    }
    if (::close(fd) != 0)
        return ioError(std::error_code(errno, std::generic_category()), path.string());
    return ioOk();
}

IoResult LineReader::open(const fs::path& path)
{
    in_ = std::ifstream();
    position_ = 0;
    if (IoResult r = refuseDatabaseFile(path); !r)
        return r;
    in_.open(path, std::ios::binary);
    if (!in_)
        return ioError(std::error_code(errno ? errno : ENOENT, std::generic_category()), path.string());
    return ioOk();
}

bool LineReader::next(std::string& line)
{
    if (!in_)
        return false;
    const auto at = in_.tellg();
    if (!std::getline(in_, line))
        return false;
    position_ = uint64_t(at);
    strip(line);
    return true;
}

bool LineReader::seek(uint64_t position)
{
    in_.clear();
    in_.seekg(std::streamoff(position));
    return bool(in_);
}

} // namespace crv
