#pragma once
// A disk that fills while a file is written: `fn` runs in a forked child whose files cannot
// grow past `limit` bytes (writes beyond it fail with "File too large", SIGXFSZ ignored), so the
// test process itself is never limited. What fn returns comes back as text; a child that
// crashed or threw says so instead.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <functional>
#include <string>

namespace crvtest {

inline std::string onAFullDisk(rlim_t limit, const std::function<std::string()>& fn)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return "child not started: no pipe";
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        return "child not started: no fork";
    if (pid == 0) {
        ::close(pipeFds[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit rl {};
        ::getrlimit(RLIMIT_FSIZE, &rl);
        rl.rlim_cur = limit;
        std::string out;
        if (::setrlimit(RLIMIT_FSIZE, &rl) != 0) {
            out = "child: setrlimit refused";
        } else {
            try {
                out = fn();
            } catch (const std::exception& e) {
                out = std::string("child threw: ") + e.what();
            } catch (...) {
                out = "child threw";
            }
        }
        for (size_t done = 0; done < out.size();) {
            const ssize_t n = ::write(pipeFds[1], out.data() + done, out.size() - done);
            if (n <= 0)
                break;
            done += size_t(n);
        }
        ::_exit(0); // no destructors or buffered output of the parent's run
    }
    ::close(pipeFds[1]);
    std::string got;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) != 0;) {
        if (n < 0)
            break;
        got.append(buf, size_t(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status))
        return "child killed by signal " + std::to_string(WTERMSIG(status)) + " after: " + got;
    return got;
}

} // namespace crvtest
