#include "crvm2/frame/report/page_file_name.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

#include "platform/runtime/values/date.h"
#include "platform/runtime/values/picture.h"

namespace crvm2 {
namespace {

std::mutex nameLock;
std::string lastName;

} // namespace

std::string ReportPageFileName(int pageNo)
{
    const auto folder = crv::report::reportTempFolder();
    const std::string page = crv::format(crv::Value(crv::Number(pageNo)), "N04");
    // Characters 5 to 8 of the clock in eight digits: its last four.
    int digits = int(int32_t(crv::clock()) % 10000);
    for (int tries = 0; tries < 10000; ++tries, digits = (digits + 1) % 10000) {
        const std::string clockPart = crv::format(crv::Value(crv::Number(digits)), "N04");
        const std::string name = (folder / (clockPart + page + ".wmf")).string();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            std::lock_guard l(nameLock);
            lastName = name;
            return name;
        }
        if (errno != EEXIST)
            break;
    }
    throw std::runtime_error("Cannot create a report page file in " + folder.string() + ".");
}

std::string lastReportPageFileName()
{
    std::lock_guard l(nameLock);
    return lastName;
}

void UsePageFileNames(crv::report::Report& report)
{
    report.pageFileName = ReportPageFileName;
}

} // namespace crvm2
