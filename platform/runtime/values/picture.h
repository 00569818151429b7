#pragma once
// Pictures: how a value is shown and how typed text is read back ("n-19.2", "d1b", "t3",
// "s30", "n7.2~%~", "p###-##-####p"). Pictures are accepted with or without "@", in either case.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/values/value.h"

namespace crv {

enum class PictureKind : uint8_t { Plain, Number, Date, Time, Text, Pattern, KeyIn, Exponent };

// A picture taken apart once; parsePicture() keeps the latest ones, so callers may hold the
// reference while the thread parses fewer than kPicturesKept other pictures.
struct Picture {
    enum class Sign : uint8_t { None, Leading, Parens, Trailing };

    PictureKind kind = PictureKind::Plain;
    bool valid = true;     // false when the text is not a picture (shown as plain text)
    int width = 0;         // shown width; 0 for Plain and for a number without a size
    bool blankZero = false;

    // Numbers and exponents
    std::string prefix, suffix; // currency text before / after the number
    int prefixWidth = 0, suffixWidth = 0; // in characters (a "€" is three bytes, one place)
    Sign sign = Sign::None;
    bool signBeforeCurrency = false; // "@N-$9.2" shows -$1.00, "@N$-9.2" $-1.00
    char fill = ' ';  // ' ' blanks, '0' zeros, '*' asterisks
    char group = ','; // thousands separator, 0 for none
    char point = '.'; // decimal point
    int places = 0;

    // Dates and times
    int style = 0;
    bool leadingZero = false;
    char separator = 0; // replaces "/" or ":"; 0 keeps them

    // Patterns: the characters between the P or K markers
    std::string pattern;

    bool isNumeric() const { return kind == PictureKind::Number || kind == PictureKind::Exponent; }
};

// The parsed picture, cached per thread (between kPicturesKept and twice as many kept); an
// unknown picture gives kind Plain, valid false.
constexpr size_t kPicturesKept = 1024;
const Picture& parsePicture(std::string_view picture);
// The width the picture shows, for column layout (0 when it has none).
int pictureWidth(std::string_view picture);

// The value as the picture shows it. An empty picture shows the value's plain text.
// A number that does not fit its size shows "#" across the size. No date (0, or a day number
// outside 1801..9999) and no time show as blanks of the picture's width. The system forms are
// the US ones: @D17 1/5/2026, @D18 Monday, January 5, 2026, @T7 2:05 PM, @T8 2:05:09 PM.
std::string format(const Value& v, std::string_view picture);
std::string format(const Value& v, const Picture& picture);
// Typed or shown text read back through the picture: a Number for number, date and time
// pictures (dates and times as their day and tick numbers, 0 when the text is no valid
// date or time), text for text and patterns (patterns without their literals).
Value deformat(std::string_view text, std::string_view picture);
Value deformat(std::string_view text, const Picture& picture);
template <size_t N> Value deformat(const Str<N>& text, std::string_view picture) { return deformat(text.view(), picture); }

} // namespace crv
