#include "crvm2/lensgrid/print/export_lines.h"

#include <cmath>

#include "crvm2/lensgrid/engine/data_slots.h"
#include "crvm2/lensgrid/engine/view_rows.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"

namespace crvm2::lensgrid {

namespace {

std::string trimmed(std::string_view s)
{
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos)
        return {};
    const size_t b = s.find_last_not_of(' ');
    return std::string(s.substr(a, b - a + 1));
}

void clipLine(std::string& line)
{
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
}

// An "@n" picture: the comma and tab formats write such a column's numbers unformatted.
bool plainNumberPicture(std::string_view picture)
{
    return picture.size() > 1 && (picture[1] == 'n' || picture[1] == 'N');
}

// The cell number: rounded to two places on the way in.
crv::Number cellNumber(double v) { return crv::Number::fromDouble(v).rounded(2); }

std::string formatted(const crv::Value& v, std::string_view picture) { return trimmed(crv::format(v, picture)); }

struct Cell {
    bool number = false;
    std::string text; // the slot's text, without trailing blanks
    double value = 0;
};

Cell cellOf(const DataRow& row, int slot)
{
    Cell c;
    c.number = isNumericSlot(slot);
    if (c.number)
        c.value = slotNumber(row, slot);
    else
        c.text = std::string(slotText(row, slot));
    return c;
}

std::string delimitedCell(ExportFormat format, const UsedRow& col, const Cell& c)
{
    const std::string picture = std::string(col.UQUSERPICTURE.clip());
    std::string out;
    bool quote = false;
    if (plainNumberPicture(picture)) {
        out = c.number ? plainNumber(c.value) : shownText(col, c.text);
    } else {
        out = c.number ? formatted(crv::Value(cellNumber(c.value)), picture) : trimmed(shownText(col, c.text));
        quote = true;
    }
    return format == ExportFormat::Comma ? csvField(out, quote) : out;
}

// Appends one fixed-length cell. The line is not clipped between cells: blanks already written
// for an empty cell keep the next columns in place.
void fixedCell(std::string& line, int& carried, std::string_view justification, int width, std::string text,
               bool uncut)
{
    size_t a = text.find_first_not_of(' ');
    text = a == std::string::npos ? std::string() : text.substr(a);
    if (!uncut && int(text.size()) > width)
        text.resize(size_t(std::max(width, 0)));
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    const int len = int(text.size());
    const int spare = std::max(width - len, 0);
    const std::string j = crv::clip(justification);
    line.append(size_t(std::max(carried, 0)), ' ');
    if (j == "Right") {
        line.append(size_t(spare), ' ');
        line += text;
        carried = 0;
    } else if (j == "Center") {
        const int before = (spare + 1) / 2;
        line.append(size_t(before), ' ');
        line += text;
        carried = spare - before;
    } else { // "Left", and a column of no known justification, so that it stays under its heading
        line += text;
        carried = spare;
    }
}

std::string fixedValue(const UsedRow& col, const Cell& c)
{
    const std::string picture = std::string(col.UQUSERPICTURE.clip());
    return c.number ? crv::format(crv::Value(cellNumber(c.value)), picture) : shownText(col, c.text);
}

std::string headingLine(ExportFormat format, const std::vector<UsedRow>& cols)
{
    std::string line;
    int carried = 0;
    bool first = true;
    for (const UsedRow& col : cols) {
        const std::string caption = std::string(col.UQCOLUMNNAME.clip());
        switch (format) {
        case ExportFormat::Comma:
            line += (first ? "" : ",") + csvField(trimmed(caption), true);
            break;
        case ExportFormat::Tab:
            line += (first ? "" : "\t") + caption;
            break;
        case ExportFormat::Fixed:
            fixedCell(line, carried, "Center", exportCellWidth(col.UQWIDTH), caption, false);
            break;
        }
        first = false;
    }
    clipLine(line);
    return line;
}

// A tab-delimited line cannot carry a tab or a line break inside a value, nor a fixed-length
// line a line break.
bool breaksFormat(ExportFormat format, std::string_view value)
{
    if (format == ExportFormat::Comma)
        return false;
    if (value.find_first_of("\r\n") != std::string_view::npos)
        return true;
    return format == ExportFormat::Tab && value.find('\t') != std::string_view::npos;
}

std::string refusal(ExportFormat format, std::string_view where)
{
    return std::string(where) +
           (format == ExportFormat::Tab ? " holds a tab or a line break, which a tab-delimited file cannot carry."
                                        : " holds a line break, which a fixed-length file cannot carry.") +
           "||Choose the comma-delimited format to export it.";
}

} // namespace

int exportCellWidth(uint32_t listWidth) { return int(std::floor(double(listWidth) / 3.5 + 0.5)); }

std::string plainNumber(double value)
{
    std::string s = cellNumber(value).toString();
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
    }
    if (s == "-0")
        s = "0";
    return s;
}

std::string csvField(std::string_view value, bool alwaysQuote)
{
    if (!alwaysQuote && value.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(value);
    std::string out = "\"";
    for (char ch : value) {
        if (ch == '"')
            out += '"';
        out += ch;
    }
    return out + '"';
}

bool exportsColumn(const UsedRow& column)
{
    const int slot = column.DATAQPOINTER;
    return slot >= 1 && slot <= kLastNumericSlot;
}

ExportLines buildExportLines(ExportFormat format, bool withHeadings, bool withTotals)
{
    ExportLines out;
    std::vector<UsedRow> cols;
    bool totalled = false;
    for (size_t i = 1; i <= UsedQueue.records(); ++i) {
        UsedQueue.get(i);
        totalled = totalled || UsedQueue.UQTOTAL != 0;
        if (exportsColumn(UsedQueue.buffer()))
            cols.push_back(UsedQueue.buffer());
    }
    if (withHeadings) {
        for (const UsedRow& col : cols)
            if (breaksFormat(format, col.UQCOLUMNNAME.view())) {
                out.refused = refusal(format, "The heading \"" + std::string(col.UQCOLUMNNAME.clip()) + "\"");
                return out;
            }
        out.lines.push_back(headingLine(format, cols));
    }
    size_t rows = DataQueue.records();
    if (totalled && !withTotals && rows > 0)
        --rows; // the last row is the view's totals row
    for (size_t r = 1; r <= rows; ++r) {
        DataQueue.get(r);
        const DataRow& row = DataQueue.buffer();
        std::string line;
        int carried = 0;
        bool first = true;
        for (const UsedRow& col : cols) {
            const Cell c = cellOf(row, col.DATAQPOINTER);
            if (!c.number && breaksFormat(format, c.text)) {
                out.lines.clear();
                out.refused = refusal(format, "Row " + std::to_string(r) + ", column \"" + std::string(col.UQCOLUMNNAME.clip()) + "\",");
                return out;
            }
            if (format == ExportFormat::Fixed) {
                const std::string j = std::string(col.UQJUSTIFICATION.clip());
                fixedCell(line, carried, j, exportCellWidth(col.UQWIDTH), fixedValue(col, c),
                          c.number && (j == "Left" || j == "Right"));
            } else {
                line += (first ? "" : format == ExportFormat::Comma ? "," : "\t") + delimitedCell(format, col, c);
            }
            first = false;
        }
        clipLine(line);
        out.lines.push_back(std::move(line));
    }
    return out;
}

} // namespace crvm2::lensgrid
