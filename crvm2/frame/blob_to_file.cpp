#include "crvm2/frame/blob_to_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/runtime/files/io_result.h"

namespace crvm2 {

namespace {
constexpr int kBadRecord = 47;

int errnoCode(const std::string& path)
{
    return crv::ioError(std::error_code(errno, std::generic_category()), path).code;
}
} // namespace

bool BlobFile::BlobToFile(const crv::data::File& file, int blobNumber, std::string_view fileName)
{
    const crv::data::FileDesc& d = file.desc();
    int n = 0;
    for (uint16_t i = 0; i < d.fieldCount; ++i)
        if (d.fields[i].blob && ++n == blobNumber) {
            const auto* blob = reinterpret_cast<const std::string*>(static_cast<const char*>(file.record()) + d.fields[i].offset);
            return BlobToFile(*blob, fileName);
        }
    LASTERROR = kBadRecord;
    return false;
}

bool BlobFile::BlobToFile(const std::string& blob, std::string_view fileName)
{
    const std::string path(fileName);
    // Created (an existing file replaced) and held with others kept from writing meanwhile.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        LASTERROR = errnoCode(path);
        return false;
    }
    ::flock(fd, LOCK_EX | LOCK_NB);
    char record[kSlice];
    for (size_t at = 0; at < blob.size(); at += kSlice) {
        const size_t n = std::min(kSlice, blob.size() - at);
        std::memcpy(record, blob.data() + at, n);
        for (size_t done = 0; done < n;) {
            const ssize_t w = ::write(fd, record + done, n - done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                // A short archive must not pass for the stored one (a full disk, a quota).
                LASTERROR = errnoCode(path);
                ::close(fd);
                return false;
            }
            done += size_t(w);
        }
    }
    if (::close(fd) != 0) {
        LASTERROR = errnoCode(path);
        return false;
    }
    return true;
}

} // namespace crvm2
