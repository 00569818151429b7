#include "platform/kits/spell/spell_checker.h"

#include <algorithm>

#include <hunspell/hunspell.hxx>

#include "platform/runtime/files/ini_file.h"

namespace crv {

namespace {

constexpr const char* kSection = "User Dictionary";

bool isLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80; }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// A word: letters and digits, with single apostrophes or hyphens inside ("don't", "re-enter").
struct Word {
    size_t offset, length;
    bool hasDigit;
};

std::vector<Word> words(std::string_view t)
{
    std::vector<Word> out;
    size_t i = 0;
    while (i < t.size()) {
        const auto c = static_cast<unsigned char>(t[i]);
        if (!isLetter(c) && !isDigit(c)) {
            ++i;
            continue;
        }
        const size_t start = i;
        bool digit = false;
        while (i < t.size()) {
            const auto d = static_cast<unsigned char>(t[i]);
            if (isLetter(d) || isDigit(d)) {
                digit = digit || isDigit(d);
                ++i;
            } else if ((d == '\'' || d == '-') && i + 1 < t.size() && isLetter(static_cast<unsigned char>(t[i + 1]))) {
                ++i;
            } else {
                break;
            }
        }
        out.push_back({start, i - start, digit});
    }
    return out;
}

// Two neighbouring letters typed the wrong way round ("Teh" for "The").
bool isSwap(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    size_t i = 0;
    while (i < a.size() && a[i] == b[i])
        ++i;
    return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] && a.substr(i + 2) == b.substr(i + 2);
}

} // namespace

SpellChecker::SpellChecker() = default;
SpellChecker::~SpellChecker() = default;

bool SpellChecker::open(const std::filesystem::path& dictionary, const std::filesystem::path& personal)
{
    engine_.reset();
    personal_.reset();
    ignored_.clear();
    error_.clear();
    const std::string aff = dictionary.string() + ".aff", dic = dictionary.string() + ".dic";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(aff, ec) || !std::filesystem::is_regular_file(dic, ec)) {
        error_ = "The spelling dictionary " + dictionary.string() + " is not installed";
        return false;
    }
    engine_ = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
    if (!personal.empty()) {
        personal_ = std::make_unique<IniFile>(personal);
        for (const std::string& w : personal_->keys(kSection))
            engine_->add(w);
    }
    return true;
}

bool SpellChecker::isCorrect(std::string_view word)
{
    if (!engine_)
        return true;
    const std::string w(word);
    return ignored_.count(w) || engine_->spell(w);
}

std::vector<std::string> SpellChecker::suggest(std::string_view word, size_t maxSuggestions)
{
    if (!engine_)
        return {};
    std::vector<std::string> s = engine_->suggest(std::string(word));
    // Hunspell ranks by edit distance, which puts swapped letters behind dropped ones; the
    // swap is the commoner slip, so it goes first.
    std::stable_partition(s.begin(), s.end(), [&](const std::string& c) { return isSwap(word, c); });
    if (s.size() > maxSuggestions)
        s.resize(maxSuggestions);
    return s;
}

std::vector<Misspelling> SpellChecker::check(std::string_view text, size_t maxSuggestions)
{
    std::vector<Misspelling> out;
    if (!engine_)
        return out;
    for (const Word& w : words(text)) {
        if (w.hasDigit)
            continue;
        const std::string_view word = text.substr(w.offset, w.length);
        if (isCorrect(word))
            continue;
        out.push_back({w.offset, w.length, std::string(word), suggest(word, maxSuggestions)});
    }
    return out;
}

bool SpellChecker::addWord(std::string_view word)
{
    if (!engine_) {
        error_ = "The spell checker is not open";
        return false;
    }
    const std::vector<Word> ws = words(word);
    if (ws.size() != 1 || ws[0].length != word.size()) {
        error_ = "\"" + std::string(word) + "\" is not a single word";
        return false;
    }
    engine_->add(std::string(word));
    if (personal_) {
        const IoResult r = personal_->put(kSection, word, "1");
        if (!r) {
            error_ = r.message + " Saving " + personal_->path().filename().string();
            return false;
        }
    }
    return true;
}

void SpellChecker::ignoreWord(std::string_view word) { ignored_.insert(std::string(word)); }

} // namespace crv
