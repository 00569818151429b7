#pragma once
// A display without a screen: windows are driven by a Script, and what they show is read as
// text. A script that cannot be applied fails with a ScriptError saying why, never hangs.
// Installs itself as the current display for its lifetime.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/window/display.h"
#include "platform/runtime/window/script.h"

namespace crv {

class HeadlessDisplay : public Display {
public:
    explicit HeadlessDisplay(Script script);
    ~HeadlessDisplay() override;
    HeadlessDisplay(const HeadlessDisplay&) = delete;
    HeadlessDisplay& operator=(const HeadlessDisplay&) = delete;

    // Message boxes, dialogs, pop-up menus and beeps as they came, one line each.
    const std::vector<std::string>& transcript() const { return transcript_; }
    // The documents the windows asked the desktop to open, in order.
    const std::vector<std::string>& documents() const { return documents_; }
    // Window states taken by "read" steps, by name and in order.
    const std::string& reading(const std::string& name) const;
    const std::vector<std::pair<std::string, std::string>>& readings() const { return readings_; }
    // What the script asked for and did not get: windows that never came up, steps left over.
    std::vector<std::string> unfinished() const;
    void check() const; // throws ScriptError when unfinished() is not empty
    // The readings and the transcript as one text, for a host to print.
    std::string report() const;

    int timerLimit = 100000; // timer events given to one window whose script has ended

    void opened(Window& w) override;
    void closed(Window& w) override;
    bool feed(Window& w) override;
    std::string stalled(const std::vector<Window*>& waiting) override;
    int message(const MessageBox& box, Window* owner) override;
    std::optional<std::string> file(const FileRequest& req, Window* owner) override;
    std::optional<Date> calendar(const std::string& title, Date initial, Window* owner) override;
    std::optional<int32_t> colour(const std::string& title, int32_t initial, Window* owner) override;
    std::optional<Font> font(const std::string& title, const Font& initial, Window* owner) override;
    std::optional<Number> calculator(const std::string& title, Number initial, Window* owner) override;
    int popup(const std::vector<MenuItem>& items, Window* owner) override;
    void beep(int sound) override;
    int openDocument(const std::string& name, Window* owner) override;

private:
    struct Section {
        const WindowScript* script = nullptr;
        size_t next = 0;
        bool bound = false;
        Window* window = nullptr;
        int timers = 0;
    };
    Section* sectionOf(Window* w);
    // The answer step for a dialog of the given kind; fails unless it comes next.
    const Step& answerStep(Window* owner, Step::Verb kind, const std::string& what);
    void apply(Window& w, const Step& s);
    void take(Window& w, Section& sec); // "read" steps at the front

    Script script_;
    std::deque<Section> sections_; // one per script window, and one per window without a script
    Section outside_;
    std::vector<std::string> transcript_;
    std::vector<std::string> documents_;
    std::vector<std::pair<std::string, std::string>> readings_;
};

} // namespace crv
