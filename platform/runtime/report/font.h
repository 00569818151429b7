#pragma once
// Report fonts and the text measurement that lays out wrapped and justified text without a
// display. A face is matched by its name to one of the free families that draw it
// (drawingFamily): Liberation Sans for Arial and MS Sans Serif, Liberation Sans Narrow for
// Arial Narrow, Liberation Serif for Times New Roman, Liberation Mono for Courier New. They
// are metric-compatible with the faces they stand for, and the built-in width tables are
// theirs, so a text measured here to fit takes the same width in the previewer, the PDF and
// on paper (the renderer draws without kerning, as measured).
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

// The installed family that draws a face (see above); every renderer of pages uses it.
std::string drawingFamily(std::string_view face);

// Width of the text in thousandths of an inch.
int textWidth(std::string_view text, const Font& font);
// Height of one line of the font (thousandths of an inch).
int lineHeight(const Font& font);
// The text broken into lines that fit the width: at blanks where possible, inside a word
// only when the word alone is wider than the line. "\n" (and "\r\n") force a break.
std::vector<std::string> wrapText(std::string_view text, const Font& font, int width);

} // namespace crv::report
