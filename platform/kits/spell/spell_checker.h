#pragma once
// Spell check of a control's text (F7 in every window) on Hunspell. The user's own words are
// kept in a settings file beside the program's other settings.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class Hunspell;

namespace crv {

class IniFile;

struct Misspelling {
    size_t offset = 0; // byte offset of the word in the text, from 0
    size_t length = 0; // bytes
    std::string word;
    std::vector<std::string> suggestions; // best first
};

class SpellChecker {
public:
    static constexpr const char* kDefaultDictionary = "/usr/share/hunspell/en_US";

    SpellChecker();
    ~SpellChecker();

    // `dictionary` is the path of the .aff/.dic pair without extension; `personal` the settings
    // file of the user's own words (none when empty). False with error() when the dictionary
    // is missing.
    bool open(const std::filesystem::path& dictionary = kDefaultDictionary,
              const std::filesystem::path& personal = {});
    bool isOpen() const { return engine_ != nullptr; }

    // The misspelt words of the text in order. Words with digits are not checked.
    std::vector<Misspelling> check(std::string_view text, size_t maxSuggestions = 8);
    bool isCorrect(std::string_view word);
    std::vector<std::string> suggest(std::string_view word, size_t maxSuggestions = 8);

    // Accepts the word from now on and keeps it in the personal file.
    bool addWord(std::string_view word);
    // Accepts the word until the checker is closed.
    void ignoreWord(std::string_view word);

    const std::string& error() const { return error_; }

private:
    std::unique_ptr<Hunspell> engine_;
    std::unique_ptr<IniFile> personal_;
    std::set<std::string> ignored_;
    std::string error_;
};

} // namespace crv
