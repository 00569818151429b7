#include "platform/runtime/report/font.h"

#include <algorithm>

#include "platform/runtime/values/text.h"

namespace crv::report {
namespace {

// Advance widths in thousandths of an em for the characters 32 to 126.
constexpr uint16_t SansRegular[95] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};
constexpr uint16_t SansBold[95] = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
    975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
    333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584};
constexpr uint16_t SerifRegular[95] = {
    250, 333, 408, 500, 500, 833, 778, 180, 333, 333, 500, 564, 250, 333, 250, 278,
    500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 278, 278, 564, 564, 564, 444,
    921, 722, 667, 667, 722, 611, 556, 722, 722, 333, 389, 722, 611, 889, 722, 722,
    556, 722, 667, 556, 611, 722, 722, 944, 722, 722, 611, 333, 278, 333, 469, 500,
    333, 444, 500, 444, 500, 444, 333, 500, 500, 278, 278, 500, 278, 778, 500, 500,
    500, 500, 333, 389, 278, 500, 500, 722, 500, 500, 444, 480, 200, 480, 541};
constexpr uint16_t SerifBold[95] = {
    250, 333, 555, 500, 500, 1000, 833, 278, 333, 333, 500, 570, 250, 333, 250, 278,
    500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 333, 333, 570, 570, 570, 500,
    930, 722, 667, 722, 722, 667, 611, 778, 778, 389, 500, 778, 667, 944, 722, 778,
    611, 778, 722, 556, 667, 722, 722, 1000, 722, 722, 667, 333, 278, 333, 581, 500,
    333, 500, 556, 444, 556, 444, 333, 500, 556, 278, 333, 556, 278, 833, 556, 500,
    556, 556, 444, 389, 333, 556, 500, 722, 500, 500, 444, 394, 220, 394, 520};

enum class Shape { Sans, Serif, Fixed };

Shape shapeOf(std::string_view face)
{
    const std::string f = crv::lower(face);
    if (f.find("courier") != std::string::npos || f.find("mono") != std::string::npos ||
        f.find("fixed") != std::string::npos || f.find("console") != std::string::npos)
        return Shape::Fixed;
    if (f.find("sans") == std::string::npos &&
        (f.find("times") != std::string::npos || f.find("serif") != std::string::npos ||
         f.find("roman") != std::string::npos || f.find("georgia") != std::string::npos ||
         f.find("garamond") != std::string::npos))
        return Shape::Serif;
    return Shape::Sans;
}

// Width of one character in thousandths of an em; a UTF-8 sequence counts as one character
// of average width.
int charWidth(unsigned char c, Shape shape, bool bold)
{
    if (shape == Shape::Fixed)
        return 600;
    const uint16_t* table = shape == Shape::Serif ? (bold ? SerifBold : SerifRegular)
                                                  : (bold ? SansBold : SansRegular);
    if (c >= 32 && c <= 126)
        return table[c - 32];
    return table['n' - 32];
}

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

bool isNarrow(std::string_view face)
{
    const std::string f = crv::lower(face);
    return f.find("narrow") != std::string::npos || f.find("condensed") != std::string::npos;
}

} // namespace

std::string drawingFamily(std::string_view face)
{
    switch (shapeOf(face)) {
    case Shape::Fixed: return "Liberation Mono";
    case Shape::Serif: return "Liberation Serif";
    case Shape::Sans: break;
    }
    return isNarrow(face) ? "Liberation Sans Narrow" : "Liberation Sans";
}

int textWidth(std::string_view text, const Font& font)
{
    const Shape shape = shapeOf(font.face);
    long long em = 0;
    for (unsigned char c : text)
        if (!isContinuation(c))
            em += charWidth(c, shape, font.bold());
    if (shape == Shape::Sans && isNarrow(font.face))
        em = em * 82 / 100;
    // em/1000 of size/72 inch, in thousandths of an inch.
    return int((em * font.size + 36) / 72);
}

int lineHeight(const Font& font) { return (font.size * 1200 + 36) / 72; }

std::vector<std::string> wrapText(std::string_view text, const Font& font, int width)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!para.empty() && para.back() == '\r')
            para.remove_suffix(1);
        std::string line;
        size_t i = 0;
        while (i < para.size()) {
            // Next word with its leading blanks.
            size_t wordStart = i;
            while (wordStart < para.size() && para[wordStart] == ' ')
                ++wordStart;
            size_t wordEnd = para.find(' ', wordStart);
            if (wordEnd == std::string_view::npos)
                wordEnd = para.size();
            std::string_view piece = para.substr(i, wordEnd - i);
            if (line.empty() || textWidth(std::string(line).append(piece), font) <= width) {
                line.append(piece);
                i = wordEnd;
                if (textWidth(line, font) <= width || width <= 0)
                    continue;
                // A single word wider than the line: cut it where it stops fitting.
                while (textWidth(line, font) > width) {
                    size_t k = 0;
                    std::string cut;
                    while (k < line.size()) {
                        size_t len = 1;
                        while (k + len < line.size() && isContinuation(static_cast<unsigned char>(line[k + len])))
                            ++len;
                        if (!cut.empty() && textWidth(cut + line.substr(k, len), font) > width)
                            break;
                        cut += line.substr(k, len);
                        k += len;
                    }
                    lines.push_back(cut);
                    line = line.substr(k);
                }
                continue;
            }
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            lines.push_back(line);
            line.clear();
            i = wordStart; // the blanks that separated the words are not carried over
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        lines.push_back(line);
        if (nl == std::string_view::npos)
            break;
        start = nl + 1;
    }
    while (lines.size() > 1 && lines.back().empty())
        lines.pop_back();
    return lines;
}

} // namespace crv::report
