#pragma once
// Remembered entries: what the user typed into an entry control, kept per procedure and
// control and offered again, the most recent first, as they type. Kept in a small SQLite file
// ("EasyAutoEntry.cvd") that several stations may share.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace crv {

class AutoEntry {
public:
    static constexpr size_t kKeptPerControl = 100; // older entries are dropped beyond this

    AutoEntry() = default;
    AutoEntry(const AutoEntry&) = delete;
    AutoEntry& operator=(const AutoEntry&) = delete;
    ~AutoEntry();

    // Opens or creates the file; false with error() when it cannot.
    bool open(const std::filesystem::path& path);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // Switched off, nothing is remembered or offered; the file is kept.
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }

    // Procedure and control names are matched without regard to case; the text is kept
    // without trailing blanks, and blank text is not kept.
    bool remember(std::string_view procedure, std::string_view control, std::string_view text);
    // Entries starting with `prefix` (without regard to case), the most recently used first.
    std::vector<std::string> suggestions(std::string_view procedure, std::string_view control,
                                         std::string_view prefix, size_t limit = 10);
    bool forget(std::string_view procedure, std::string_view control, std::string_view text);
    bool forgetAll(std::string_view procedure, std::string_view control);

    const std::string& error() const { return error_; }

private:
    bool exec(const char* sql);
    bool fail();

    sqlite3* db_ = nullptr;
    bool enabled_ = true;
    std::string error_;
};

} // namespace crv
