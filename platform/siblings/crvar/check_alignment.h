#pragma once
// The alignment page of a check stock: one sheet with every field's sample printed where the
// chosen stock has it (the check at the top, middle or bottom of the sheet, the stubs on the
// rest), each with its name in small print beside it, so that the user can hold the page
// against the stock before a check run. A format that is no standard stock is said, not printed.
#include <string>
#include <utility>
#include <vector>

namespace crvar {

struct CheckAlignment {
    bool payables = true;
    std::string format;                 // the stock's code, as the settings hold it
    std::string title;                  // "AP Check Alignment"
    bool checkNumber = false;           // the check number is printed on the check
    std::string amount = "Amount";      // the amount's name ("Net Pay")
    int addressLines = 4;
    // The stub's lines, name and sample: printed on each stub.
    std::vector<std::pair<std::string, std::string>> stub;
};

void printCheckAlignment(const CheckAlignment& a);

} // namespace crvar
