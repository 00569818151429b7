#pragma once
// A settings file in the sectioned text form that other Windows-style programs read and write:
//
//   ; comment
//   [Wexmoor Corvana]
//   AttachmentCaption=F
//
// Sections and keys are found without regard to case; values lose surrounding blanks and one
// pair of surrounding quotes. Changes rewrite the file atomically and keep every other line
// (comments, blank lines, other sections, the order, the line ending) as it was. The file is
// read again whenever it changed on disk, so another program's edits are seen and kept.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/files/io_result.h"

namespace crv {

class IniFile {
public:
    explicit IniFile(std::filesystem::path path);

    const std::filesystem::path& path() const { return path_; }

    // The value, or `fallback` when the section or key is missing (or the file is absent).
    std::string get(std::string_view section, std::string_view key, std::string_view fallback = {});
    std::optional<std::string> find(std::string_view section, std::string_view key);

    // Writes key=value; a new key goes after the section's last key, a new section at the end.
    // Names and values with line breaks, keys with "=" and sections with "]" are refused.
    IoResult put(std::string_view section, std::string_view key, std::string_view value);
    IoResult removeKey(std::string_view section, std::string_view key);
    IoResult removeSection(std::string_view section);

    std::vector<std::string> sections();
    std::vector<std::string> keys(std::string_view section);

private:
    struct Line {
        std::string text;   // as in the file, without its ending
        std::string section; // for a section line: its name
        std::string key;     // for a key line: its name
        std::string value;   // for a key line: its value
        bool isSection = false;
        bool isKey = false;
    };
    struct Stamp {
        int64_t seconds = -1, nanos = 0, size = -1;
        uint64_t inode = 0;
        bool operator==(const Stamp&) const = default;
    };

    void refresh();
    IoResult reload();
    IoResult save();
    Stamp stamp() const;
    long findSection(std::string_view section) const;
    long findKey(long sectionLine, std::string_view key) const;
    long sectionEnd(long sectionLine) const; // index after the section's last line

    std::filesystem::path path_;
    std::vector<Line> lines_;
    bool crlf_ = true;
    bool finalEnding_ = true;
    Stamp loaded_;
    std::mutex mutex_;
};

} // namespace crv
