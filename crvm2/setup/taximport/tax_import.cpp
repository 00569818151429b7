#include "crvm2/setup/taximport/tax_import.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>

#include "crvdata/ARTCODE.h"
#include "crvdata/ARTITEM.h"
#include "crvdata/ARZIPTAX.h"
#include "crvdata/PRSTATE.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/values/charset.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/value.h"

namespace crvm2::setup {

namespace {

struct Kind {
    char letter;
    const char* name;
};
constexpr Kind kKinds[] = {{'Z', "Zip+4"},       {'A', "Zip Code"},    {'B', "4 Digit Ext"}, {'C', "Tax Code"},
                           {'S', "State Tax"},   {'1', "Local Tax 1"}, {'2', "Local Tax 2"}, {'3', "Local Tax 3"},
                           {'4', "Local Tax 4"}, {'T', "Total Tax"}};

struct State {
    const char* code;
    const char* name;
};
constexpr State kStates[] = {
    {"AL", "Alabama"}, {"AK", "Alaska"}, {"AZ", "Arizona"}, {"AR", "Arkansas"}, {"CA", "California"},
    {"CO", "Colorado"}, {"CT", "Connecticut"}, {"DE", "Delaware"}, {"DC", "District of Columbia"},
    {"FL", "Florida"}, {"GA", "Georgia"}, {"HI", "Hawaii"}, {"ID", "Idaho"}, {"IL", "Illinois"},
    {"IN", "Indiana"}, {"IA", "Iowa"}, {"KS", "Kansas"}, {"KY", "Kentucky"}, {"LA", "Louisiana"},
    {"ME", "Maine"}, {"MD", "Maryland"}, {"MA", "Massachusetts"}, {"MI", "Michigan"}, {"MN", "Minnesota"},
    {"MS", "Mississippi"}, {"MO", "Missouri"}, {"MT", "Montana"}, {"NE", "Nebraska"}, {"NV", "Nevada"},
    {"NH", "New Hampshire"}, {"NJ", "New Jersey"}, {"NM", "New Mexico"}, {"NY", "New York"},
    {"NC", "North Carolina"}, {"ND", "North Dakota"}, {"OH", "Ohio"}, {"OK", "Oklahoma"}, {"OR", "Oregon"},
    {"PA", "Pennsylvania"}, {"PR", "Puerto Rico"}, {"RI", "Rhode Island"}, {"SC", "South Carolina"},
    {"SD", "South Dakota"}, {"TN", "Tennessee"}, {"TX", "Texas"}, {"UT", "Utah"}, {"VT", "Vermont"},
    {"VA", "Virginia"}, {"WA", "Washington"}, {"WV", "West Virginia"}, {"WI", "Wisconsin"}, {"WY", "Wyoming"},
    {"OS", "Overseas"}, {"AB", "Alberta"}, {"BC", "British Columbia"}, {"MB", "Manitoba"},
    {"NB", "New Brunswick"}, {"NL", "Newfoundland"}, {"NT", "Northwest Terr."}, {"NS", "Nova Scotia"},
    {"NU", "Nunavut"}, {"ON", "Ontario"}, {"PE", "Prince Edward Island"}, {"QC", "Quebec"},
    {"SK", "Saskatchewan"}, {"YT", "Yukon"},
};
constexpr const char* kProvinces[] = {"AB", "BC", "MB", "NB", "NL", "NS", "NT", "NU", "ON", "PE", "QC", "SK", "YT"};

bool canadian(std::string_view state)
{
    return std::find(std::begin(kProvinces), std::end(kProvinces), state) != std::end(kProvinces);
}

std::string_view rtrim(std::string_view s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// A rate as the file writes it; blank is zero, anything else must be a number.
bool rate(std::string_view text, double& out)
{
    const std::string_view t = crv::clipView(text);
    size_t lead = 0;
    while (lead < t.size() && t[lead] == ' ')
        ++lead;
    if (lead == t.size()) {
        out = 0;
        return true;
    }
    if (!crv::isNumericText(t))
        return false;
    out = crv::Value(std::string(t)).number().toDouble();
    return true;
}

bool same(double a, double b) { return std::fabs(a - b) < 1e-9; }


bool ascii(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

std::string kindName(char kind)
{
    for (const Kind& k : kKinds)
        if (k.letter == kind)
            return k.name;
    return "Unused";
}

char kindLetter(std::string_view name)
{
    for (const Kind& k : kKinds)
        if (name == k.name)
            return k.letter;
    return '0';
}

std::vector<TaxLayoutField> unpackFieldList(std::string_view list)
{
    list = crv::clipView(list);
    std::vector<TaxLayoutField> out;
    for (size_t at = 0; at + 3 <= list.size(); at += 3) {
        const std::string_view e = list.substr(at, 3);
        if (e == "###")
            break;
        TaxLayoutField f;
        f.kind = e[0];
        f.length = std::isdigit(uint8_t(e[1])) && std::isdigit(uint8_t(e[2])) ? (e[1] - '0') * 10 + (e[2] - '0') : 0;
        out.push_back(f);
    }
    return out;
}

std::string packFieldList(const std::vector<TaxLayoutField>& fields)
{
    std::string out;
    for (const TaxLayoutField& f : fields) {
        const int n = std::clamp(f.length, 0, 99);
        out += kindName(f.kind) == "Unused" ? '0' : f.kind;
        out += char('0' + n / 10);
        out += char('0' + n % 10);
    }
    return out;
}

std::string stateName(std::string_view code)
{
    for (const State& s : kStates)
        if (code == s.code)
            return s.name;
    return {};
}

namespace {

// A text field's value, or why it cannot be stored whole: a longer value would be cut and
// might then merge with another one. The field's width is in bytes, and a letter outside
// plain ASCII takes two or more of them, so the message says bytes where characters would
// not be true.
bool fits(std::string_view value, size_t width, const char* what, std::string& error)
{
    if (value.size() <= width)
        return true;
    if (error.empty())
        error = std::string(what) + " " + std::string(value) + " is longer than " + std::to_string(width) +
                (ascii(value) ? " characters" : " bytes");
    return false;
}

// Whether a postal code has its country's shape: five digits in the United States, or in a
// Zip+4 field also nine (written 12345-6789 or 123456789); in Canada A1A 1A1, the blank
// optional. A blank one is the row's own check's to report.
bool postalShape(std::string_view code, bool canada, bool plusFour)
{
    if (code.empty())
        return true;
    auto digits = [](std::string_view s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (canada) {
        std::string c;
        for (char ch : code)
            if (ch != ' ')
                c += char(std::toupper(uint8_t(ch)));
        if (c.size() != 6)
            return false;
        for (size_t i = 0; i < 6; ++i)
            if (i % 2 == 0 ? !std::isalpha(uint8_t(c[i])) : !std::isdigit(uint8_t(c[i])))
                return false;
        return true;
    }
    if (code.size() == 5 && digits(code))
        return true;
    if (!plusFour)
        return false;
    if (code.size() == 9 && digits(code))
        return true;
    return code.size() == 10 && code[5] == '-' && digits(code.substr(0, 5)) && digits(code.substr(6));
}

// The first control character of a line, other than the tab of a tab file; 0 when none.
int controlCharacter(std::string_view line)
{
    for (char c : line) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\t') || u == 0x7F)
            return u == 0 ? 0x100 : u;
    }
    return 0;
}

} // namespace

TaxImportRow readTaxImportLine(std::string_view text, const TaxLayout& layout, std::string& error)
{
    error.clear();
    TaxImportRow row;
    const std::string state = layout.stateId.substr(0, std::min<size_t>(2, layout.stateId.size()));
    row.stateId = state;
    const std::string_view raw = rtrim(text.substr(0, std::min<size_t>(text.size(), 1024)));
    if (const int c = controlCharacter(raw)) {
        error = c == 0x100 ? "Line holds a NUL byte" : "Line holds control character " + std::to_string(c);
        return row;
    }
    // Text is converted as every outside file is: UTF-8 kept, anything else read as Windows-1252.
    const std::string converted = crv::textAsUtf8(raw);
    const std::string_view line = converted;
    size_t start = 0;
    std::string badRate, tooLong, postal, badExt;
    const std::vector<TaxLayoutField> fields = unpackFieldList(layout.fieldList);
    for (const TaxLayoutField& f : fields) {
        size_t end = line.size();
        bool quoted = start < line.size() && line[start] == '"';
        std::string unquoted; // a quoted value, its doubled quotes each one quote
        if (start < line.size()) {
            if (layout.form == 'C') {
                if (!quoted) {
                    end = std::min(line.find(',', start), line.size());
                } else {
                    size_t q = start + 1;
                    bool closed = false;
                    while (q < line.size() && !closed) {
                        if (line[q] != '"') {
                            unquoted += line[q++];
                        } else if (q + 1 < line.size() && line[q + 1] == '"') {
                            unquoted += '"';
                            q += 2;
                        } else {
                            closed = true;
                        }
                    }
                    if (closed)
                        end = std::min(line.find(',', q), line.size());
                    else
                        error = "Unclosed quote in the line";
                }
            } else if (layout.form == 'T') {
                end = std::min(line.find('\t', start), line.size());
            } else {
                end = std::min(start + size_t(f.length), line.size());
            }
        }
        std::string_view value = start < line.size() ? line.substr(start, end - start) : std::string_view();
        if (quoted && layout.form != 'C' && !value.empty()) {
            // Tab and fixed fields end where their delimiter or width says; the quotes go.
            for (size_t q = 1; q < value.size(); ++q) {
                if (value[q] != '"')
                    unquoted += value[q];
                else if (q + 1 < value.size() && value[q + 1] == '"')
                    unquoted += '"', ++q;
                else
                    break;
            }
        }
        if (quoted)
            value = unquoted;
        const std::string_view clipped = crv::trimView(value);
        double* r = nullptr;
        switch (f.kind) {
        case 'Z': {
            if (postal.empty() && !postalShape(clipped, canadian(state), true))
                postal = clipped;
            // A United States code is kept as its digits; a Canadian one keeps its letters.
            std::string code;
            for (char c : value)
                if (std::isdigit(uint8_t(c)) || (canadian(state) && std::isalpha(uint8_t(c))))
                    code += char(std::toupper(uint8_t(c)));
            if (fits(code, row.zip4.size(), "Zip Code", tooLong))
                row.zip4 = code;
            break;
        }
        case 'A':
            if (postal.empty() && !postalShape(clipped, canadian(state), false))
                postal = clipped;
            if (fits(clipped, row.zip.size(), "Zip Code", tooLong))
                row.zip = clipped;
            break;
        case 'B':
            if (badExt.empty() && !clipped.empty() && !canadian(state) &&
                (clipped.size() != 4 || clipped.find_first_not_of("0123456789") != std::string_view::npos))
                badExt = clipped;
            if (fits(clipped, row.ext.size(), "Extension", tooLong))
                row.ext = clipped;
            break;
        case 'C':
            if (fits(clipped, row.taxCode.size(), "Tax Code", tooLong))
                row.taxCode = clipped;
            break;
        case 'S': r = &row.stateTax; break;
        case '1': case '2': case '3': case '4': r = &row.local[f.kind - '1']; break;
        case 'T': r = &row.total; break;
        default: break;
        }
        if (r && badRate.empty()) {
            if (!rate(value, *r))
                badRate = "Rate '" + std::string(clipped) + "' is not a number";
            else if (*r < 0)
                badRate = "Rate " + std::string(clipped) + " is below zero";
        }
        start = end + (layout.form == 'F' ? 0 : 1);
    }
    // What the layout does not read would be lost without a word: a field more, or a line
    // longer than a fixed layout. Empty fields at the end are no more than delimiters, and a
    // list ended by "###" means to leave the rest of the line unread.
    bool extra = false;
    const std::string_view list = crv::clipView(layout.fieldList);
    for (size_t at = 0; at + 3 <= list.size(); at += 3)
        if (list.substr(at, 3) == "###")
            start = line.size();
    for (size_t i = std::min(start, line.size()); i < line.size() && !extra; ++i)
        extra = line[i] != ' ' && line[i] != (layout.form == 'T' ? '\t' : layout.form == 'C' ? ',' : ' ');
    // The row's own check.
    if (row.zip4.blank()) {
        std::string code(row.zip.clip());
        if (!row.ext.blank())
            code += "-" + std::string(row.ext.clip());
        row.zip4 = code;
    }
    const double sum = row.stateTax + row.local[0] + row.local[1] + row.local[2] + row.local[3];
    const bool anyPart = row.stateTax != 0 || row.local[0] != 0 || row.local[1] != 0 || row.local[2] != 0 || row.local[3] != 0;
    if (anyPart && !same(row.total, sum))
        row.total = sum;
    row.totalOnly = !anyPart && row.total != 0;
    if (!error.empty())
        return row;
    if (extra)
        error = "Line has more fields than the layout's " + std::to_string(fields.size());
    else if (!tooLong.empty())
        error = tooLong;
    else if (!postal.empty())
        error = canadian(state) ? "Postal code " + postal + " is not of the form A1A 1A1"
                                : "Zip Code " + postal + " is not a five-digit or ZIP+4 code";
    else if (!badExt.empty())
        error = "Extension " + badExt + " is not the four digits of a ZIP+4 code";
    else if (!badRate.empty())
        error = badRate;
    else if (row.zip4.blank())
        error = row.taxCode.blank() ? "Line has no Zip Code"
                                    : "Tax Code " + std::string(row.taxCode.clip()) + " has no Zip Code";
    else if (row.taxCode.blank())
        error = "Zip Code " + std::string(row.zip4.clip()) + " has no Tax Code";
    else if (row.total == 0)
        error = "Zip Code " + std::string(row.zip4.clip()) + " has no Tax Rate";
    return row;
}

namespace {

// 1 little-endian, 2 big-endian UTF-16; 0 when the bytes are not UTF-16.
int utf16Order(std::string_view b)
{
    if (b.size() >= 2 && uint8_t(b[0]) == 0xFF && uint8_t(b[1]) == 0xFE)
        return 1;
    if (b.size() >= 2 && uint8_t(b[0]) == 0xFE && uint8_t(b[1]) == 0xFF)
        return 2;
    // Without a mark: ASCII text in UTF-16 has a NUL in every other byte of its first line.
    const size_t n = std::min<size_t>(b.size() & ~size_t(1), 64);
    if (n < 4)
        return 0;
    bool low = true, high = true;
    for (size_t i = 0; i < n; i += 2) {
        low = low && b[i] != 0 && b[i + 1] == 0;
        high = high && b[i] == 0 && b[i + 1] != 0;
    }
    return low ? 1 : high ? 2 : 0;
}

bool utf16ToUtf8(std::string_view b, int order, std::string& out)
{
    size_t i = (b.size() >= 2 && (uint8_t(b[0]) == 0xFF || uint8_t(b[0]) == 0xFE) &&
                (uint8_t(b[1]) == 0xFE || uint8_t(b[1]) == 0xFF))
                   ? 2
                   : 0;
    auto unit = [&](size_t at) {
        const unsigned a = uint8_t(b[at]), c = uint8_t(b[at + 1]);
        return order == 1 ? a | (c << 8) : (a << 8) | c;
    };
    out.reserve(b.size() / 2);
    for (; i + 1 < b.size(); i += 2) {
        uint32_t cp = unit(i);
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (i + 3 >= b.size())
                return false;
            const uint32_t lo = unit(i + 2);
            if (lo < 0xDC00 || lo > 0xDFFF)
                return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
            i += 2;
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return false;
        }
        crv::appendUtf8(out, char32_t(cp));
    }
    return true;
}

} // namespace

bool TaxImportReader::open(const std::filesystem::path& file, const TaxLayout& layout, const std::string& shownName)
{
    read_ = {};
    layout_ = layout;
    bytes_.clear();
    lines_.clear();
    codes_.clear();
    next_ = 0;
    const std::string name = shownName.empty() ? file.string() : shownName;
    auto refuse = [&](const std::string& why) {
        read_.refusal = "The import file " + name + " " + why;
        lines_.clear();
        return false;
    };
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec)
        return refuse("cannot be read: " + ec.message() + ".");
    if (size > kMaxImportBytes)
        return refuse("is too large to be a table of tax rates.");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return refuse("cannot be opened.");
    bytes_.assign(size_t(size), '\0');
    in.read(bytes_.data(), std::streamsize(size));
    if (size_t(in.gcount()) != size_t(size))
        return refuse("could not be read to its end.");
    // A file written in UTF-16 (with its byte-order mark, or plain text whose every other
    // byte is NUL) is read as the text it holds.
    if (const int order = utf16Order(bytes_)) {
        std::string text;
        if (!utf16ToUtf8(bytes_, order, text))
            return refuse("is written in UTF-16 but holds a character that is not text in it.");
        bytes_ = std::move(text);
    }
    // A byte-order mark says how the file is written; it is no part of the first line.
    const std::string_view text = crv::withoutByteOrderMark(bytes_);
    bool anyLine = false;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        lines_.push_back(text.substr(at, end - at));
        anyLine = anyLine || !rtrim(lines_.back()).empty();
        at = end + 1;
    }
    if (!anyLine)
        return refuse("holds no lines to import.");
    return true;
}

void TaxImportReader::step()
{
    if (atEnd())
        return;
    const size_t i = next_++;
    if (rtrim(lines_[i]).empty())
        return; // counted, so the error list names the file's own line numbers
    std::string error;
    TaxImportRow row = readTaxImportLine(lines_[i], layout_, error);
    row.line = uint32_t(i + 1);
    if (!error.empty()) {
        read_.errors.push_back({row.line, error});
        return;
    }
    // The codes' key compares without regard to case, as the tax-code file's does.
    std::string key = std::string(row.stateId.view()) + std::string(row.taxCode.view());
    for (char& c : key)
        c = char(std::toupper(uint8_t(c)));
    if (codes_.insert(std::move(key)).second) {
        TaxCodeEntry e;
        e.code = row.taxCode;
        e.stateId = row.stateId;
        e.stateTax = row.stateTax;
        std::copy(std::begin(row.local), std::end(row.local), e.local);
        e.total = row.total;
        e.totalOnly = row.totalOnly;
        read_.codes.push_back(e);
    }
    read_.rows.push_back(row);
}

TaxImportRead readTaxImport(const std::filesystem::path& file, const TaxLayout& layout, const TaxImportProgress& progress,
                            const std::string& shownName)
{
    TaxImportReader reader;
    if (!reader.open(file, layout, shownName))
        return reader.take();
    while (!reader.atEnd()) {
        if (progress && !progress(reader.linesRead(), reader.lineCount())) {
            TaxImportRead out;
            out.refusal = "The preview was cancelled.";
            return out;
        }
        reader.step();
    }
    return reader.take();
}

namespace {

using namespace crvdata;

// The id of a new local item: the code, "-" and n where that fits the id's eight bytes and is
// free; otherwise the code cut short, never inside a character, with a tag that makes it free.
bool freeLocalId(const std::string& code, int n, std::string& id)
{
    const std::string suffix = "-" + std::to_string(n);
    static const char* tags = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (int k = -1; k < 36 * 36; ++k) {
        std::string candidate;
        if (k < 0) {
            if (code.size() + suffix.size() > 8)
                continue;
            candidate = code + suffix;
        } else {
            const std::string tag = k < 36 ? std::string(1, tags[k]) : std::string{tags[k / 36 - 1], tags[k % 36]};
            candidate = code.substr(0, crv::utf8Fit(code, 8 - suffix.size() - tag.size())) + tag + suffix;
        }
        ARTITEM.clear();
        ARTI.LocalID = candidate;
        const int e = ARTITEM.fetch(ARTITEM.KeyLocalID);
        if (e == crv::data::RecordNotFoundErr) {
            id = candidate;
            return true;
        }
        if (e != 0)
            return false;
    }
    return false;
}

crv::Str<8>* localField(int n)
{
    switch (n) {
    case 1: return &ART.Local1;
    case 2: return &ART.Local2;
    case 3: return &ART.Local3;
    default: return &ART.Local4;
    }
}

struct Opened {
    crv::data::File& f;
    int e;
    explicit Opened(crv::data::File& f) : f(f), e(f.open()) {}
    ~Opened()
    {
        if (e == 0)
            f.close();
    }
};

std::string failed(const std::string& step) { return crv::data::error() + " " + step; }

std::string percent(double r) { return std::string(crv::trimView(crv::format(crv::Value(r), "@n12.4"))) + "%"; }

double round4(double r) { return std::round(r * 10000) / 10000; }

// The rate of item id, 0 when it has none; false on a read error.
bool itemRate(const crv::Str<8>& id, double& rate)
{
    rate = 0;
    if (id.blank())
        return true;
    ARTITEM.clear();
    ARTI.LocalID = id;
    const int e = ARTITEM.fetch(ARTITEM.KeyLocalID);
    if (e == 0)
        rate = ARTI.Rate;
    return e == 0 || e == crv::data::RecordNotFoundErr;
}

// The code's state and the code itself as stored, left in their buffers when found; for a
// code given by its total alone, the parts the import stores: the state keeps its rate and
// the rest of the total is the first local rate (besides the other items the code names).
// "" or what failed. newState: the rate a state that has no record yet gets from a code
// given by its total alone; fileState, where set, the rate the codes written before this one
// leave the state with.
std::string readParts(TaxCodeEntry& entry, double newState, bool& stateMissing, bool& codeExists,
                      std::optional<double> fileState = {})
{
    const std::string code(entry.code.clip());
    PRSTATE.clear();
    PRS.StateID = entry.stateId;
    int e = PRSTATE.fetch(PRSTATE.KeyStateID);
    if (e != 0 && e != crv::data::RecordNotFoundErr)
        return failed("Reading PRState");
    stateMissing = e != 0;
    const double stateRate = fileState ? *fileState : stateMissing ? newState : PRS.SalesTaxRate;

    ARTCODE.clear();
    ART.StateID = entry.stateId;
    ART.TaxCode = entry.code;
    e = ARTCODE.fetch(ARTCODE.KeyStateCode);
    if (e != 0 && e != crv::data::RecordNotFoundErr)
        return failed("Reading ARTCode");
    codeExists = e == 0;
    if (!entry.totalOnly)
        return {};
    double others = 0;
    if (codeExists)
        for (int n = 2; n <= 4; ++n) {
            double r = 0;
            if (!itemRate(*localField(n), r))
                return failed("Reading ARTItem");
            others += r;
        }
    const double rest = round4(entry.total - stateRate - others);
    if (rest < 0)
        return "Tax code " + code + "'s total of " + percent(entry.total) + " is below " +
               (others ? "the " + percent(stateRate + others) + " that the state rate of " + entry.stateId.str() +
                             " and the code's other local items give."
                       : "the state rate of " + entry.stateId.str() + ", " + percent(stateRate) + ".");
    entry.stateTax = stateRate;
    entry.local[0] = rest;
    return {};
}

// The rate a state without a record takes from its codes given by their totals alone: the
// lowest of them, so that their local rates are what lies above it.
std::map<std::string, double> newStateRates(const std::vector<TaxCodeEntry>& codes)
{
    std::map<std::string, double> out;
    for (const TaxCodeEntry& entry : codes)
        if (entry.totalOnly) {
            auto [at, added] = out.emplace(entry.stateId.str(), entry.total);
            at->second = std::min(at->second, entry.total);
        }
    return out;
}

// One tax code with its state and local items; "" or what failed.
std::string writeCode(const TaxCodeEntry& given, double newState)
{
    TaxCodeEntry entry = given;
    const std::string code(entry.code.clip());
    bool stateMissing = false, codeExists = false;
    if (std::string why = readParts(entry, newState, stateMissing, codeExists); !why.empty())
        return why;
    int e = 0;
    if (!codeExists) {
        ARTCODE.clear();
        ART.TaxCode = entry.code;
        ART.Description = code;
        ART.TotalTaxRate = entry.total;
        ART.StateID = entry.stateId;
    }
    // The items: those the code names get the new rate; a missing one is made and linked to it.
    bool codeChanged = false;
    for (int n = 1; n <= 4; ++n) {
        const double r = entry.local[n - 1];
        if (r == 0)
            continue;
        crv::Str<8>& named = *localField(n);
        bool exists = false;
        if (!named.blank()) {
            ARTITEM.clear();
            ARTI.LocalID = named;
            e = ARTITEM.fetch(ARTITEM.KeyLocalID);
            if (e != 0 && e != crv::data::RecordNotFoundErr)
                return failed("Reading ARTItem");
            exists = e == 0;
        }
        if (exists) {
            if (!same(ARTI.Rate, r)) {
                ARTI.Rate = r;
                if (ARTITEM.put() != 0)
                    return failed("Saving ARTItem");
            }
            continue;
        }
        std::string id;
        if (!freeLocalId(code, n, id))
            return failed("Numbering ARTItem");
        ARTITEM.clear();
        ARTI.LocalID = id;
        ARTI.Description = "Local " + std::to_string(n) + " for " + code;
        ARTI.Rate = r;
        if (ARTITEM.add() != 0)
            return failed("Adding ARTItem");
        named = id;
        codeChanged = true;
    }
    if (!codeExists) {
        if (ARTCODE.add() != 0)
            return failed("Adding ARTCode");
    } else if (codeChanged && ARTCODE.put() != 0) {
        return failed("Saving ARTCode");
    }

    if (stateMissing) {
        PRSTATE.clear();
        PRS.StateID = entry.stateId;
        PRS.StateName = stateName(entry.stateId.clip());
        PRS.SalesTaxRate = entry.stateTax;
        if (PRSTATE.add() != 0)
            return failed("Adding PRState");
    } else if (!same(PRS.SalesTaxRate, entry.stateTax)) {
        PRSTATE.clear();
        PRS.StateID = entry.stateId;
        if (PRSTATE.fetch(PRSTATE.KeyStateID) != 0)
            return failed("Reading PRState");
        PRS.SalesTaxRate = entry.stateTax;
        if (PRSTATE.put() != 0)
            return failed("Saving PRState");
    }
    return {};
}

} // namespace

std::string showStoredParts(TaxImportRead& read)
{
    Opened codes(ARTCODE), states(PRSTATE), items(ARTITEM);
    for (const Opened* o : {&codes, &states, &items})
        if (o->e != 0)
            return crv::data::error() + " Opening " + o->f.desc().name;
    const std::map<std::string, double> newState = newStateRates(read.codes);
    // The codes that give their parts are written first, and each leaves its state with its
    // own state rate.
    std::map<std::string, double> fileState;
    for (const TaxCodeEntry& entry : read.codes)
        if (!entry.totalOnly)
            fileState[entry.stateId.str()] = entry.stateTax;
    for (TaxImportRow& row : read.rows) {
        if (!row.totalOnly)
            continue;
        TaxCodeEntry entry;
        entry.code = row.taxCode;
        entry.stateId = row.stateId;
        entry.total = row.total;
        entry.totalOnly = true;
        const auto at = newState.find(entry.stateId.str());
        const auto given = fileState.find(entry.stateId.str());
        bool stateMissing = false, codeExists = false;
        // A total the import will refuse keeps its row as read; the import says why.
        if (readParts(entry, at == newState.end() ? 0 : at->second, stateMissing, codeExists,
                      given == fileState.end() ? std::optional<double>() : given->second)
                .empty()) {
            row.stateTax = entry.stateTax;
            row.local[0] = entry.local[0];
        }
    }
    return {};
}

std::string writeTaxImport(const TaxImportRead& read, const TaxImportProgress& progress)
{
    Opened zips(ARZIPTAX), codes(ARTCODE), states(PRSTATE), items(ARTITEM);
    for (const Opened* o : {&zips, &codes, &states, &items})
        if (o->e != 0)
            return crv::data::error() + " Opening " + o->f.desc().name + "|Nothing was imported.";
    if (crv::data::logout(5, ARZIPTAX, ARTCODE, PRSTATE, ARTITEM) != 0)
        return crv::data::error() + " Starting the import|Nothing was imported.";
    auto abandon = [](const std::string& why) {
        (void)crv::data::rollback();
        return why + "|Nothing was imported.";
    };
    const size_t total = read.codes.size() + read.rows.size();
    size_t done = 0;
    auto step = [&] { return !progress || progress(++done, total); };
    // The codes that give their parts come first, so that a code given by its total alone takes
    // the state rate the file sets. A state not set up yet gets the lowest such total: its codes'
    // local rates then are what lies above it.
    std::map<std::string, double> newState = newStateRates(read.codes);
    for (const bool totalOnly : {false, true})
        for (const TaxCodeEntry& entry : read.codes) {
            if (entry.totalOnly != totalOnly)
                continue;
            if (std::string why = writeCode(entry, totalOnly ? newState[entry.stateId.str()] : 0); !why.empty())
                return abandon(why);
            if (!step())
                return abandon("The import was cancelled.");
        }
    for (const TaxImportRow& row : read.rows) {
        // A postal code already in the table keeps its tax code; of two rows the first wins.
        ARZIPTAX.clear();
        ARZ.ZipCode = row.zip4;
        const int e = ARZIPTAX.fetch(ARZIPTAX.KeyZipCode);
        if (e == crv::data::RecordNotFoundErr) {
            ARZIPTAX.clear();
            ARZ.ZipCode = row.zip4;
            ARZ.TaxCode = row.taxCode;
            ARZ.StateID = row.stateId;
            if (ARZIPTAX.add() != 0)
                return abandon(failed("Inserting ARZipTax"));
        } else if (e != 0) {
            return abandon(failed("Reading ARZipTax"));
        } else if (ARZ.TaxCode.blank()) {
            // A postal code left without its code (one deleted before codes took theirs with
            // them) takes the file's.
            ARZ.TaxCode = row.taxCode;
            ARZ.StateID = row.stateId;
            if (ARZIPTAX.put() != 0)
                return abandon(failed("Saving ARZipTax"));
        }
        if (!step())
            return abandon("The import was cancelled.");
    }
    if (crv::data::commit() != 0)
        return crv::data::error() + " Saving the import|Nothing was imported.";
    return {};
}

} // namespace crvm2::setup
