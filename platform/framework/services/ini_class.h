#pragma once
// The framework's settings object: sections and keys of a sectioned text file, read and
// written so that other programs can share the file (their sections, comments and order stay).
//
//   IniClass ini;
//   ini.init("crvm2.INI");                     // relative: against the current folder
//   std::string w = ini.fetch("ReportManager", "ReportColumnWidth", "80");
//   ini.update("ReportManager", "ReportColumnWidth", 96);
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/values/value.h"

namespace crv {

class IniFile;

class IniClass {
public:
    IniClass();
    ~IniClass();
    IniClass(const IniClass&) = delete;
    IniClass& operator=(const IniClass&) = delete;

    void init(const std::filesystem::path& fileName);
    void kill();
    bool isOpen() const { return file_ != nullptr; }
    std::filesystem::path fileName() const;

    // The value, or fallback when the key (or the file) is missing.
    std::string fetch(std::string_view section, std::string_view key, std::string_view fallback = {});
    Number fetchNumber(std::string_view section, std::string_view key, Number fallback = Number(0));
    std::optional<std::string> tryFetch(std::string_view section, std::string_view key);
    // False with error() when the file could not be written or a name is unusable.
    bool update(std::string_view section, std::string_view key, const Value& value);
    bool deleteKey(std::string_view section, std::string_view key);
    bool deleteSection(std::string_view section);

    std::vector<std::string> sections();
    std::vector<std::string> keys(std::string_view section);
    const std::string& error() const { return error_; }

private:
    bool done(bool ok, const std::string& why);
    std::unique_ptr<IniFile> file_;
    std::string error_;
};

} // namespace crv
