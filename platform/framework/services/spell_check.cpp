#include "platform/framework/services/spell_check.h"

#include <set>

#include "platform/framework/window/window_manager.h"
#include "platform/kits/spell/spell_checker.h"
#include "platform/runtime/window/rows.h"
#include "platform/runtime/window/window.h"

namespace crv {

namespace {

enum class Choice { Replace, Ignore, Add, Cancel };

// The dialog for one word; `change` comes back with the replacement.
Choice askWord(const Misspelling& m, std::string& change)
{
    std::string word = m.word;
    change = m.suggestions.empty() ? m.word : m.suggestions.front();
    TableRows suggestions({"Suggestion"});
    for (const std::string& s : m.suggestions)
        suggestions.add({Value(s)});

    Window w("SpellCheck", "Spelling");
    w.modal = true;
    w.prompt("Not in Dictionary:");
    w.string({ref(word), "Word"}, "@s60");
    w.prompt("Change &To:");
    const int to = w.entry({ref(change), "ChangeTo"}, "@s60");
    const int list = w.list({}, "120L(2)~Suggestions~@s60@", &suggestions);
    w.ctl(list).label = "?Suggestions";
    if (!m.suggestions.empty())
        w.ctl(list).selected = 1;
    const int replace = w.button("&Replace");
    const int ignore = w.button("&Ignore");
    const int add = w.button("&Add");
    const int cancel = w.button("&Cancel");
    w.ctl(replace).isDefault = true;
    w.ctl(cancel).isCancel = true;
    w.open();
    w.select(to);
    Choice choice = Choice::Cancel;
    while (w.accept()) {
        const int f = w.field();
        if (w.event() == event::NewSelection && f == list && w.choice(list)) {
            change = m.suggestions[w.choice(list) - 1];
            w.display(to);
        } else if (w.event() == event::Accepted && (f == replace || f == ignore || f == add || f == cancel)) {
            w.update(to);
            choice = f == replace ? Choice::Replace : f == ignore ? Choice::Ignore : f == add ? Choice::Add : Choice::Cancel;
            w.close();
        }
    }
    while (!change.empty() && change.back() == ' ')
        change.pop_back();
    return choice;
}

bool editable(const Window& w, int feq)
{
    if (!w.has(feq) || !w.enabled(feq) || w.ctl(feq).readOnly)
        return false;
    switch (w.ctl(feq).type) {
    case CtlType::Entry: case CtlType::Text: case CtlType::Combo: case CtlType::DropCombo: case CtlType::Rtf: return true;
    default: return false;
    }
}

} // namespace

bool spellCheckText(SpellChecker& checker, std::string& text)
{
    if (!checker.isOpen())
        return false;
    std::string out = text;
    std::set<std::string> passed; // ignored or added during this check
    long shift = 0;               // what replacements so far added to the text's length
    for (const Misspelling& m : checker.check(text)) {
        if (passed.count(m.word))
            continue;
        std::string change;
        switch (askWord(m, change)) {
        case Choice::Cancel: return false;
        case Choice::Ignore:
            checker.ignoreWord(m.word);
            passed.insert(m.word);
            break;
        case Choice::Add:
            checker.addWord(m.word);
            passed.insert(m.word);
            break;
        case Choice::Replace:
            out.replace(size_t(long(m.offset) + shift), m.length, change);
            shift += long(change.size()) - long(m.length);
            break;
        }
    }
    const bool changed = out != text;
    text = std::move(out);
    return changed;
}

bool spellCheckControl(SpellChecker& checker, Window& w, int feq)
{
    if (!editable(w, feq))
        return false;
    std::string text = w.contents(feq);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    if (!spellCheckText(checker, text))
        return false;
    w.change(feq, Value(text));
    w.display(feq);
    return true;
}

void installSpellCheck(SpellChecker& checker)
{
    windowKits().spellCheck = [&checker](WindowManager& wm, int feq) { spellCheckControl(checker, wm.window(), feq); };
}

bool installSpellCheck(SpellChecker& checker, const SpellSettings& settings)
{
    if (!checker.open(settings.dictionaryFolder / settings.language, settings.settingsFile))
        return false;
    installSpellCheck(checker);
    return true;
}

} // namespace crv
