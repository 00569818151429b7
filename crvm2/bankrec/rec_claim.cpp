#include "crvm2/bankrec/rec_claim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>

#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/str.h"

namespace crvm2::bankrec {

namespace fs = std::filesystem;

namespace {

// The account in the file's name as hex digits: any account text makes a plain, safe name.
fs::path claimFile(const std::string& account)
{
    std::string hex;
    for (unsigned char c : account)
        hex += fmt::format("{:02x}", c);
    return fs::path(crvdata::DATAPATH.str()) / "company.locks" / ("bankrec-" + hex + ".lock");
}

std::string holderText()
{
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0)
        std::strcpy(host, "?");
    const std::string user(crv::clipView(crvdata::USERID.view()));
    const std::string name(crv::clipView(crvdata::GNAME.view()));
    return fmt::format("{}{} at {} (process {}), since {} {}", user.empty() ? std::string("a user") : user,
                       name.empty() || name == user ? std::string() : " (" + name + ")", host, getpid(),
                       crv::format(crv::Value(crv::today()), "@d1"), crv::format(crv::Value(crv::clock()), "@t3"));
}

} // namespace

ReconciliationClaim::~ReconciliationClaim()
{
    if (fd_ >= 0) {
        // Emptied first, so that no one reads a holder's name from a claim no one holds; a claim
        // left with its text is still free once closed.
        if (::ftruncate(fd_, 0) == 0)
            ::fsync(fd_);
        ::close(fd_);
    }
}

bool ReconciliationClaim::take(const std::string& account)
{
    const fs::path file = claimFile(std::string(crv::clipView(account)));
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        refusal_ = "The reconciliation of account " + std::string(crv::clipView(account)) +
                   " cannot be opened: its claim " + file.string() + " could not be made (" + std::strerror(errno) + ").";
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        char held[512] = {};
        const ssize_t n = ::pread(fd, held, sizeof held - 1, 0);
        ::close(fd);
        std::string holder = n > 0 ? std::string(held, size_t(n)) : std::string();
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == '\0'))
            holder.pop_back();
        if (why != EWOULDBLOCK) {
            refusal_ = "The reconciliation of account " + std::string(crv::clipView(account)) + " cannot be opened: " +
                       std::strerror(why) + ".";
            return false;
        }
        refusal_ = "The reconciliation of account " + std::string(crv::clipView(account)) + " is open at another station" +
                   (holder.empty() ? std::string() : ": " + holder) +
                   ".|Only one station at a time can reconcile an account; please try again when it is closed there.";
        return false;
    }
    // The text only tells others who holds the claim: one that could not be written holds all
    // the same, and they are told it is open without a name.
    const std::string text = holderText() + "\n";
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, text.data(), text.size(), 0) == ssize_t(text.size()))
        ::fsync(fd);
    fd_ = fd;
    return true;
}

} // namespace crvm2::bankrec
