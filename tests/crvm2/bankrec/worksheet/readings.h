#pragma once
// Reading what a headless window showed.
#include <string>
#include <vector>

namespace rectest {

// The line of a reading that holds text, "" when none does.
inline std::string lineWith(const std::string& reading, const std::string& text)
{
    const size_t at = reading.find(text);
    if (at == std::string::npos)
        return {};
    const size_t start = reading.rfind('\n', at) + 1;
    return reading.substr(start, reading.find('\n', at) - start);
}

// The message boxes and dialogs a display showed, one a line.
inline std::string joined(const std::vector<std::string>& lines)
{
    std::string t;
    for (const std::string& l : lines)
        t += l + "\n";
    return t;
}

} // namespace rectest
