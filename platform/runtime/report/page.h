#pragma once
// A finished report page: its size and the drawing operations on it, and the page file that
// keeps it between the report engine and the previewer, printer and PDF writer.
//
// Page file format (UTF-8 text, one record per line, fields separated by TAB; in text fields
// "\\" is a backslash, "\t" a tab and "\n" a line break; positions in thousandths of an inch
// from the page's top left; colours 0x00BBGGRR as decimal, -1 for none):
//   CRVPAGE	1
//   PAGE	width	height	P|L	paper
//   T	x	y	w	h	align	face	size	weight	style	colour	text        text in the box x,y,w,h
//   P	x	y	w	h	align	face	size	weight	style	colour	template    page-of-pages, unfilled
//   L	x	y	w	h	width	colour                                          line from x,y to x+w,y+h
//   B	x	y	w	h	width	border	fill	round                           box (round: 1 rounded)
//   E	x	y	w	h	width	border	fill                                    ellipse (radio marks)
//   I	x	y	w	h	path                                                    image file
//   G	x	y	w	h	name                                                    graph area
// align is L, R or C (the text's place in its box; w 0 = at x); style holds the letters
// i (italic), u (underline), s (strikeout) or "-". Unknown record letters are skipped so
// that newer page files stay readable.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/report/font.h"
#include "platform/runtime/report/paper.h"

namespace crv::report {

enum class Align : char { Left = 'L', Right = 'R', Center = 'C' };

struct PageOp {
    enum Kind : char {
        Text = 'T',
        PageOfPages = 'P',
        Line = 'L',
        Box = 'B',
        Ellipse = 'E',
        Image = 'I',
        Graph = 'G',
    };
    PageOp(Kind kind = Text, int x = 0, int y = 0, int w = 0, int h = 0) : kind(kind), x(x), y(y), w(w), h(h) {}

    Kind kind = Text;
    int x = 0, y = 0, w = 0, h = 0; // a line runs from (x, y) to (x + w, y + h)
    Align align = Align::Left;
    Font font;
    std::string text;               // text, template, image path or graph name
    int penWidth = 0;               // lines and borders; 0 = the thinnest line
    Colour colour = Black;          // line colour, box and ellipse border
    Colour fill = NoColour;         // box and ellipse fill
    bool rounded = false;

    friend bool operator==(const PageOp&, const PageOp&) = default;
};

struct Page {
    PageSize size;
    Orientation orientation = Orientation::Portrait;
    Paper paper = Paper::Letter;
    bool confidential = false; // holds pay or bank numbers: see Report::confidential
    std::vector<PageOp> ops;

    // The text operations in drawing order (what a reader of the page sees).
    std::vector<const PageOp*> texts() const;
};

// The page file as text, and back. Reading throws std::runtime_error on a file that is
// not a page file.
std::string pageFileText(const Page& page);
Page parsePageFile(const std::string& text);

// Writes the page file; throws std::runtime_error when it cannot be written.
void writePageFile(const std::filesystem::path& file, const Page& page);
Page readPageFile(const std::filesystem::path& file);

} // namespace crv::report
