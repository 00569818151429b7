#pragma once
// The check stock a company prints its checks on, by code, and where the check sits on each
// sheet: the picker lists them, the alignment page prints the fields at their places.
#include <span>
#include <string>

namespace crvmisc {

struct CheckStock {
    const char* code;
    const char* description; // also what the picture of the stock shows
};

std::span<const CheckStock> checkStocks(bool payables);

enum class CheckAt { None, Top, Middle, Bottom };
// Where the check is on a sheet of the stock: None for a code not in the table and for the
// formats the company designs itself ("Custom", "Quillmark").
CheckAt checkPlace(bool payables, const std::string& code);

} // namespace crvmisc
