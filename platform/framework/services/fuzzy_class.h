#pragma once
// Fuzzy text matching: how well a query matches a text, 0 (not at all) to 100 (contains it).
// Two options, set after init: ignoring case, and matching whole words only.
#include <string_view>

namespace crv {

class FuzzyClass {
public:
    enum Option { IgnoreCase = 1, WordsOnly = 2 };

    void init();
    void kill() { init(); }
    void setOption(int option, int value);
    int option(int option) const;

    // 100 when the text holds the query; otherwise the share of the query's characters found
    // in order in the text, less for every gap between them. 0 for an empty query.
    int match(std::string_view query, std::string_view text) const;

private:
    bool ignoreCase_ = true;
    bool wordsOnly_ = false;
};

} // namespace crv
