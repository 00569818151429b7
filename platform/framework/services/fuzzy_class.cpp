#include "platform/framework/services/fuzzy_class.h"

#include <cctype>
#include <string>

namespace crv {

namespace {
bool isWordChar(unsigned char c) { return std::isalnum(c) || c >= 0x80; }
} // namespace

void FuzzyClass::init()
{
    ignoreCase_ = true;
    wordsOnly_ = false;
}

void FuzzyClass::setOption(int option, int value)
{
    if (option == IgnoreCase)
        ignoreCase_ = value != 0;
    else if (option == WordsOnly)
        wordsOnly_ = value != 0;
}

int FuzzyClass::option(int option) const
{
    return option == IgnoreCase ? ignoreCase_ : option == WordsOnly ? wordsOnly_ : 0;
}

int FuzzyClass::match(std::string_view query, std::string_view text) const
{
    auto norm = [this](std::string_view s) {
        std::string out(s);
        if (ignoreCase_)
            for (char& c : out)
                c = char(std::tolower((unsigned char)c));
        return out;
    };
    const std::string q = norm(query), t = norm(text);
    if (q.empty())
        return 0;
    for (size_t at = t.find(q); at != std::string::npos; at = t.find(q, at + 1)) {
        const bool startsWord = at == 0 || !isWordChar((unsigned char)t[at - 1]);
        const bool endsWord = at + q.size() == t.size() || !isWordChar((unsigned char)t[at + q.size()]);
        if (!wordsOnly_ || (startsWord && endsWord))
            return 100;
    }
    if (wordsOnly_)
        return 0;
    // Characters of the query in order; each gap between matched characters costs.
    size_t found = 0, gaps = 0, last = std::string::npos;
    for (size_t i = 0; i < t.size() && found < q.size(); ++i)
        if (t[i] == q[found]) {
            if (last != std::string::npos && i != last + 1)
                ++gaps;
            last = i, ++found;
        }
    int score = int(found * 90 / q.size()) - int(gaps * 5);
    return score < 0 ? 0 : score;
}

} // namespace crv
