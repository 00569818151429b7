#pragma once
// A workbook built in memory and written as an .xlsx file: the statement export and the report
// view's export. Cells are addressed from 1 ("D5" is row 5, column 4), as spreadsheets show them.
//
//   crv::Workbook book;
//   crv::Worksheet& bs = book.addSheet("Balance Sheet");
//   bs.columnWidth(3, 3, 44);
//   bs.text(crv::cellAt("C1"), "Cash", crv::CellStyle().setBold());
//   bs.number({2, 4}, amount, crv::CellStyle().setFormat("#,##0.00"));
//   bs.formula({9, 4}, "=SUM(D2:D8)");
//   if (!book.save(path)) show(book.error());
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/values/date.h"
#include "platform/runtime/values/number.h"

namespace crv {

struct Cell {
    uint32_t row = 1;    // from 1
    uint32_t column = 1; // from 1; column 1 is "A"
    auto operator<=>(const Cell&) const = default;
};

// "A1", "d5", "AA10"; {0, 0} when the text is no cell address.
Cell cellAt(std::string_view address);
// 1 "A", 26 "Z", 27 "AA".
std::string columnName(uint32_t column);

enum class Align : uint8_t { General, Left, Center, Right };

struct CellStyle {
    bool bold = false;
    bool italic = false;
    std::string font;         // empty: the workbook's default font
    double fontSize = 0;      // 0: the default size
    std::string numberFormat; // a spreadsheet number format, "#,##0.00;-#,##0.00"; empty: General
    Align align = Align::General;

    CellStyle& setBold(bool on = true) { bold = on; return *this; }
    CellStyle& setItalic(bool on = true) { italic = on; return *this; }
    CellStyle& setFont(std::string name, double size = 0) { font = std::move(name); fontSize = size; return *this; }
    CellStyle& setFormat(std::string format) { numberFormat = std::move(format); return *this; }
    CellStyle& setAlign(Align a) { align = a; return *this; }
    auto operator<=>(const CellStyle&) const = default;
};

class Worksheet {
public:
    explicit Worksheet(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // False (name kept) for a name a spreadsheet refuses: empty, over 31 characters, or
    // containing one of []:*?/\ .
    bool rename(std::string name);

    void text(Cell at, std::string_view value, const CellStyle& style = {});
    void number(Cell at, const Number& value, const CellStyle& style = {});
    void number(Cell at, double value, const CellStyle& style = {});
    // Shown as a date in the style's format, "mm/dd/yyyy" when it has none; no date stays blank.
    void date(Cell at, Date value, const CellStyle& style = {});
    // "=SUM(D5:D7)". With its value the formula's result is stored beside it, so a reader that
    // does not recalculate on opening shows that instead of 0.
    void formula(Cell at, std::string_view formula, const CellStyle& style = {});
    void formula(Cell at, std::string_view formula, double value, const CellStyle& style = {});

    // Applies the alignment to every cell of the range, written or not.
    void align(Cell first, Cell last, Align align);
    void merge(Cell first, Cell last);
    void columnWidth(uint32_t firstColumn, uint32_t lastColumn, double width);
    // Rows above and columns left of `at` stay in view ({2, 1} keeps the first row).
    void freeze(Cell at) { freeze_ = at; }
    void select(Cell at) { selected_ = at; }

    struct Entry {
        enum Kind : uint8_t { Blank, Text, Number, Date, Formula } kind = Blank;
        std::string text; // text or formula
        double number = 0; // the number, or the formula's stored result when hasValue
        bool hasValue = false;
        crv::Date date;
        CellStyle style;
    };
    const std::map<Cell, Entry>& cells() const { return cells_; }
    const std::vector<std::pair<Cell, Cell>>& merges() const { return merges_; }
    const std::vector<std::pair<std::pair<uint32_t, uint32_t>, double>>& widths() const { return widths_; }
    Cell frozen() const { return freeze_; }
    Cell selected() const { return selected_; }

private:
    Entry& put(Cell at, Entry::Kind kind, const CellStyle& style);

    std::string name_;
    std::map<Cell, Entry> cells_;
    std::vector<std::pair<Cell, Cell>> merges_;
    std::vector<std::pair<std::pair<uint32_t, uint32_t>, double>> widths_;
    Cell freeze_{1, 1};
    Cell selected_{1, 1};
};

class Workbook {
public:
    // A sheet at the end; without a name it is called "Sheet" and the next number (Sheet1, ...).
    Worksheet& addSheet(std::string name = {});
    // A sheet before the one at `index` (from 0); past the end it goes last.
    Worksheet& insertSheet(size_t index, std::string name = {});
    size_t sheets() const { return sheets_.size(); }
    Worksheet& sheet(size_t index) { return *sheets_.at(index); }
    // By name without regard to case; nullptr when there is none.
    Worksheet* find(std::string_view name);
    // The sheet's place from 0 (sheets() when it is not of this workbook).
    size_t indexOf(const Worksheet& sheet) const;
    // The sheet shown when the workbook is opened (the first one unless another is activated).
    void activate(const Worksheet& sheet) { active_ = &sheet; }

    // Writes the workbook; false with error() when it cannot (the file is then left as it was).
    bool save(const std::filesystem::path& path);
    const std::string& error() const { return error_; }

private:
    Worksheet& place(size_t index, std::string name);

    std::vector<std::unique_ptr<Worksheet>> sheets_;
    const Worksheet* active_ = nullptr;
    int defaultNames_ = 0;
    std::string error_;
};

} // namespace crv
