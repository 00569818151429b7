#pragma once
// Line-oriented text files: lines end in CR LF or LF (a lone CR is kept as text), the last
// line may lack its ending. Lines are bytes; no character set is assumed.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/runtime/files/io_result.h"
#include "platform/runtime/files/safe_write.h"

namespace crv {

enum class LineEnd { CrLf, Lf };

IoResult readLines(const std::filesystem::path& path, std::vector<std::string>& lines);
// The whole file, written atomically; every line gets its ending.
IoResult writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                    LineEnd end = LineEnd::CrLf, NewFileMode mode = NewFileMode::Shared);
IoResult appendLine(const std::filesystem::path& path, std::string_view line, LineEnd end = LineEnd::CrLf);

// Reads a text file line by line and returns to a line by its byte position, as the text
// driver's records are addressed.
class LineReader {
public:
    IoResult open(const std::filesystem::path& path);
    // The next line without its ending; false at the end of the file.
    bool next(std::string& line);
    // Byte position of the line last returned by next().
    uint64_t position() const { return position_; }
    // Reads from the line that starts at `position` on.
    bool seek(uint64_t position);

private:
    std::ifstream in_;
    uint64_t position_ = 0;
};

} // namespace crv
