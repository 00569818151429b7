#include "platform/runtime/files/safe_path.h"

namespace crv {

namespace fs = std::filesystem;

namespace {
InsidePath refuse(std::string_view name, const char* why)
{
    return {{}, "The file name \"" + std::string(name) + "\" " + why};
}

bool within(const fs::path& inner, const fs::path& outer)
{
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty() && std::next(o) == outer.end())
            break; // a trailing separator on the folder
        if (i == inner.end() || *i != *o)
            return false;
    }
    return true;
}
} // namespace

namespace {
// The name with "\\" as "/" and trailing blanks cut, or a refusal.
std::string cleaned(std::string_view name, std::string& refusal)
{
    auto refuseWith = [&](std::string_view shown, const char* why) {
        refusal = "The file name \"" + std::string(shown) + "\" " + why;
        return std::string();
    };
    if (name.find('\0') != std::string_view::npos)
        return refuseWith(name.substr(0, name.find('\0')), "contains a NUL character");
    std::string n(name);
    for (char& c : n)
        if (c == '\\')
            c = '/';
    while (!n.empty() && n.back() == ' ')
        n.pop_back();
    if (n.empty())
        return refuseWith(name, "is empty");
    if (n.front() == '/' || (n.size() >= 2 && n[1] == ':'))
        return refuseWith(name, "is an absolute path");
    bool any = false;
    for (const fs::path& part : fs::path(n)) {
        if (part == "..")
            return refuseWith(name, "leads out of its folder");
        if (!part.empty() && part != ".")
            any = true;
    }
    if (!any)
        return refuseWith(name, "names no file");
    return n;
}
} // namespace

std::string nameRefusal(std::string_view name)
{
    std::string refusal;
    cleaned(name, refusal);
    return refusal;
}

InsidePath joinInside(const fs::path& folder, std::string_view name)
{
    std::string refusal;
    const std::string n = cleaned(name, refusal);
    if (!refusal.empty())
        return {{}, refusal};
    fs::path joined = folder / fs::path(n).lexically_normal();
    // A symbolic link inside the folder may still point elsewhere.
    std::error_code ec1, ec2;
    const fs::path real = fs::weakly_canonical(joined, ec1);
    const fs::path base = fs::weakly_canonical(folder, ec2);
    if (!ec1 && !ec2 && !within(real, base))
        return refuse(name, "leads out of its folder");
    return {std::move(joined), {}};
}

} // namespace crv
