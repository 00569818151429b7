#include "platform/kits/sheet/workbook.h"

#include "platform/runtime/files/safe_write.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>

namespace crv {

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kMaxRows = 1048576, kMaxColumns = 16384;
constexpr size_t kMaxText = 32767; // what a cell holds

bool validCell(Cell c) { return c.row >= 1 && c.row <= kMaxRows && c.column >= 1 && c.column <= kMaxColumns; }

char fold(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i]))
            return false;
    return true;
}

bool validSheetName(std::string_view name)
{
    return !name.empty() && name.size() <= 31 && name.find_first_of("[]:*?/\\") == std::string_view::npos &&
           name.front() != '\'' && name.back() != '\'';
}

} // namespace

Cell cellAt(std::string_view a)
{
    size_t i = 0;
    uint64_t column = 0, row = 0;
    while (i < a.size() && fold(a[i]) >= 'A' && fold(a[i]) <= 'Z' && column <= kMaxColumns)
        column = column * 26 + uint64_t(fold(a[i++]) - 'A' + 1);
    const size_t digits = i;
    while (i < a.size() && a[i] >= '0' && a[i] <= '9' && row <= kMaxRows)
        row = row * 10 + uint64_t(a[i++] - '0');
    const Cell c{uint32_t(row), uint32_t(column)};
    if (digits == 0 || i == digits || i != a.size() || !validCell(c))
        return {0, 0};
    return c;
}

std::string columnName(uint32_t column)
{
    std::string out;
    while (column > 0) {
        --column;
        out.insert(out.begin(), char('A' + column % 26));
        column /= 26;
    }
    return out;
}

bool Worksheet::rename(std::string name)
{
    if (!validSheetName(name))
        return false;
    name_ = std::move(name);
    return true;
}

Worksheet::Entry& Worksheet::put(Cell at, Entry::Kind kind, const CellStyle& style)
{
    Entry& e = cells_[at];
    const Align kept = e.style.align;
    e = Entry{};
    e.kind = kind;
    e.style = style;
    if (style.align == Align::General)
        e.style.align = kept; // alignment set on the range stays
    return e;
}

void Worksheet::text(Cell at, std::string_view value, const CellStyle& style)
{
    if (!validCell(at))
        return;
    put(at, Entry::Text, style).text = std::string(value.substr(0, kMaxText));
}

void Worksheet::number(Cell at, const Number& value, const CellStyle& style) { number(at, value.toDouble(), style); }

void Worksheet::number(Cell at, double value, const CellStyle& style)
{
    if (validCell(at))
        put(at, Entry::Number, style).number = value;
}

void Worksheet::date(Cell at, Date value, const CellStyle& style)
{
    if (!validCell(at))
        return;
    if (value.blank() || ymd(value).year == 0) {
        put(at, Entry::Blank, style);
        return;
    }
    Entry& e = put(at, Entry::Date, style);
    e.date = value;
    if (e.style.numberFormat.empty())
        e.style.numberFormat = "mm/dd/yyyy";
}

void Worksheet::formula(Cell at, std::string_view formula, const CellStyle& style)
{
    if (validCell(at))
        put(at, Entry::Formula, style).text = std::string(formula);
}

void Worksheet::formula(Cell at, std::string_view formula, double value, const CellStyle& style)
{
    if (!validCell(at))
        return;
    Entry& e = put(at, Entry::Formula, style);
    e.text = std::string(formula);
    e.number = value;
    e.hasValue = true;
}

void Worksheet::align(Cell first, Cell last, Align align)
{
    if (!validCell(first) || !validCell(last))
        return;
    for (uint32_t r = std::min(first.row, last.row); r <= std::max(first.row, last.row); ++r)
        for (uint32_t c = std::min(first.column, last.column); c <= std::max(first.column, last.column); ++c)
            cells_[{r, c}].style.align = align;
}

void Worksheet::merge(Cell first, Cell last)
{
    if (validCell(first) && validCell(last) && first != last)
        merges_.push_back({{std::min(first.row, last.row), std::min(first.column, last.column)},
                           {std::max(first.row, last.row), std::max(first.column, last.column)}});
}

void Worksheet::columnWidth(uint32_t firstColumn, uint32_t lastColumn, double width)
{
    if (firstColumn >= 1 && lastColumn >= firstColumn && lastColumn <= kMaxColumns)
        widths_.push_back({{firstColumn, lastColumn}, width});
}

Worksheet& Workbook::place(size_t index, std::string name)
{
    if (name.empty()) {
        do
            name = "Sheet" + std::to_string(++defaultNames_);
        while (find(name));
    }
    index = std::min(index, sheets_.size());
    return **sheets_.insert(sheets_.begin() + std::ptrdiff_t(index), std::make_unique<Worksheet>(std::move(name)));
}

Worksheet& Workbook::addSheet(std::string name) { return place(sheets_.size(), std::move(name)); }
Worksheet& Workbook::insertSheet(size_t index, std::string name) { return place(index, std::move(name)); }

Worksheet* Workbook::find(std::string_view name)
{
    for (auto& s : sheets_)
        if (sameName(s->name(), name))
            return s.get();
    return nullptr;
}

size_t Workbook::indexOf(const Worksheet& sheet) const
{
    size_t i = 0;
    while (i < sheets_.size() && sheets_[i].get() != &sheet)
        ++i;
    return i;
}

