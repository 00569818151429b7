#pragma once
// A runtime window: title, position and size in dialog units, attributes, timer, and controls
// identified by their equate numbers (given in order of declaration, from 1). A procedure
// declares the controls, opens the window and runs its loop:
//
//     while (w.accept()) {
//         if (w.event() == event::Accepted && w.field() == ok) ...
//     }
//
// accept() hands out one event at a time and returns false once the window has closed.
// User input reaches the window through input() (from the display); the window turns it into
// the runtime's events, updating use variables and focus as the runtime does.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/window/codes.h"
#include "platform/runtime/window/control.h"

namespace crv {

// One action of the user, as a display reports it.
struct Input {
    enum Kind {
        Type,        // text into feq, then leave it (key Enter: by Enter, which presses the default button)
        Press,       // a button, check box, radio, menu item or toolbar button
        Choose,      // row of a list, drop list or combo (a click on it)
        Key,         // key on the focused control (mouse codes too)
        Click,       // mouse key on a list cell (row 0: header; zone 1: the divider right of col)
        Drop,        // text (files "~FILE") dropped on feq with dragId
        Drag,        // from feq onto target
        Timer,
        Close,
        CloseDown,
        TabTo,       // sheet feq shows tab number row
        Expand,      // tree row of list feq
        Contract,
        ColumnWidth, // list feq, column col, width row
        Resize,      // window to x by y
        Iconize,
        GainFocus,
        LoseFocus,
        MouseDown,   // on a region (or any control) at x, y
        MouseMove,
        MouseUp,
        SelectText,  // the text of feq from row to col (characters from 1; col 0: caret at row)
        Release,     // the mouse button goes up where the mouse is (ends a click)
        Edit,        // text into feq that the person has not left yet: shown, no event
    };
    Kind kind = Key;
    int feq = 0;
    int target = 0; // Drag: the control dropped on; Type: where the focus goes (a click there), 0 the next
    std::string text;
    std::string dragId;
    size_t row = 0;
    size_t col = 0;
    int key = 0;
    int zone = 0;
    int x = 0, y = 0;
    // Mouse on a region, from a display that shows pixels: the point within the control and
    // the control's size as shown, so a picture scaled into it maps the click exactly.
    int shownX = 0, shownY = 0, shownWidth = 0, shownHeight = 0;
    // Key: the focused control shows text typed into it and not yet accepted; the key is
    // taken with that text in the control and its use variable (an F7 checks what is on
    // screen). The control is accepted when it is left.
    bool edited = false;
};

class Window {
public:
    Window(std::string procedure, std::string title);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Declaring controls. Each returns the new control's equate number.
    int add(CtlType type, std::string text = {}, Use use = {}, std::string picture = {});
    int prompt(std::string text) { return add(CtlType::Prompt, std::move(text)); }
    int string(std::string text) { return add(CtlType::String, std::move(text)); }
    int string(Use use, std::string picture) { return add(CtlType::String, {}, std::move(use), std::move(picture)); }
    int entry(Use use, std::string picture) { return add(CtlType::Entry, {}, std::move(use), std::move(picture)); }
    int textBox(Use use) { return add(CtlType::Text, {}, std::move(use)); }
    int button(std::string text) { return add(CtlType::Button, std::move(text)); }
    int check(std::string text, Use use, Value on = Value(1), Value off = Value(0));
    int option(std::string text, Use use) { return add(CtlType::Option, std::move(text), std::move(use)); }
    int radio(std::string text, Value value); // inside the option being declared (see inside())
    int spin(Use use, std::string picture, Number low, Number high, Number step = Number(1));
    int list(Use use, std::string_view format, RowSource* rows);
    int dropList(Use use, std::string_view items); // items as a FROM text
    int combo(Use use, std::string picture, std::string_view items, bool drop = true);
    int sheet() { return add(CtlType::Sheet); }
    int tab(std::string text) { return add(CtlType::Tab, std::move(text)); }
    int group(std::string text) { return add(CtlType::Group, std::move(text)); }
    // Places a control in dialog units from the window's top left; returns it.
    int place(int feq, int x, int y, int width, int height)
    {
        Control& c = ctl(feq);
        c.x = x, c.y = y, c.width = width, c.height = height;
        return feq;
    }
    int region() { return add(CtlType::Region); }
    int image(std::string file) { return add(CtlType::Image, std::move(file)); }
    int progress(Number low = Number(0), Number high = Number(100));
    int menu(std::string text) { return add(CtlType::Menu, std::move(text)); }
    int item(std::string text) { return add(CtlType::Item, std::move(text)); }
    // Controls declared from here on belong to feq (a sheet's tabs, a tab's or group's or
    // option's controls, a menu's items); 0 ends it.
    void inside(int feq) { parent_ = feq; }

