#include "crvm2/maintenance/rules.h"

namespace crvm2::maint {

std::string clipped(std::string_view s)
{
    size_t n = s.size();
    while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\0'))
        --n;
    return std::string(s.substr(0, n));
}

namespace {
std::string cut(std::string s, size_t width)
{
    if (s.size() > width)
        s.resize(width);
    return s;
}

std::string added(const std::string& value, const std::string& chars, Location at)
{
    return at == AtBeginning ? chars + value : value + chars;
}
} // namespace

bool isCostTypeLetter(char c) { return c != '\0' && std::string_view("LMSEGB").find(c) != std::string_view::npos; }

std::string changeAccount(std::string_view account, const AccountChange& c)
{
    const std::string a = clipped(account.substr(0, std::min<size_t>(account.size(), 12)));
    if (c.exceptions)
        for (const AccountException& e : *c.exceptions) {
            const std::string from = clipped(e.from);
            if (from.size() <= a.size() && a.compare(a.size() - from.size(), from.size(), from) == 0)
                return cut(a.substr(0, a.size() - from.size()) + clipped(e.to), 12);
        }
    return cut(added(a, c.digits, c.location), 12);
}

bool convertAccountField(std::string& value, size_t width, AccountTest test, const AccountChange& c, size_t costCodeLen)
{
    const std::string v = clipped(value);
    if (v.empty() || v.size() != c.oldLength)
        return false;
    switch (test) {
    case AccountTest::OldLength:
        break;
    case AccountTest::NotCostCode:
        if (costCodeLen < v.size() && isCostTypeLetter(v[costCodeLen]))
            return false;
        break;
    case AccountTest::NotDistribute:
        if (v == "Distribute")
            return false;
        break;
    case AccountTest::LastNotCostType:
        if (isCostTypeLetter(v.back()))
            return false;
        break;
    }
    const std::string out = cut(changeAccount(v, c), width);
    if (clipped(out) == v)
        return false;
    value = out;
    value.resize(width, ' ');
    return true;
}

bool convertCode(std::string& value, size_t width, CodeRule rule, const JobChange& c)
{
    const std::string v = clipped(value);
    const std::string& chars = rule == CodeRule::Job ? c.jobChars : c.codeChars;
    if (chars.empty() || v.empty())
        return false;
    const Location at = rule == CodeRule::Job ? c.jobAt : c.codeAt;
    const size_t oldCode = c.oldCodeLen;
    // The code's first oldCode characters, the new ones, then its type letter and what follows.
    auto withType = [&](const std::string& s) {
        if (at == AtBeginning)
            return chars + s;
        const size_t head = std::min(oldCode, s.size());
        return s.substr(0, head) + chars + s.substr(head, 4);
    };
    std::string out;
    switch (rule) {
    case CodeRule::Job:
        if (v.size() != c.oldJobLen)
            return false;
        out = added(v, chars, at);
        break;
    case CodeRule::BareCode:
    case CodeRule::CodeRange:
        out = added(v, chars, at);
        break;
    case CodeRule::BareCodeOldLength:
        if (v.size() != oldCode)
            return false;
        out = added(v, chars, at);
        break;
    case CodeRule::BareCodeNotIncome:
        if (v == "0000000000")
            return false;
        out = added(v, chars, at);
        break;
    case CodeRule::CodeWithType:
        out = withType(v);
        break;
    case CodeRule::CodeWithTypeWhole:
        out = at == AtEnd && v.size() == oldCode ? v + chars : withType(v);
        break;
    case CodeRule::SettingsCode:
        if (v.size() != oldCode + 1 || !isCostTypeLetter(v.back()))
            return false;
        out = withType(v);
        break;
    case CodeRule::CodeInTen: {
        const std::string padded = value + std::string(value.size() < 14 ? 14 - value.size() : 0, ' ');
        const std::string code = clipped(padded.substr(0, 10)), type = padded.substr(10);
        if (code.empty())
            return false;
        // A line written with the type right after the code, nothing from the eleventh on, keeps
        // that form.
        if (clipped(type).empty() && code.size() == oldCode + 1 && isCostTypeLetter(code.back())) {
            out = withType(code);
            break;
        }
        std::string part = cut(at == AtBeginning ? chars + code : code.substr(0, std::min(oldCode, code.size())) + chars, 10);
        part.resize(10, ' ');
        out = part + type;
        break;
    }
    }
    out = cut(out, width);
    if (clipped(out) == v)
        return false;
    value = out;
    return true;
}

bool convertJobPair(std::string& from, std::string& to, size_t width, const JobChange& c)
{
    if (c.jobChars.empty() || clipped(to).size() != c.oldJobLen)
        return false;
    for (std::string* bound : {&from, &to}) {
        const std::string v = clipped(*bound);
        if (!v.empty())
            *bound = cut(added(v, c.jobChars, c.jobAt), width);
    }
    return true;
}

} // namespace crvm2::maint
