#include "platform/runtime/files/temp_name.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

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

IoResult privateWorkFolder(fs::path& folder)
{
    const fs::path dir = tempFolder() / ("crvm2-" + std::to_string(::geteuid()));
    // The folder is looked at through a descriptor opened without following links, so what is
    // checked is what is used.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return ioError(std::error_code(errno, std::generic_category()), dir.string());
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        if (e == ELOOP || e == ENOTDIR)
            return ioError(kAccessDenied, dir.string() + " is not a folder of its own (a link or a file)");
        return ioError(std::error_code(e, std::generic_category()), dir.string());
    }
    struct stat st {};
    IoResult r = ioOk();
    if (::fstat(fd, &st) != 0)
        r = ioError(std::error_code(errno, std::generic_category()), dir.string());
    else if (st.st_uid != ::geteuid())
        r = ioError(kAccessDenied, dir.string() + " belongs to another user");
    else if ((st.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0)
        r = ioError(std::error_code(errno, std::generic_category()), dir.string());
    ::close(fd);
    if (r)
        folder = dir;
    return r;
}

namespace {

// The session folder of each private work folder this process has used (TMPDIR may change).
struct Session {
    fs::path folder;
    int fd = -1; // "live" inside it, locked
};

class Sessions {
public:
    ~Sessions()
    {
        // A child forked from this run shares the descriptors but is not the run.
        if (::getpid() != owner_)
            return;
        // An empty session folder goes with its run; one with work files left in it (a document
        // a viewer may still be reading) goes at the next start.
        for (auto& [base, s] : byBase_) {
            ::unlink((s.folder / "live").c_str());
            ::rmdir(s.folder.c_str());
            ::close(s.fd);
        }
    }

    IoResult of(const fs::path& base, fs::path& folder)
    {
        std::lock_guard lock(m_);
        if (auto it = byBase_.find(base.string()); it != byBase_.end()) {
            folder = it->second.folder;
            return ioOk();
        }
        // Made and locked under a name no one clears, then renamed: a session folder is never
        // seen unlocked while its run lives.
        std::string made = (base / "new-session-XXXXXX").string();
        if (!::mkdtemp(made.data()))
            return ioError(std::error_code(errno, std::generic_category()), made);
        const fs::path live = fs::path(made) / "live";
        const int fd = ::open(live.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        const fs::path named = base / fs::path(made).filename().string().substr(4);
        if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::rename(made.c_str(), named.c_str()) != 0) {
            const int e = errno;
            if (fd >= 0)
                ::close(fd);
            std::error_code ec;
            fs::remove_all(made, ec);
            return ioError(std::error_code(e, std::generic_category()), named.string());
        }
        byBase_.emplace(base.string(), Session{named, fd});
        folder = named;
        return ioOk();
    }

private:
    std::mutex m_;
    std::map<std::string, Session> byBase_;
    pid_t owner_ = ::getpid();
};

Sessions& sessions()
{
    static Sessions s;
    return s;
}

// Whether the run that made this session folder has ended: its "live" file is gone or no
// longer locked.
bool sessionEnded(const fs::path& folder)
{
    const int fd = ::open((folder / "live").c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    const bool ended = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return ended;
}

// A name as mkdtemp makes it from a prefix of lower-case letters and a hyphen ("posting-a1B2c3").
bool looseWorkFolderName(const std::string& name)
{
    const size_t dash = name.find('-');
    if (dash == 0 || dash == std::string::npos || name.size() != dash + 7)
        return false;
    for (size_t i = 0; i < dash; ++i)
        if (name[i] < 'a' || name[i] > 'z')
            return false;
    for (size_t i = dash + 1; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

} // namespace

IoResult sessionFolder(fs::path& folder)
{
    fs::path base;
    if (IoResult r = privateWorkFolder(base); !r)
        return r;
    return sessions().of(base, folder);
}

int clearEndedSessions()
{
    fs::path base;
    if (!privateWorkFolder(base))
        return 0;
    fs::path mine;
    (void)sessions().of(base, mine); // this run's own is locked before any other is judged
    int cleared = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(base, ec)) {
        std::error_code fec;
        if (!e.is_directory(fec) || e.is_symlink(fec))
            continue;
        const std::string name = e.path().filename().string();
        bool ended = false;
        if (name.rfind("session-", 0) == 0)
            ended = e.path() != mine && sessionEnded(e.path());
        else if (name.rfind("new-session-", 0) == 0) {
            // Left half made by a run that died making it; one being made now is seconds old.
            const auto when = fs::last_write_time(e.path(), fec);
            ended = !fec && fs::file_time_type::clock::now() - when > std::chrono::minutes(10);
        } else
            ended = name != "session" && looseWorkFolderName(name); // made before runs had sessions
        if (ended && fs::remove_all(e.path(), fec) != static_cast<std::uintmax_t>(-1) && !fec)
            ++cleared;
    }
    return cleared;
}

IoResult makeWorkFolder(std::string_view prefix, fs::path& made)
{
    fs::path base;
    if (IoResult r = sessionFolder(base); !r)
        return r;
    std::string name = (base / (std::string(prefix) + "XXXXXX")).string();
    if (!::mkdtemp(name.data()))
        return ioError(std::error_code(errno, std::generic_category()), name);
    made = name;
    return ioOk();
}

int openForAppend(const fs::path& path)
{
    return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
}

} // namespace crv