    // A control's properties; a reference lasts until the next control is declared.
    Control& ctl(int feq);
    const Control& ctl(int feq) const;
    bool has(int feq) const { return feq >= 1 && size_t(feq) <= controls_.size(); }
    std::vector<Control>& controls() { return controls_; }
    const std::vector<Control>& controls() const { return controls_; }
    // The prompt shown for a control: the text of the prompt declared just before it.
    std::string promptOf(int feq) const;
    bool visible(int feq) const; // not hidden, nor inside a hidden control or an unselected tab
    bool enabled(int feq) const;
    int nextControl(int feq) const;     // in tab order, skipping what cannot take the focus
    int previousControl(int feq) const;

    // Window properties.
    std::string procedure, title, icon, cursor, statusText;
    int x = 0, y = 0, width = 0, height = 0;
    int timer = 0; // hundredths of a second between timer events, 0 none
    bool iconized = false, maximized = false, modal = false, resizable = false;
    std::vector<std::string> dropIds; // what may be dropped on the window itself ("~FILE")
    void alert(int key) { alerts_.push_back(key); } // a key reported as alert on any control
    bool alerted(int key) const;

    void open();
    void close(); // ends the loop: accept() returns false from now on
    bool isOpen() const { return open_; }
    int threadNumber() const { return thread_; }

    bool accept();
    int event() const { return event_; }
    int field() const { return field_; }
    int keyCode() const { return keyCode_; }
    void setKeyCode(int k) { keyCode_ = k; }
    int focus() const { return focus_; }
    int selected() const { return selected_; } // the control that just received the focus
    int mouseX() const { return mouseX_; }
    int mouseY() const { return mouseY_; }
    // The last mouse event's point within its control as shown on screen, and the control's
    // shown size; width 0 when the display gave none (headless).
    struct ShownPoint {
        int x = 0, y = 0, width = 0, height = 0;
    };
    const ShownPoint& mouseShown() const { return mouseShown_; }
    const std::string& dropId() const { return dropId_; }
    // Dropped files: their paths as drop_text.h writes them (splitDropFiles reads them back).
    const std::string& dropText() const { return dropText_; }
    // Skips the runtime's own handling of the current event: the window stays open after
    // CloseWindow, the tab stays after TabChanging, the focus stays after Accepted.
    void cycle() { cycled_ = true; }

    void post(int event, int feq = 0); // to this window
    void select(int feq, size_t row = 0);
    void display(int feq = 0); // shown text from the use variable (0: all controls)
    // Every control displayed and the screen brought up to date now: for long work inside one
    // event, which would otherwise show only at the next wait.
    void displayNow();
    void update(int feq = 0);  // use variable from the shown text
    void change(int feq, const Value& v);
    std::string contents(int feq) const { return ctl(feq).shown; }
    size_t choice(int feq) const;
    void pressKey(int key); // as if typed, after the current event
    void input(Input in);   // from the display, on any thread

    // Where the mouse is said to be over a control (its middle), in dialog units.
    void mouseOver(int feq);

    // The window as stable text, for scripts and tests.
    std::string dump() const;

private:
    struct Event {
        int event = 0, field = 0, key = 0;
        std::function<void(Window&)> before; // applied as the event is delivered
        std::function<void(Window&)> after;  // the runtime's own handling, unless cycled
        bool fromInput = false;
        Input input;
    };
    void queue(Event e);
    void queueFront(std::vector<Event> es);
    void expand(const Input& in);
    void finishEvent();
    void moveFocus(int feq, bool announce);
    void keyDefault(int key);
    void storeUse(int feq, const Value& v);
    void pressDefault(bool cancel);
    int defaultButton(bool cancel) const; // the button Enter (Esc) presses, 0 none
    Event fieldEvent(int ev, int feq, int key = 0) const;
    friend void post(int event, int feq, int thread);

    std::vector<Control> controls_;
    std::vector<int> alerts_;
    std::deque<Event> pending_; // guarded by rt::mutex()
    Event current_;
    int parent_ = 0;
    bool open_ = false, cycled_ = false, refocused_ = false;
    int thread_ = 0;
    int event_ = 0, field_ = 0, keyCode_ = 0, focus_ = 0, selected_ = 0;
    int mouseX_ = 0, mouseY_ = 0;
    ShownPoint mouseShown_;
    std::string dropId_, dropText_;
};

} // namespace crv
