#pragma once
// What a front end implements: it shows runtime windows, gives them the user's input and
// answers the modal calls. Every call comes from the runtime thread holding the baton.
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/values/date.h"
#include "platform/runtime/values/number.h"
#include "platform/runtime/window/codes.h"
#include "platform/runtime/window/control.h"

namespace crv {

class Window;

struct MessageButton {
    std::string text; // "&Yes"
    int number = 0;   // the answer when pressed
};

struct MessageBox {
    std::vector<std::string> lines; // "|" in the text breaks lines, "||" leaves an empty one
    std::string title;
    Icon icon = Icon::None;
    std::vector<MessageButton> buttons;
    int defaultButton = 0; // a button number
};

// The answer Esc (or closing the box) gives: the Cancel button, else the No button (standard or
// "&No" by text), else the only button; 0 where several buttons leave no safe choice.
int escapeButton(const MessageBox& box);

enum class FileMode { Open, Save, OpenMany, Folder };

struct FileFilter {
    std::string name;    // "PDF Files"
    std::string pattern; // "*.pdf"
};

struct FileRequest {
    std::string title;
    std::string initial; // file or folder to start from
    std::vector<FileFilter> filters;
    FileMode mode = FileMode::Open;
};

struct MenuItem {
    std::string text;      // "&Copy", without the "~" that greys it
    std::string icon;      // "~preview.ico"
    bool enabled = true;
    bool separator = false;
};

// What the desktop answers when asked to open a document, counted as the shell counts it:
// above 32 the document went to its program; otherwise why it did not.
namespace document {
constexpr int Opened = 33, FileNotFound = 2, PathNotFound = 3, NoProgram = 31;
}

class Display {
public:
    virtual ~Display() = default;

    virtual void opened(Window& w) { (void)w; }
    virtual void closed(Window& w) { (void)w; }
    virtual void refresh(Window& w) { (void)w; } // the model changed: show it

    // The window waits for an event and has none: give it the user's next action through
    // Window::input() and return true, or return false when there is none yet (a screen
    // front end then calls input() from its own thread when the person acts).
    virtual bool feed(Window& w) = 0;
    // No runtime thread can run: the reason to give up, or empty to wait on. Must not call
    // back into the runtime.
    virtual std::string stalled(const std::vector<Window*>& waiting) { (void)waiting; return {}; }

    // owner: the calling thread's innermost open window, or null.
    virtual int message(const MessageBox& box, Window* owner) = 0;
    // The chosen path(s) ("|" between the files of a multiple choice), or nullopt for cancel.
    virtual std::optional<std::string> file(const FileRequest& req, Window* owner) = 0;
    virtual std::optional<Date> calendar(const std::string& title, Date initial, Window* owner) = 0;
    virtual std::optional<int32_t> colour(const std::string& title, int32_t initial, Window* owner) = 0;
    virtual std::optional<Font> font(const std::string& title, const Font& initial, Window* owner) = 0;
    virtual std::optional<Number> calculator(const std::string& title, Number initial, Window* owner) = 0;
    // The number of the chosen item (from 1, separators not counted), or 0 when dismissed.
    virtual int popup(const std::vector<MenuItem>& items, Window* owner) = 0;
    virtual void beep(int sound) { (void)sound; }
    // Opens a document (a full path, or a web or mail address) with the program the desktop
    // associates with its type, never as a program of its own. Returns document::Opened or
    // the reason it was not opened; a display without a desktop refuses.
    virtual int openDocument(const std::string& name, Window* owner)
    {
        (void)name, (void)owner;
        return document::NoProgram;
    }

    // The text clipboard; a display without a system clipboard keeps its own.
    virtual std::string clipboard() { return clipboard_; }
    virtual void setClipboard(const std::string& text) { clipboard_ = text; }
    // The width of a text drawn in a font, in dialog units. Without a screen: four units a
    // character at 8 points, in proportion to the size.
    virtual int textWidth(const std::string& text, const Font& font);

private:
    std::string clipboard_;
};

// The display in use. Without one, a display that refuses everything stands in, so that a
// window run by mistake without a front end fails instead of waiting for ever.
Display& currentDisplay();
void setDisplay(Display* d);

} // namespace crv
