#pragma once
// What the sample-data procedures and check and invoice runs share when they fill print rows:
// an amount in words, an address's city line, the company's own lines, and the signed-on user's
// rows replaced in one transaction.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/data/file.h"
#include "platform/runtime/values/number.h"

namespace crvmisc {

// "One Thousand Two Hundred Thirty-Four and 56/100 Dollars"; a negative amount in words as its
// size (a check is never written for less than nothing).
std::string amountInWords(const crv::Number& amount);

// "City, ST  Zip", leaving out the parts that are blank.
std::string cityLine(std::string_view city, std::string_view state, std::string_view zip);

// The lines of an address block as it prints: the blank ones moved below the others, so a
// missing second street line leaves no gap above the city line.
template <class... S>
void closeUp(S&... lines)
{
    std::vector<std::string> kept;
    ((lines.blank() ? void() : kept.push_back(lines.str())), ...);
    size_t i = 0;
    ((lines = i < kept.size() ? kept[i] : std::string(), ++i), ...);
}

struct CompanyLines {
    std::string name, address1, address2, cityLine, phone;
};
// The company's name, address and phone as its settings record (SYSTEMS) holds them; the SYSTEMS
// buffer is left as it was.
CompanyLines companyLines();

// The company's lines on a print row, as they print.
template <class R>
void companyOnRow(R& row, const CompanyLines& co)
{
    row.CompanyName = co.name;
    row.CompanyAddress1 = co.address1;
    row.CompanyAddress2 = co.address2;
    row.CompanyCityLine = co.cityLine;
    row.CompanyPhone = co.phone;
    closeUp(row.CompanyAddress1, row.CompanyAddress2, row.CompanyCityLine, row.CompanyPhone);
}

// Adds the row in the file's buffer, marked as this run's, under the next number of its
// auto-number key: 0 or the error.
int addRow(crv::data::File& rows);

// This run of the program at its station ("host:process:start"): the rows it fills carry it
// (their Station field), so one user signed on at two stations prints each station's own.
const std::string& stationRun();
// Whether the row in the file's buffer was filled by this run (a file without the field: yes).
bool ofThisRun(const crv::data::File& file);

// Replaces this run's rows of the signed-on user in a print-row file (its userField,
// "APCP:UserID", holds the user) with the rows addRows writes, in one transaction; the user's
// rows of runs that ended go too. Returns 0, or the runtime's error of the step that failed, and
// then the rows stay as they were.
int replacePrintRows(crv::data::File& file, std::string_view userField, const std::function<int()>& addRows);

// Opens files for a build and closes the ones it opened, on every way out.
class OpenedFiles {
public:
    OpenedFiles(std::initializer_list<crv::data::File*> files);
    ~OpenedFiles();
    OpenedFiles(const OpenedFiles&) = delete;
    OpenedFiles& operator=(const OpenedFiles&) = delete;
    // 0, or the error of the first file that did not open.
    int error() const { return error_; }

private:
    std::vector<crv::data::File*> opened_;
    int error_ = 0;
};

// Says that the print rows of a kind of document ("checks") could not be prepared, and why.
void printRowsFailed(const std::string& documents, int error);

// The sentinels the form manager hands a sample-data procedure in DECIMALVARIABLE (0, 1,
// 777.77, 888888888, 999999999, any value of 888888888 and up) ask for the company's latest
// documents; another value names one document by its number.
bool asksForLatest(const crv::Number& value);
// How many of the latest documents a sample build takes.
inline constexpr int LatestDocuments = 25;

} // namespace crvmisc
