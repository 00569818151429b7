#pragma once
// Runs one test of this executable in a child process (a fresh process, so no connection is
// shared across fork); the child test reads its orders from the environment.
#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace crv::test {

inline pid_t startChildTest(const std::string& test, const std::string& folder, int writeFd)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (int null = open("/dev/null", O_WRONLY); null >= 0)
            dup2(null, 1);
        setenv("CRV_CHILD_FOLDER", folder.c_str(), 1);
        setenv("CRV_CHILD_FD", std::to_string(writeFd).c_str(), 1);
        const std::string filter = "--gtest_filter=" + test;
        execl("/proc/self/exe", "child", filter.c_str(), "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Starts the child test and waits for its first byte on the pipe: its pid, or -1 when it
// ended without writing.
inline pid_t startAndWait(const char* test, const std::string& folder)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t pid = startChildTest(test, folder, fds[1]);
    close(fds[1]);
    char c;
    const bool ready = read(fds[0], &c, 1) == 1;
    close(fds[0]);
    return ready ? pid : -1;
}

// Runs the child test to its end and returns all it wrote on the pipe.
inline std::string childTestOutput(const std::string& test, const std::string& folder)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t pid = startChildTest(test, folder, fds[1]);
    close(fds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, size_t(n));
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return out;
}

inline const char* childFolder() { return std::getenv("CRV_CHILD_FOLDER"); }
inline int childFd() { return std::atoi(std::getenv("CRV_CHILD_FD")); }

} // namespace crv::test
