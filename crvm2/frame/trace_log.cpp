#include "crvm2/frame/trace_log.h"

#include <strings.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <iterator>

#include "platform/runtime/files/temp_name.h"

#ifndef CRV_RUNTIME_VERSION
#define CRV_RUNTIME_VERSION "0.1"
#endif

namespace crvm2 {

namespace {
std::vector<std::string>& givenCommandLine()
{
    static std::vector<std::string> args;
    return args;
}

bool hasSwitch(const std::vector<std::string>& args, const char* name)
{
    for (size_t i = 1; i < args.size(); ++i)
        if (strcasecmp(args[i].c_str(), name) == 0) return true;
    return false;
}

std::string programName(const std::vector<std::string>& args)
{
    std::string name = args.empty() ? std::string() : args[0];
    while (!name.empty() && name.back() == ' ') name.pop_back();
    for (char& c : name) c = char(std::tolower((unsigned char)c));
    return name;
}
} // namespace

std::vector<std::string> commandLine()
{
    if (!givenCommandLine().empty()) return givenCommandLine();
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    size_t p = 0;
    while (p < all.size()) {
        size_t e = all.find('\0', p);
        if (e == std::string::npos) e = all.size();
        args.push_back(all.substr(p, e - p));
        p = e + 1;
    }
    return args;
}

void setCommandLine(std::vector<std::string> args) { givenCommandLine() = std::move(args); }

bool traceWanted(const std::vector<std::string>& args)
{
    if (hasSwitch(args, "/netnolog")) return false;
    for (const char* s : {"/nettalklog", "/nettalklogerrors", "/neterrors", "/netall"})
        if (hasSwitch(args, s)) return true;
    return false;
}

std::filesystem::path traceFile()
{
    std::filesystem::path folder;
    if (!crv::privateWorkFolder(folder))
        return {};
    return folder / "nettalk.log";
}

void traceLine(const std::string& line)
{
    // Trace lines are diagnostics: where they cannot be written the program goes on without them.
    const std::filesystem::path file = traceFile();
    if (file.empty())
        return;
    const int fd = crv::openForAppend(file);
    if (fd < 0)
        return;
    const std::string text = line + '\n';
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            break;
        done += size_t(n);
    }
    ::close(fd);
}

void traceModule(bool closing)
{
    const std::vector<std::string> args = commandLine();
    if (!traceWanted(args)) return;
    const std::string name = programName(args);
    traceLine("[Nettalk Template] NetTalk Template version 3.45");
    traceLine("[Nettalk Template] Application runtime CRV version " CRV_RUNTIME_VERSION);
    traceLine(closing ? "[Nettalk Template] Closing Down NetTalk (Object) version 3.45 in application " + name
                      : "[Nettalk Template] NetTalk Object version 3.45 in application " + name);
}

} // namespace crvm2
