#pragma once
// A list's columns, and the format strings that declare them
// ("44L(2)|M~Account~L(1)@s12@" / "[20R(2)@n_5@101L(2)@s35@](136)|~Vendor~").
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace crv {

struct ListColumn {
    int width = 0;
    char align = 'L'; // L, R, C, D (decimal)
    int indent = 0;
    std::string header;
    char headerAlign = 0; // 0: as the column
    int headerIndent = 0;
    std::string picture;
    bool rightBorder = false;
    bool resizable = false;
    bool icon = false;     // I: an icon number follows the value
    bool colours = false;  // *: four colours follow (fg, bg, selected fg, selected bg)
    bool tree = false;     // T: a tree level follows (negative: contracted)
    bool style = false;    // Y: a style number follows
    int field = 0;         // the row field the column shows (from 1)
    int group = 0;         // 0: in no group
    int groupWidth = 0;    // kept on each column of the group
    std::string groupHeader;
    // The text indents the runtime keeps for each justification (left, right, centre, decimal),
    // of the cells and of the header. The format sets the one of its own justification (indent,
    // headerIndent); a procedure may set any.
    std::array<int, 4> indents{};
    std::array<int, 4> headerIndents{};
    static size_t indentSlot(char align) { return align == 'R' ? 1 : align == 'C' ? 2 : align == 'D' ? 3 : 0; }

    // Fields that follow the value, in this order: colours, icon, tree level, style.
    int colourField() const { return colours ? field + 1 : 0; }
    int iconField() const { return icon ? field + 1 + (colours ? 4 : 0) : 0; }
    int treeField() const { return tree ? field + 1 + (colours ? 4 : 0) + (icon ? 1 : 0) : 0; }
    int styleField() const { return style ? field + 1 + (colours ? 4 : 0) + (icon ? 1 : 0) + (tree ? 1 : 0) : 0; }
    int fieldsUsed() const { return 1 + (colours ? 4 : 0) + (icon ? 1 : 0) + (tree ? 1 : 0) + (style ? 1 : 0); }
};

// Parses a format string; throws std::invalid_argument naming the position of a fault.
std::vector<ListColumn> parseListFormat(std::string_view format);

} // namespace crv
