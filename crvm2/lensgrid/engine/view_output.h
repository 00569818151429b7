#pragma once
// The report view's rows as text and as a workbook, with the break lines the window shows.
#include <filesystem>
#include <string>

namespace crvm2::lensgrid {

// A heading line and one line per shown line, cells TAB-separated, formatted by the columns'
// pictures and trimmed; memo line breaks and TABs become blanks.
std::string viewAsText(bool subtotalsOnly);

// The workbook: headings in row 1, the lines below (numbers as numbers with their format,
// dates as dates, break and totals lines bold). "" or the kit's reason.
std::string writeViewWorkbook(const std::filesystem::path& path, const std::string& sheetName, bool subtotalsOnly);

// The spreadsheet command: the workbook, named by the user id and "Lensgrid.xlsx", in the
// user's private work folder; then the file is opened. "" or the failure's text.
std::string sendToSpreadsheet(const std::string& title, bool subtotalsOnly);

// Writes viewAsText to the file. "" or the failure's text.
std::string writeViewText(const std::filesystem::path& path, bool subtotalsOnly);

} // namespace crvm2::lensgrid
