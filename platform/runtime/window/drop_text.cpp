#include "platform/runtime/window/drop_text.h"

namespace crv {

std::string joinDropFiles(const std::vector<std::string>& paths)
{
    std::string out;
    for (const std::string& p : paths) {
        if (!out.empty()) out += ',';
        if (p.find_first_of(",\"") == std::string::npos) {
            out += p;
            continue;
        }
        out += '"';
        for (char c : p) out += c == '"' ? std::string("\"\"") : std::string(1, c);
        out += '"';
    }
    return out;
}

std::vector<std::string> splitDropFiles(std::string_view text)
{
    std::vector<std::string> out;
    size_t i = 0;
    while (i <= text.size()) {
        std::string path;
        if (i < text.size() && text[i] == '"') {
            // Quoted: up to the quote not doubled; an unclosed one runs to the end.
            for (++i; i < text.size(); ++i) {
                if (text[i] != '"') path += text[i];
                else if (i + 1 < text.size() && text[i + 1] == '"') path += '"', ++i;
                else { ++i; break; }
            }
            size_t comma = text.find(',', i);
            i = comma == std::string_view::npos ? text.size() + 1 : comma + 1;
        } else {
            size_t comma = text.find(',', i);
            path = std::string(text.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i));
            i = comma == std::string_view::npos ? text.size() + 1 : comma + 1;
        }
        if (!path.empty()) out.push_back(std::move(path));
    }
    return out;
}

} // namespace crv
