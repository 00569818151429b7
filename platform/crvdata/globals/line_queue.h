#pragma once
// A queue of text lines of a fixed maximum width, with the one-line buffer that callers
// fill before adding and read after getting (the chosen line "is in the buffer").
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/values/str.h"

namespace crvdata {

template <size_t Width>
class LineQueue {
public:
    static constexpr size_t width = Width;

    // The entry buffer: what add() appends and what get() loads.
    crv::Str<Width> line;

    // Appends the buffer.
    void add() { lines_.emplace_back(line.clip()); }
    // Sets the buffer to text, cut at the width without splitting a character, and appends it.
    void add(std::string_view text)
    {
        line = text;
        add();
    }

    // Loads entry i (from 0) into the buffer; false, buffer untouched, when there is none.
    bool get(size_t i)
    {
        if (i >= lines_.size())
            return false;
        line = lines_[i];
        return true;
    }

    // Entry i without trailing blanks.
    const std::string& operator[](size_t i) const { return lines_[i]; }
    size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    auto begin() const { return lines_.begin(); }
    auto end() const { return lines_.end(); }

    // Empties the queue and blanks the buffer.
    void clear()
    {
        lines_.clear();
        line.clear();
    }

private:
    std::vector<std::string> lines_;
};

} // namespace crvdata
