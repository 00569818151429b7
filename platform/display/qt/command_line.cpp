#include "platform/display/qt/command_line.h"

#include <cctype>

namespace crv {
namespace {

std::vector<std::string>& args()
{
    static std::vector<std::string> a;
    return a;
}

} // namespace

void setCommandLine(int argc, const char* const* argv)
{
    args().assign(argv, argv + argc);
}

const std::vector<std::string>& commandLine() { return args(); }

bool commandSwitch(std::string_view name)
{
    for (const std::string& a : args()) {
        if (a.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < a.size() && same; ++i)
            same = std::tolower((unsigned char)a[i]) == std::tolower((unsigned char)name[i]);
        if (same) return true;
    }
    return false;
}

} // namespace crv
