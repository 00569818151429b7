#pragma once
// A disk with no room left, for this process: while it lives no file grows or is written at
// all (RLIMIT_FSIZE of one byte, SIGXFSZ ignored so that a write fails instead of killing us).
// Reads, opens and locks go on as before.
#include <sys/resource.h>

#include <csignal>

namespace ovtest {

class FullDisk {
public:
    FullDisk()
    {
        before_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &limit_);
        rlimit full = limit_;
        full.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk() { free(); }
    void free()
    {
        if (freed_)
            return;
        freed_ = true;
        setrlimit(RLIMIT_FSIZE, &limit_);
        std::signal(SIGXFSZ, before_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit limit_{};
    void (*before_)(int) = SIG_DFL;
    bool freed_ = false;
};

} // namespace ovtest
