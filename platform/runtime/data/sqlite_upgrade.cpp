#include "platform/runtime/data/sqlite_upgrade.h"

#include <cctype>
#include <map>
#include <mutex>
#include <sstream>
#include <vector>

#include "platform/runtime/data/sqlite_fields.h"
#include "platform/runtime/data/upgrade.h"
#include "platform/runtime/values/str.h"

namespace crv::data {

namespace {
std::mutex& earlierMutex()
{
    static std::mutex m;
    return m;
}
std::map<std::string, std::string>& earlierForms()
{
    static std::map<std::string, std::string> forms;
    return forms;
}
std::string earlierKey(const std::string& table, const std::string& column)
{
    std::string k = table + "." + column;
    for (char& c : k)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return k;
}
} // namespace

void registerEarlierForm(const char* table, const char* column, const char* form)
{
    std::lock_guard lock(earlierMutex());
    earlierForms()[earlierKey(table, column)] = form;
}

std::string earlierForm(const std::string& table, const std::string& column)
{
    std::lock_guard lock(earlierMutex());
    auto it = earlierForms().find(earlierKey(table, column));
    return it == earlierForms().end() ? std::string() : it->second;
}

} // namespace crv::data

namespace crv::data::sqlite {

namespace {

const char* kindWord(Kind k)
{
    switch (k) {
    case Kind::Str: return "str";
    case Kind::CStr: return "cstr";
    case Kind::Decimal: return "decimal";
    case Kind::Byte: return "byte";
    case Kind::Short: return "short";
    case Kind::UShort: return "ushort";
    case Kind::Long: return "long";
    case Kind::ULong: return "ulong";
    case Kind::Real: return "real";
    case Kind::SReal: return "sreal";
    case Kind::Date: return "date";
    case Kind::Time: return "time";
    case Kind::String: return "string";
    }
    return "string";
}

struct Form {
    std::string kind = "string";
    long size = 0; // text width, or a decimal's digits
    int places = 0;
    bool nocase = false;

    bool text() const { return kind == "str" || kind == "cstr" || kind == "string"; }
    bool decimal() const { return kind == "decimal"; }
    bool real() const { return kind == "real" || kind == "sreal"; }
    bool decimalAsInteger() const { return decimal() && size <= 18; }
};

Form parseForm(const std::string& text)
{
    Form f;
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    if (!words.empty() && words.back() == "nocase") {
        f.nocase = true;
        words.pop_back();
    }
    if (!words.empty())
        f.kind = words[0];
    if (words.size() > 1)
        f.size = std::strtol(words[1].c_str(), nullptr, 10);
    if (words.size() > 2)
        f.places = int(std::strtol(words[2].c_str(), nullptr, 10));
    return f;
}

struct RetypeError {
    std::string text;
};

std::string valueText(sqlite3_value* v)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return t ? std::string(t, size_t(sqlite3_value_bytes(v))) : std::string();
}

std::string trimmed(std::string s)
{
    const size_t b = s.find_first_not_of(' ');
    const size_t e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// The value as a number, read as its earlier form stored it.
Number numberOf(sqlite3_value* v, const Form& from)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return Number();
    case SQLITE_INTEGER: {
        const int64_t i = sqlite3_value_int64(v);
        return from.decimal() ? Number::fromScaled(i, from.places) : Number(static_cast<long long>(i));
    }
    case SQLITE_FLOAT: return Number::fromDouble(sqlite3_value_double(v));
    default: break;
    }
    const std::string t = trimmed(valueText(v));
    if (t.empty())
        return Number();
    const auto n = Number::parse(t);
    if (!n)
        throw RetypeError{"\"" + t + "\" is not a number"};
    // A wide decimal keeps the text of its scaled value.
    return from.decimal() ? Number::fromScaled(n->scaledTo(0), from.places) : *n;
}

