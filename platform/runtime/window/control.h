#pragma once
// A control of a window: its type, its use variable (shown through its picture) and the
// properties procedures set and read. Controls are plain data; the window gives them meaning.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/values/value.h"
#include "platform/runtime/window/codes.h"
#include "platform/runtime/window/listformat.h"
#include "platform/runtime/window/rows.h"

namespace crv {

struct Font {
    std::string name;
    int size = 0;
    int32_t colour = -1; // -1: as the window
    int style = 0;       // weight (400 normal, 700 bold) plus 1000h italic, 2000h underline
    int charset = 0;
    bool operator==(const Font&) const = default;
};

// A variable a control shows and edits, with the name scripts and dumps call it by ("PDS:Number").
struct Use {
    VarRef ref;
    std::string name;
};

struct Control {
    int feq = 0;
    CtlType type = CtlType::None;
    std::string label; // the procedure's name for it ("?OkButton"), optional
    std::string text;  // caption: prompt, button, check box, radio, tab, item, group text
    Use use;
    std::string picture;
    int parent = 0; // the sheet of a tab, the tab or group or option holding a control
    // The control this one belongs to: the entry a look-up or calendar button fills, the list
    // whose rows a button edits, the date a time goes with, the entry a caption names. A
    // display without positions puts it beside that control: declared after it, to its right
    // (under a list); declared before it, where its prompt would stand.
    int serves = 0;
    int x = 0, y = 0, width = 0, height = 0; // dialog units

    bool hide = false, disable = false, readOnly = false, required = false, skip = false;
    bool upper = false;      // accepts capitals only
    bool password = false;   // an entry that shows a mark in place of each character typed
    bool singleLine = true;  // text boxes
    bool isDefault = false;  // the button that Enter presses
    bool isCancel = false;   // the button that Esc presses
    bool wizard = false;     // a sheet of a wizard's steps: only the program turns its tabs
    Font font;
    int32_t colour = -1;     // background, -1 as the window
    std::string tip, cursor, icon;
    int listIcon = 0;        // an image: the icon lists draw for this number, as a legend of their marks
    std::vector<std::string> iconList; // what icon number n of a list (or listIcon) draws: entry n-1 ("~void.ico")
    std::map<int, int> alerts; // alert slot -> key code

    // The text on screen; display() fills it from the use variable, update() reads it back.
    std::string shown;
    // Refused text (an impossible date) stays on screen for correcting until the control is
    // typed into again or its variable changes from heldValue.
    bool held = false;
    // A region that reports the mouse moving over it with no button held (for a tip that
    // follows the point under the mouse).
    bool trackMouse = false;
    Value heldValue;
    int selStart = 0, selEnd = 0; // entry selection, characters from 1; selEnd 0: caret at selStart

    // Lists, drop lists, combos: columns and rows.
    std::vector<ListColumn> columns;
    RowSource* from = nullptr;
    TableRows fromItems;     // rows of a FROM text ("A|B|C", "Text|#value|...")
    bool hasFromItems = false;
    int valueField = 1;      // the row field a drop list or combo puts into its use variable
    bool showHeaders = true;
    size_t selected = 0;     // selected row, from 1; 0 none
    int lineHeight = 8, headerHeight = 10;
    // The fonts of a list's styles, by style number, for cells whose column carries one; a
    // blank name, a size or style of 0 and a character set of 0 are not set (the list's stand).
    std::map<int, Font> styles;
    int mouseRow = 0, mouseCol = 0, mouseZone = 0; // where the mouse last went down (row 0: header; zone 1: divider)

    // Check boxes, radios, spins, progress bars.
    Value trueValue = Value(1), falseValue = Value(0);
    Value value;             // a radio's value, the option group gets it
    Number low = Number(0), high = Number(100), step = Number(1);
    Number progress = Number(0);

    std::vector<std::string> dragIds, dropIds;

    const RowSource* rows() const { return from ? from : (hasFromItems ? &fromItems : nullptr); }
    bool alerted(int key) const;
    int alert(int key); // in the next free slot; returns the slot
    void setAlert(int slot, int key) { alerts[slot] = key; }
    bool isList() const { return type == CtlType::List || type == CtlType::DropList || type == CtlType::Combo || type == CtlType::DropCombo; }
    bool takesFocus() const;
    bool isTree() const;
    // A FROM text: items separated by "|"; an item beginning with "#" is the value of the one before.
    void setFrom(std::string_view items);
    void setFormat(std::string_view format) { columns = parseListFormat(format); }
    // The text a list shows in a cell, through the column's picture.
    std::string cellText(size_t row, size_t column) const;
    int treeLevel(size_t row) const;
    // Text shown under a date picture that reads as no date though it is not blank
    // ("2/30/2027"): it must not replace the value the control holds.
    bool impossibleDate() const;
};

} // namespace crv
