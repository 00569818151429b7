#include "crvm2/setup/taximport/tax_import.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>

#include "crvdata/ARTCODE.h"
#include "crvdata/ARTITEM.h"
#include "crvdata/ARZIPTAX.h"
#include "crvdata/PRSTATE.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/transaction.h"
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

std::string cut(std::string s, size_t n)
{
    if (s.size() > n)
        s.resize(n);
    return s;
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

TaxImportRow readTaxImportLine(std::string_view text, const TaxLayout& layout, std::string& error)
{
    error.clear();
    TaxImportRow row;
    const std::string_view line = rtrim(text.substr(0, std::min<size_t>(text.size(), 1024)));
    const std::string state = layout.stateId.substr(0, std::min<size_t>(2, layout.stateId.size()));
    row.stateId = state;
    size_t start = 0;
    std::string badRate;
    for (const TaxLayoutField& f : unpackFieldList(layout.fieldList)) {
        size_t end = line.size();
        bool quoted = start < line.size() && line[start] == '"';
        if (start < line.size()) {
            if (layout.form == 'C') {
                if (!quoted) {
                    end = std::min(line.find(',', start), line.size());
                } else if (const size_t q = line.find('"', start + 1); q != std::string_view::npos) {
                    end = std::min(line.find(',', q), line.size());
                } else {
                    error = "Unclosed quote in the line";
                }
            } else if (layout.form == 'T') {
                end = std::min(line.find('\t', start), line.size());
            } else {
                end = std::min(start + size_t(f.length), line.size());
            }
        }
        std::string_view value = start < line.size() ? line.substr(start, end - start) : std::string_view();
        if (quoted && !value.empty()) {
            value.remove_prefix(1);
            if (const size_t q = value.find('"'); q != std::string_view::npos)
                value = value.substr(0, q);
        }
        double* r = nullptr;
        switch (f.kind) {
        case 'Z': {
            // A United States code is kept as its digits; a Canadian one keeps its letters.
            std::string code;
            for (char c : value)
                if (std::isdigit(uint8_t(c)) || (canadian(state) && std::isalpha(uint8_t(c))))
                    code += char(std::toupper(uint8_t(c)));
            row.zip4 = code;
            break;
        }
        case 'A': row.zip = crv::clipView(value); break;
        case 'B': row.ext = crv::clipView(value); break;
        case 'C': row.taxCode = crv::clipView(value); break;
        case 'S': r = &row.stateTax; break;
        case '1': case '2': case '3': case '4': r = &row.local[f.kind - '1']; break;
        case 'T': r = &row.total; break;
        default: break;
        }
        if (r && !rate(value, *r) && badRate.empty())
            badRate = std::string(crv::clipView(value));
        start = end + (layout.form == 'F' ? 0 : 1);
    }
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
    else if (!anyPart)
        row.stateTax = row.total;
    if (!error.empty())
        return row;
    if (!badRate.empty())
        error = cut("Rate '" + badRate + "' is not a number", 50);
    else if (row.zip4.blank())
        error = cut("Tax Code " + std::string(row.taxCode.clip()) + " has no Zip Code", 50);
    else if (row.total == 0)
        error = cut("Zip Code " + std::string(row.zip4.clip()) + " has no Tax Rate", 50);
    return row;
}

TaxImportRead readTaxImport(const std::filesystem::path& file, const TaxLayout& layout, const TaxImportProgress& progress)
{
    TaxImportRead out;
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        out.refusal = "The import file " + file.string() + " cannot be read: " + ec.message() + ".";
        return out;
    }
    if (size > kMaxImportBytes) {
        out.refusal = "The import file " + file.string() + " is too large to be a table of tax rates.";
        return out;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        out.refusal = "The import file " + file.string() + " cannot be opened.";
        return out;
    }
    std::string bytes(size_t(size), '\0');
    in.read(bytes.data(), std::streamsize(size));
    if (size_t(in.gcount()) != size_t(size)) {
        out.refusal = "The import file " + file.string() + " could not be read to its end.";
        return out;
    }
    std::vector<std::string_view> lines;
    for (size_t at = 0; at < bytes.size();) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos)
            end = bytes.size();
        lines.emplace_back(bytes.data() + at, end - at);
        at = end + 1;
    }
    bool anyLine = false;
    for (std::string_view l : lines)
        anyLine = anyLine || !rtrim(l).empty();
    if (!anyLine) {
        out.refusal = "The import file " + file.string() + " holds no lines to import.";
        return out;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        if (progress && !progress(i, lines.size())) {
            out.refusal = "The preview was cancelled.";
            out.rows.clear();
            out.codes.clear();
            out.errors.clear();
            return out;
        }
        if (rtrim(lines[i]).empty())
            continue; // counted, so the error list names the file's own line numbers
        std::string error;
        TaxImportRow row = readTaxImportLine(lines[i], layout, error);
        row.line = uint32_t(i + 1);
        if (!error.empty()) {
            out.errors.push_back({row.line, error});
            continue;
        }
        const bool known = std::any_of(out.codes.begin(), out.codes.end(), [&](const TaxCodeEntry& e) {
            return e.code == row.taxCode && e.stateId == row.stateId;
        });
        if (!known) {
            TaxCodeEntry e;
            e.code = row.taxCode;
            e.stateId = row.stateId;
            e.stateTax = row.stateTax;
            std::copy(std::begin(row.local), std::end(row.local), e.local);
            e.total = row.total;
            out.codes.push_back(e);
        }
        out.rows.push_back(row);
    }
    return out;
}

namespace {

using namespace crvdata;

// The id of a new local item: the code, "-" and n where that fits the id's eight characters and
// is free; otherwise the code cut short with a tag that makes it free.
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
            candidate = code.substr(0, 8 - suffix.size() - tag.size()) + tag + suffix;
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

// One tax code with its state and local items; "" or what failed.
std::string writeCode(const TaxCodeEntry& entry)
{
    const std::string code(entry.code.clip());
    PRSTATE.clear();
    PRS.StateID = entry.stateId;
    int e = PRSTATE.fetch(PRSTATE.KeyStateID);
    if (e != 0 && e != crv::data::RecordNotFoundErr)
        return failed("Reading PRState");
    const bool stateMissing = e != 0;

    ARTCODE.clear();
    ART.StateID = entry.stateId;
    ART.TaxCode = entry.code;
    e = ARTCODE.fetch(ARTCODE.KeyStateCode);
    if (e != 0 && e != crv::data::RecordNotFoundErr)
        return failed("Reading ARTCode");
    const bool codeExists = e == 0;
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
    for (const TaxCodeEntry& entry : read.codes) {
        if (std::string why = writeCode(entry); !why.empty())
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
        }
        if (!step())
            return abandon("The import was cancelled.");
    }
    if (crv::data::commit() != 0)
        return crv::data::error() + " Saving the import|Nothing was imported.";
    return {};
}

} // namespace crvm2::setup