namespace {

// One lxw_format per distinct style, as the library wants them shared.
class Formats {
public:
    explicit Formats(lxw_workbook* book) : book_(book) {}
    lxw_format* get(const CellStyle& s)
    {
        if (s == CellStyle{})
            return nullptr;
        auto it = made_.find(s);
        if (it != made_.end())
            return it->second;
        lxw_format* f = workbook_add_format(book_);
        if (s.bold)
            format_set_bold(f);
        if (s.italic)
            format_set_italic(f);
        if (!s.font.empty())
            format_set_font_name(f, s.font.c_str());
        if (s.fontSize > 0)
            format_set_font_size(f, s.fontSize);
        if (!s.numberFormat.empty())
            format_set_num_format(f, s.numberFormat.c_str());
        switch (s.align) {
        case Align::General: break;
        case Align::Left: format_set_align(f, LXW_ALIGN_LEFT); break;
        case Align::Center: format_set_align(f, LXW_ALIGN_CENTER); break;
        case Align::Right: format_set_align(f, LXW_ALIGN_RIGHT); break;
        }
        made_.emplace(s, f);
        return f;
    }

private:
    lxw_workbook* book_;
    std::map<CellStyle, lxw_format*> made_;
};

lxw_error writeCell(lxw_worksheet* ws, Cell at, const Worksheet::Entry& e, lxw_format* f)
{
    const lxw_row_t r = at.row - 1;
    const lxw_col_t c = lxw_col_t(at.column - 1);
    switch (e.kind) {
    case Worksheet::Entry::Blank: return f ? worksheet_write_blank(ws, r, c, f) : LXW_NO_ERROR;
    case Worksheet::Entry::Text: return worksheet_write_string(ws, r, c, e.text.c_str(), f);
    case Worksheet::Entry::Number: return worksheet_write_number(ws, r, c, e.number, f);
    case Worksheet::Entry::Formula:
        return e.hasValue ? worksheet_write_formula_num(ws, r, c, e.text.c_str(), f, e.number)
                          : worksheet_write_formula(ws, r, c, e.text.c_str(), f);
    case Worksheet::Entry::Date: {
        const Ymd d = ymd(e.date);
        lxw_datetime dt{d.year, d.month, d.day, 0, 0, 0};
        return worksheet_write_datetime(ws, r, c, &dt, f);
    }
    }
    return LXW_NO_ERROR;
}

} // namespace

bool Workbook::save(const fs::path& path)
{
    error_.clear();
    if (sheets_.empty())
        addSheet();
    for (size_t i = 0; i < sheets_.size(); ++i) {
        if (!validSheetName(sheets_[i]->name()))
            return error_ = "invalid sheet name \"" + sheets_[i]->name() + "\"", false;
        for (size_t j = 0; j < i; ++j)
            if (sameName(sheets_[i]->name(), sheets_[j]->name()))
                return error_ = "two sheets are named \"" + sheets_[i]->name() + "\"", false;
    }

    // Written beside the target and renamed over it, so a failed save leaves the old file.
    SafeWrite out;
    if (IoResult r = out.begin(path); !r)
        return error_ = "cannot write " + path.string() + ": " + reasonOf(r), false;
    const std::string tmp = out.temporary().string();

    lxw_workbook* book = workbook_new(tmp.c_str());
    if (!book)
        return error_ = "cannot create the workbook", false;
    Formats formats(book);
    lxw_error err = LXW_NO_ERROR;
    for (const auto& s : sheets_) {
        lxw_worksheet* ws = workbook_add_worksheet(book, s->name().c_str());
        if (!ws) {
            err = LXW_ERROR_SHEETNAME_ALREADY_USED;
            break;
        }
        for (const auto& [cols, width] : s->widths())
            worksheet_set_column(ws, lxw_col_t(cols.first - 1), lxw_col_t(cols.second - 1), width, nullptr);
        for (const auto& [first, last] : s->merges()) {
            auto it = s->cells().find(first);
            lxw_format* f = it == s->cells().end() ? nullptr : formats.get(it->second.style);
            worksheet_merge_range(ws, first.row - 1, lxw_col_t(first.column - 1), last.row - 1,
                                  lxw_col_t(last.column - 1), "", f);
        }
        for (const auto& [at, e] : s->cells())
            if (lxw_error e2 = writeCell(ws, at, e, formats.get(e.style)); e2 != LXW_NO_ERROR && err == LXW_NO_ERROR)
                err = e2;
        if (s->frozen().row > 1 || s->frozen().column > 1)
            worksheet_freeze_panes(ws, s->frozen().row - 1, lxw_col_t(s->frozen().column - 1));
        const Cell sel = s->selected();
        worksheet_set_selection(ws, sel.row - 1, lxw_col_t(sel.column - 1), sel.row - 1, lxw_col_t(sel.column - 1));
        if (s.get() == active_)
            worksheet_activate(ws);
    }
    errno = 0;
    const lxw_error closed = workbook_close(book);
    const int closeErrno = errno;
    if (err == LXW_NO_ERROR)
        err = closed;
    if (err != LXW_NO_ERROR) {
        out.abandon();
        error_ = std::string("the workbook could not be written: ") + lxw_strerror(err);
        // The kit names its step; the system says what went wrong with the disk.
        if (closed != LXW_NO_ERROR && closeErrno != 0)
            error_ += std::string(" (") + std::strerror(closeErrno) + ")";
        return false;
    }
    if (IoResult r = out.commit(); !r)
        return error_ = "cannot save " + path.string() + ": " + reasonOf(r), false;
    return true;
}

} // namespace crv
