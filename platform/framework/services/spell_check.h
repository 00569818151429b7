#pragma once
// F7 in every window: the focused control's text is spell-checked, and each misspelt word is
// offered in a dialog (the word, suggestions, Replace / Ignore / Add / Cancel); the corrected
// text goes back into the control. Cancel leaves the control as it was.
#include <filesystem>
#include <string>
#include <string_view>

namespace crv {

class SpellChecker;
class Window;

struct SpellSettings {
    std::filesystem::path settingsFile; // the user's own words ("sol.ini")
    std::string language = "en_US";
    std::filesystem::path dictionaryFolder = "/usr/share/hunspell";
};

// Offers each misspelt word of the text in the dialog; true when the text changed. When the
// user cancels, the text stays as it was.
bool spellCheckText(SpellChecker& checker, std::string& text);
// The control's text through spellCheckText; false when nothing was written back.
bool spellCheckControl(SpellChecker& checker, Window& w, int feq);

// Opens the checker on the settings' dictionary and makes F7 check through it in every
// window; false with checker.error() when the dictionary is missing.
bool installSpellCheck(SpellChecker& checker, const SpellSettings& settings);
// F7 through a checker already open.
void installSpellCheck(SpellChecker& checker);

} // namespace crv
