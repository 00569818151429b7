#pragma once
// A column's display picture and the format choices it stands for, both ways, so that the
// column attributes dialog reads back exactly what it wrote:
//   text "@S30"; date "@D" + format number + "B" when blank; number "@N" + "$" + "-" + width +
//   "_" without commas + "." places + "~%~" + "B" when blank.
#include <optional>
#include <string>
#include <string_view>

namespace crvm2::lensgrid {

struct ColumnFormat {
    char kind = 0;        // 'T' text, 'N' number, 'D' date, 0 none of them
    int places = 0;       // number
    bool percent = false, dollar = false, commas = false;
    bool blank = false;   // blank if zero (numbers) or no date (dates)
    int dateFormat = 0;   // date picture number
};

// The seven date formats offered, by picture number; null for any other number.
const char* dateFormatText(int number);
int dateFormatNumber(std::string_view text); // 0 when the text is none of them
inline constexpr int kDateFormats[] = {1, 2, 4, 5, 6, 9, 10};

// The choices a display picture stands for (letters in either case).
ColumnFormat readColumnPicture(std::string_view picture);
// The width a number picture takes from the catalog picture: "@n-15.2" 15, "@n_10b" 10; 15 for
// a catalog picture that is not a number.
int numberWidth(std::string_view catalogPicture);
// The display picture of the choices; none when it would not fit the 12 characters of a column's
// picture (why says what to leave out).
std::optional<std::string> buildColumnPicture(const ColumnFormat& f, std::string_view catalogPicture, std::string* why = nullptr);

} // namespace crvm2::lensgrid
