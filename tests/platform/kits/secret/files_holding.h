#pragma once
// Searching a folder for a text, for the tests that a secret is in no file it should not be in.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace crv::test {

inline std::string readAll(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every file under folder whose bytes hold text.
inline std::vector<std::filesystem::path> filesHolding(const std::filesystem::path& folder, const std::string& text)
{
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file() && readAll(e.path()).find(text) != std::string::npos)
            out.push_back(e.path());
    return out;
}

} // namespace crv::test
