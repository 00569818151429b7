#pragma once
// The rows of a list as a headless read shows them, cell by cell, and a string control's text.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace ledtest {

using Rows = std::vector<std::vector<std::string>>;

inline std::string trim(std::string s)
{
    const size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// The rows of the first list in a reading ("  2* 1 | Alder | 3,400.00"), without the row number.
inline Rows listRows(const std::string& reading, const std::string& list = "list ")
{
    Rows rows;
    std::istringstream in(reading);
    bool inList = false;
    for (std::string l; std::getline(in, l);) {
        if (l.rfind(list, 0) == 0) {
            inList = true;
            continue;
        }
        if (!inList)
            continue;
        if (l.rfind("  header", 0) == 0)
            continue;
        if (l.rfind("  ", 0) != 0)
            break;
        std::vector<std::string> cells;
        l = l.substr(l.find_first_not_of(' '));
        l = l.substr(l.find(' ') + 1); // the row number
        if (l.size() >= 2 && l.compare(l.size() - 2, 2, " |") == 0)
            l += " "; // an empty last cell
        for (size_t at = 0;;) {
            const size_t bar = l.find(" | ", at);
            cells.push_back(trim(l.substr(at, bar == std::string::npos ? std::string::npos : bar - at)));
            if (bar == std::string::npos)
                break;
            at = bar + 3;
        }
        rows.push_back(cells);
    }
    return rows;
}

// "1,234.50" as cents; "" is 0.
inline int64_t cents(const std::string& shown)
{
    std::string d;
    for (char c : shown)
        if ((c >= '0' && c <= '9') || c == '-')
            d += c;
    return d.empty() || d == "-" ? 0 : std::stoll(d);
}

// The shown text of the string control labelled name in a reading; "<none>" when there is none.
inline std::string value(const std::string& dump, const std::string& name)
{
    const std::string key = "string " + name + " ";
    const size_t at = dump.find(key);
    if (at == std::string::npos)
        return "<none>";
    const size_t q = dump.find("= \"", at) + 3;
    return trim(dump.substr(q, dump.find('"', q) - q));
}

// Cents as a list shows them with "n-19.2b": blank when zero.
inline std::string money(int64_t c)
{
    if (c == 0)
        return {};
    std::string digits = std::to_string(c < 0 ? -c : c);
    while (digits.size() < 3)
        digits.insert(0, "0");
    std::string whole = digits.substr(0, digits.size() - 2), out;
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i && (whole.size() - i) % 3 == 0)
            out += ',';
        out += whole[i];
    }
    return (c < 0 ? "-" : "") + out + "." + digits.substr(digits.size() - 2);
}

} // namespace ledtest
