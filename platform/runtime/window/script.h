#pragma once
// A script for HeadlessDisplay: per window, as each comes up (matched by its title or its
// procedure's name), what the user does and what is read. Steps run in order; the answers to
// message boxes and dialogs stand where the box comes up. The same script reads from JSON
// (README.md in this folder).
#include <string>
#include <string_view>
#include <vector>

namespace crv {

struct Step {
    enum Verb {
        Type, Press, Choose, Key, Click, Drop, Drag, Timers, Close, CloseDown, Iconize, GainFocus,
        LoseFocus, Tab, Expand, Contract, ColumnWidth, Resize, Mouse, SelectText,
        // answers to modal calls
        Answer, File, Date, Colour, Font, Calculator, Popup, Document,
        Read,
    };
    Verb verb = Read;
    std::string target; // a control: its label, use name, text or prompt ("&" and case ignored)
    std::string text;   // typed text, row text, key name, button text, path, item, read name
    std::string to;     // drag target; mouse action (down, move, up); drop id
    std::vector<std::string> items; // dropped files
    std::string mouse = "Left";     // Left, Double, Right, Shift+Left, Ctrl+Left
    int row = 0, col = 0, n = 0, x = 0, y = 0;
    bool divider = false; // a click on the divider right of column col
    bool cancel = false;  // a dialog dismissed
    bool enter = false;   // typed text left by Enter, not Tab

    bool answers() const { return verb >= Answer && verb <= Document; }
    std::string describe() const;
};
const char* verbName(Step::Verb v);

class WindowScript {
public:
    WindowScript() = default;
    explicit WindowScript(std::string match) : match(std::move(match)) {}
    std::string match;
    std::vector<Step> steps;

    WindowScript& type(std::string target, std::string text);
    // Types and presses Enter in the control: it is accepted, then the default button pressed,
    // unless the window keeps the focus where it was.
    WindowScript& enter(std::string target, std::string text);
    WindowScript& press(std::string target);
    WindowScript& choose(std::string list, int row);
    WindowScript& choose(std::string list, std::string text, int column = 0);
    WindowScript& key(std::string name);
    WindowScript& click(std::string list, int row, int column = 1, std::string mouse = "Left");
    WindowScript& doubleClick(std::string list, int row, int column = 1) { return click(std::move(list), row, column, "Double"); }
    WindowScript& rightClick(std::string target, int row = 0, int column = 0) { return click(std::move(target), row, column, "Right"); }
    WindowScript& clickHeader(std::string list, int column, std::string mouse = "Left") { return click(std::move(list), 0, column, std::move(mouse)); }
    WindowScript& clickDivider(std::string list, int column, std::string mouse = "Double");
    WindowScript& drop(std::string target, std::vector<std::string> files, std::string id = "~FILE");
    WindowScript& drag(std::string from, std::string to);
    WindowScript& timers(int n);
    WindowScript& close();
    WindowScript& closeDown();
    WindowScript& iconize();
    WindowScript& gainFocus();
    WindowScript& loseFocus();
    WindowScript& tab(std::string text);
    WindowScript& expand(std::string list, int row);
    WindowScript& contract(std::string list, int row);
    WindowScript& columnWidth(std::string list, int column, int width);
    WindowScript& resize(int width, int height);
    WindowScript& mouse(std::string target, std::string action, int x, int y);
    // Selects characters first to last of a control's text (last 0: the caret before first).
    WindowScript& selectText(std::string target, int first, int last);
    WindowScript& answer(std::string button, std::string expect = {}); // expect: text the message must hold
    WindowScript& file(std::string path);
    WindowScript& cancelFile();
    WindowScript& date(std::string yyyyMmDd);
    WindowScript& cancelDate();
    WindowScript& colour(int value);
    WindowScript& font(std::string name, int size, int style = 400, int colour = 0);
    WindowScript& calculator(std::string value);
    WindowScript& popup(std::string item);
    WindowScript& cancelPopup();
    // A request to open a document: handed to its program (expect: text its name must hold),
    // or refused as by a desktop with no program for it. Without such a step it is opened.
    WindowScript& document(std::string expect = {});
    WindowScript& refuseDocument();
    WindowScript& cancel(Step::Verb dialog); // any dialog dismissed
    WindowScript& read(std::string name);
    WindowScript& step(Step s) { steps.push_back(std::move(s)); return *this; }
};

struct Script {
    std::vector<WindowScript> windows;
    WindowScript outside; // answers to boxes shown while no window is open on the thread

    WindowScript& window(std::string match) { return windows.emplace_back(std::move(match)); }
    // Throws std::invalid_argument naming what is wrong and where.
    static Script fromJson(std::string_view json);
    static Script load(const std::string& path);
};

} // namespace crv
