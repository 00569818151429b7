#pragma once
// A file name that comes from outside (a record, a setting, an archive, the user) joined onto
// the folder it belongs to, refused when it would land anywhere else.
#include <filesystem>
#include <string>
#include <string_view>

namespace crv {

struct InsidePath {
    std::filesystem::path path; // folder / name, when accepted
    std::string refusal;        // why the name was refused; empty when accepted

    explicit operator bool() const { return refusal.empty(); }
};

// Refuses empty names, NUL bytes, absolute paths (also "C:..." and "\\server\..."), any ".."
// component ("\" counts as a separator too), and names that reach outside through a symbolic
// link inside the folder. Subfolders ("sub/name.txt") are accepted.
InsidePath joinInside(const std::filesystem::path& folder, std::string_view name);

// The same checks on the name alone (no folder, no links): why it is refused, or "".
std::string nameRefusal(std::string_view name);

} // namespace crv
