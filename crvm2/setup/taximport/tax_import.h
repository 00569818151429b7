#pragma once
// Sales-tax rates by postal code from a text file read through a saved layout: the layout's
// fields, the reading and checking of every line, and the one-transaction write of the tax
// codes (ARTCODE), their local items (ARTITEM), the states (PRSTATE) and the postal codes
// (ARZIPTAX).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/runtime/values/str.h"

namespace crvm2::setup {

// One field of a layout line: its kind letter ("Z" Zip+4, "A" Zip Code, "B" 4 Digit Ext,
// "C" Tax Code, "S" State Tax, "1" to "4" Local Tax n, "T" Total Tax, anything else unused)
// and its length in a fixed-position line.
struct TaxLayoutField {
    char kind = '0';
    int length = 0;
};

// The field list as stored, three characters an entry (A05B04C10T07); an entry "###" ends it.
std::vector<TaxLayoutField> unpackFieldList(std::string_view list);
std::string packFieldList(const std::vector<TaxLayoutField>& fields);
// The kind's name ("Zip+4" ...); unknown: "Unused". And back: a name outside the ten gives '0'.
std::string kindName(char kind);
char kindLetter(std::string_view name);

struct TaxImportRow {
    uint32_t line = 0;
    crv::Str<10> zip4, taxCode;
    crv::Str<5> zip;
    crv::Str<4> ext;
    crv::Str<2> stateId;
    double stateTax = 0, local[4] = {0, 0, 0, 0}, total = 0;
    // The line gave its total alone: the state keeps its own rate when written, and the
    // difference becomes the code's first local rate.
    bool totalOnly = false;
};

struct TaxCodeEntry {
    crv::Str<10> code;
    crv::Str<2> stateId;
    double stateTax = 0, local[4] = {0, 0, 0, 0}, total = 0;
    bool totalOnly = false;
};

struct TaxImportError {
    uint32_t line = 0; // the file's line number, blank lines counted
    std::string description;
};

struct TaxImportRead {
    std::vector<TaxImportRow> rows;   // the good lines
    std::vector<TaxCodeEntry> codes;  // each tax code and state once, with its first row's rates
    std::vector<TaxImportError> errors;
    std::string refusal;              // the file could not be read at all: why
};

struct TaxLayout {
    char form = 'C';   // "C" comma-delimited, "T" tab-delimited, "F" fixed positions
    std::string fieldList;
    std::string stateId; // two characters used
};

// Progress: done of total; false stops the work (nothing is written).
using TaxImportProgress = std::function<bool(size_t done, size_t total)>;

// Reads and checks the lines of a file one by one, so that a window can show its progress and
// stop it. A file larger than the bound, or one without a line, is refused; a line longer than
// 1024 bytes is read as its first 1024. shownName names the file in a refusal (the user's own
// file, not a working copy).
class TaxImportReader {
public:
    // false: refused (refusal() says why).
    bool open(const std::filesystem::path& file, const TaxLayout& layout, const std::string& shownName = {});
    size_t lineCount() const { return lines_.size(); }
    size_t linesRead() const { return next_; }
    bool atEnd() const { return next_ >= lines_.size(); }
    void step(); // reads and checks the next line
    const std::string& refusal() const { return read_.refusal; }
    TaxImportRead take() { return std::move(read_); }

private:
    TaxImportRead read_;
    TaxLayout layout_;
    std::string bytes_;
    std::vector<std::string_view> lines_;
    size_t next_ = 0;
    std::unordered_set<std::string> codes_; // state and tax code of the codes listed, as their key compares
};

// The whole file at once; progress may stop it (refusal "The preview was cancelled.").
TaxImportRead readTaxImport(const std::filesystem::path& file, const TaxLayout& layout,
                            const TaxImportProgress& progress = {}, const std::string& shownName = {});
// The fields of one line and its check; the row's errors say why it is bad ("" when good).
TaxImportRow readTaxImportLine(std::string_view line, const TaxLayout& layout, std::string& error);

// Gives each row read by its total alone the parts the import will store for it (the state's
// rate, the rest as the first local rate), so that a preview shows what is written; "" or
// what failed.
std::string showStoredParts(TaxImportRead& read);

// Writes what was read, all of it or, on any failure, nothing: returns "" or what went wrong
// (the runtime's error text and the step), the files left as they were.
std::string writeTaxImport(const TaxImportRead& read, const TaxImportProgress& progress = {});

// The name of a state or province code, blank for a code outside the table.
std::string stateName(std::string_view code);

inline constexpr size_t kMaxImportBytes = 256u << 20; // a postal-code table is a few MB

} // namespace crvm2::setup
