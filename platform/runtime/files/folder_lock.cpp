#include "platform/runtime/files/folder_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <thread>
#include <sys/file.h>
#include <unistd.h>

namespace crv {

bool FolderLock::openFolder(const std::filesystem::path& file)
{
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0)
        error_ = std::strerror(errno);
    return fd_ >= 0;
}

FolderLock::FolderLock(const std::filesystem::path& file, std::chrono::milliseconds wait)
{
    if (!openFolder(file))
        return;
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
            return;
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        if (std::chrono::steady_clock::now() >= until) {
            busy_ = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    error_ = busy_ ? "in use at another station" : std::strerror(errno);
    ::close(fd_);
    fd_ = -1;
}

FolderLock::FolderLock(const std::filesystem::path& file)
{
    if (!openFolder(file))
        return;
    int rc;
    while ((rc = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        error_ = std::strerror(errno);
        ::close(fd_);
        fd_ = -1;
    }
}

FolderLock::~FolderLock()
{
    if (fd_ >= 0)
        ::close(fd_); // releases the lock
}

} // namespace crv
