#pragma once
// Report fonts and the text measurement that lays out wrapped and justified text without a
// display. Widths come from built-in tables of the three standard font shapes (a sans like
// Helvetica/Arial, a serif like Times, a fixed pitch like Courier); a face is matched to a
// shape by its name, and "Narrow" faces are the sans at 82% width. The renderer uses real
// fonts, so these widths are close to, not equal to, what is drawn: they decide line breaks,
// which the renderer then keeps.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace crv::report {

// Runtime colours are 0x00BBGGRR; -1 is "no colour" (no fill, no border).
using Colour = int32_t;
constexpr Colour NoColour = -1;
constexpr Colour Black = 0;

struct Font {
    std::string face = "Arial";
    int size = 10;       // points
    Colour colour = Black;
    int weight = 400;    // 400 regular, 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeout = false;

    bool bold() const { return weight >= 600; }
    friend bool operator==(const Font&, const Font&) = default;
};

// Width of the text in thousandths of an inch.
int textWidth(std::string_view text, const Font& font);
// Height of one line of the font (thousandths of an inch).
int lineHeight(const Font& font);
// The text broken into lines that fit the width: at blanks where possible, inside a word
// only when the word alone is wider than the line. "\n" (and "\r\n") force a break.
std::vector<std::string> wrapText(std::string_view text, const Font& font, int width);

} // namespace crv::report
