#pragma once
// The runtime's numbers: keys, mouse buttons, events, control types, message-box buttons.
// Key, mouse, control-type and button numbers are the runtime's own; event numbers follow
// the runtime's grouping (field events below 100h, window events from 200h).
#include <string>

namespace crv {

// Keys: the virtual-key code, plus 100h with Shift, 200h with Ctrl, 400h with Alt.
namespace key {
constexpr int Shift = 0x100, Ctrl = 0x200, Alt = 0x400;
constexpr int MouseLeft = 1, MouseRight = 2, MouseCenter = 4, MouseLeft2 = 5, MouseRight2 = 6;
constexpr int ShiftMouseLeft = Shift + MouseLeft, CtrlMouseLeft = Ctrl + MouseLeft;
constexpr int Backspace = 8, Tab = 9, Enter = 13, ShiftKey = 16, CtrlKey = 17, AltKey = 18, Esc = 27;
constexpr int Space = 32, PgUp = 33, PgDn = 34, End = 35, Home = 36;
constexpr int Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46;
constexpr int Apps = 93, F1 = 112, F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118,
              F8 = 119, F9 = 120, F10 = 121, F11 = 122, F12 = 123;
constexpr int Quote = 222; // the ' key
constexpr int ShiftTab = Shift + Tab, ShiftEnter = Shift + Enter, ShiftShift = Shift + ShiftKey;
constexpr int CtrlQuote = Ctrl + Quote;
} // namespace key

namespace event {
// Field events: field() names the control.
constexpr int Accepted = 0x01, NewSelection = 0x02, ScrollUp = 0x03, ScrollDown = 0x04;
constexpr int MouseDown = 0x0A, MouseUp = 0x0B, MouseIn = 0x0C, MouseOut = 0x0D, MouseMove = 0x0E;
constexpr int AlertKey = 0x10, PreAlertKey = 0x11, Dragging = 0x12, Drag = 0x13, Drop = 0x14;
constexpr int TabChanging = 0x16, Expanded = 0x19, Contracted = 0x1A, ColumnResize = 0x1F;
constexpr int HeaderPressed = 0x20;
constexpr int Selected = 0x101; // a control received the focus
// Window events: field() is 0.
constexpr int CloseWindow = 0x201, CloseDown = 0x202, OpenWindow = 0x203, LoseFocus = 0x204,
              GainFocus = 0x205, Timer = 0x20B, Sized = 0x231, Iconized = 0x234;
constexpr int User = 0x400; // events of a program's own, such as a kit's redraw request
} // namespace event
std::string eventName(int event); // "Accepted", "CloseWindow", "event 1586"

// Control types. Numbers the module compares are the runtime's; the rest are ours.
enum class CtlType : int {
    None = 0,
    String = 2,
    Image = 3,
    Region = 4,
    Line = 5,
    Box = 6,
    Entry = 8,
    Button = 9,
    Prompt = 10,
    Option = 11,
    Check = 12,
    Group = 13,
    List = 14, // a tree list is a list whose format has a tree column
    Combo = 15,
    Spin = 16,
    Text = 17,
    Menu = 19,
    Item = 20,
    Radio = 21,
    Toolbar = 23,
    Sheet = 24,
    Tab = 25,
    Panel = 26,
    Progress = 27,
    DropList = 33,
    DropCombo = 34,
    Rtf = 40,
};
const char* ctlTypeName(CtlType t);

// Message-box buttons, OR-ed together; the answer is the number of the button pressed.
namespace button {
constexpr int Ok = 1, Yes = 2, No = 4, Abort = 8, Retry = 16, Ignore = 32, Cancel = 64, Help = 128;
}

enum class Icon { None, Question, Exclamation, Information, Hand, Printer };
const char* iconName(Icon i);

} // namespace crv