void retype(sqlite3_context* cx, int, sqlite3_value** a)
{
    const Form from = parseForm(valueText(a[1]));
    const Form to = parseForm(valueText(a[2]));
    sqlite3_value* v = a[0];
    try {
        if (to.text()) {
            // A number's empty value, zero, becomes the text's empty value, blank.
            const Number n = from.text() ? Number() : numberOf(v, from);
            std::string s = from.text() ? valueText(v) : n.isZero() ? std::string() : n.toString();
            s.erase(s.find_last_not_of(' ') + 1);
            if (to.kind != "string") {
                const size_t width = size_t(to.kind == "cstr" ? std::max(0L, to.size - 1) : to.size);
                if (utf8Fit(s, width) < s.size())
                    throw RetypeError{"\"" + s + "\" is longer than " + std::to_string(width) + " characters"};
            }
            sqlite3_result_text(cx, s.c_str(), int(s.size()), SQLITE_TRANSIENT);
            return;
        }
        const Number n = numberOf(v, from);
        if (to.real()) {
            sqlite3_result_double(cx, n.toDouble());
            return;
        }
        if (to.decimal()) {
            const int128 m = n.scaledTo(to.places);
            if ((m < 0 ? -m : m) >= pow10i(int(to.size)))
                throw RetypeError{n.toString() + " has more than " + std::to_string(to.size - to.places) +
                                  " digits before the point"};
            if (to.decimalAsInteger())
                sqlite3_result_int64(cx, int64_t(m));
            else {
                const std::string s = (m < 0 ? "-" : "") + int128ToString(m);
                sqlite3_result_text(cx, s.c_str(), int(s.size()), SQLITE_TRANSIENT);
            }
            return;
        }
        if (!(n.truncated(0) == n))
            throw RetypeError{n.toString() + " is not a whole number"};
        const long long i = n.toInt();
        static const std::map<std::string, std::pair<long long, long long>> range = {
            {"byte", {0, 255}},           {"short", {-32768, 32767}},         {"ushort", {0, 65535}},
            {"long", {INT32_MIN, INT32_MAX}}, {"date", {INT32_MIN, INT32_MAX}}, {"time", {INT32_MIN, INT32_MAX}},
            {"ulong", {0, UINT32_MAX}}};
        if (auto r = range.find(to.kind); r != range.end() && (i < r->second.first || i > r->second.second))
            throw RetypeError{n.toString() + " does not fit a " + to.kind};
        sqlite3_result_int64(cx, i);
    } catch (const RetypeError& e) {
        sqlite3_result_error(cx, e.text.c_str(), -1);
    } catch (const std::exception&) {
        sqlite3_result_error(cx, (valueText(v) + " does not fit the field's new type").c_str(), -1);
    }
}

} // namespace

std::string storedForm(const FieldDesc& f, bool nocase)
{
    std::string s = kindWord(f.kind);
    if (f.kind == Kind::Str || f.kind == Kind::CStr)
        s += " " + std::to_string(f.size);
    else if (f.kind == Kind::Decimal)
        s += " " + std::to_string(f.digits) + " " + std::to_string(f.places);
    return nocase ? s + " nocase" : s;
}

std::string layoutText(const FileDesc& d, const Layout& l)
{
    std::string s;
    for (const Column& c : l.columns)
        s += c.name + " " + storedForm(d.fields[c.field], l.nocaseColumn[c.field]) + "\n";
    return s;
}

std::string formIn(const std::string& layout, const std::string& column)
{
    std::istringstream in(layout);
    for (std::string line; std::getline(in, line);)
        if (line.size() > column.size() && line[column.size()] == ' ' && equalNoCase(line.substr(0, column.size()), column)) {
            std::string form = line.substr(column.size() + 1);
            // A form is words and numbers only: anything else was not written by this layer.
            for (char c : form)
                if (!(std::isalnum(static_cast<unsigned char>(c)) || c == ' '))
                    return "string";
            return form;
        }
    return {};
}

std::string declaredType(const std::string& form)
{
    const Form f = parseForm(form);
    if (f.text() || (f.decimal() && !f.decimalAsInteger()))
        return "TEXT";
    return f.real() ? "REAL" : "INTEGER";
}

bool needsConversion(const std::string& from, const std::string& to)
{
    const Form a = parseForm(from), b = parseForm(to);
    if (a.nocase != b.nocase)
        return true; // the column's collation is part of its definition
    if (a.text() && b.text())
        return false; // read to the field's width either way
    if (a.decimal() != b.decimal() || a.text() != b.text() || a.real() != b.real())
        return true;
    if (a.decimal())
        return a.places != b.places || a.decimalAsInteger() != b.decimalAsInteger();
    return false; // integers of another width read alike
}

int addRetypeFunction(sqlite3* db)
{
    return sqlite3_create_function_v2(db, "crv_retype", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, retype,
                                      nullptr, nullptr, nullptr);
}

} // namespace crv::data::sqlite
