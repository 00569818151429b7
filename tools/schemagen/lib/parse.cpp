#include "tools/schemagen/lib/parse.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>

namespace schemagen {
namespace {

std::string upper(std::string s)
{
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool isIdentifier(const std::string& s)
{
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_'))
        return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

bool toInt(const std::string& s, int& out)
{
    if (s.empty() || s.size() > 6 || !std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return false;
    out = std::stoi(s);
    return true;
}

std::vector<std::string> tokens(std::string line)
{
    if (auto hash = line.find('#'); hash != std::string::npos)
        line.erase(hash);
    std::string spaced;
    for (char c : line) {
        if (c == ':' || c == '=' || c == ',') {
            spaced += ' ';
            spaced += c;
            spaced += ' ';
        } else {
            spaced += c;
        }
    }
    std::istringstream in(spaced);
    std::vector<std::string> out;
    for (std::string t; in >> t;)
        out.push_back(t);
    return out;
}

const std::map<std::string, Type> typeNames = {
    {"str", Type::Str},       {"cstr", Type::CStr},     {"decimal", Type::Decimal}, {"byte", Type::Byte},
    {"short", Type::Short},   {"ushort", Type::UShort}, {"long", Type::Long},       {"ulong", Type::ULong},
    {"real", Type::Real},     {"sreal", Type::SReal},   {"date", Type::Date},       {"time", Type::Time},
    {"blob", Type::Blob},     {"memo", Type::Memo},
};

bool parseRule(const std::string& s, Rule& out)
{
    static const std::map<std::string, Rule> rules = {
        {"none", Rule::None}, {"cascade", Rule::Cascade}, {"restrict", Rule::Restrict}, {"clear", Rule::Clear}};
    auto it = rules.find(s);
    if (it == rules.end())
        return false;
    out = it->second;
    return true;
}

class Parser {
public:
    Parser(Schema& s, Errors& e) : s_(s), errors_(e) {}

    void line(const std::vector<std::string>& t, int no)
    {
        no_ = no;
        const std::string& word = t[0];
        if (word == "file" || word == "alias")
            header(t);
        else if (s_.name.empty()) {
            // One message for a missing or broken header; the lines after it would only repeat it.
            if (!headerFailed_)
                fail("the schema must start with 'file NAME PREFIX' or 'alias NAME PREFIX of BASE'");
            headerFailed_ = true;
        }
        else if (word == "group")
            group(t);
        else if (word == "end")
            endGroup(t);
        else if (word == "key")
            key(t);
        else if (word == "relation")
            relation(t);
        else if (s_.isAlias())
            fail("an alias declares no fields of its own; its base's fields are shared");
        else
            field(t);
    }

    void finish()
    {
        if (s_.name.empty()) {
            if (!headerFailed_)
                fail("empty schema: expected 'file NAME PREFIX'");
        }
        else if (!group_.empty())
            errors_.push_back(s_.path + ":" + std::to_string(groupLine_) + ": group " + group_ + " has no 'end'");
        else if (!s_.isAlias() && s_.fields.empty())
            fail("file " + s_.name + " declares no fields");
    }

private:
    void fail(const std::string& msg) { errors_.push_back(s_.path + ":" + std::to_string(no_) + ": " + msg); }

    void header(const std::vector<std::string>& t)
    {
        if (s_.name.empty() && !headerFailed_)
            headerFailed_ = true; // cleared below once the header is good
        else if (headerFailed_)
            return;
        if (!s_.name.empty())
            return fail("a second '" + t[0] + "' line: one data file per schema");
        bool alias = t[0] == "alias";
        size_t at = alias ? 5 : 3;
        if (t.size() < at || (alias && t[3] != "of"))
            return fail(alias ? "expected 'alias NAME PREFIX of BASE [buffer CNAME]'" : "expected 'file NAME PREFIX [buffer CNAME]'");
        if (t.size() != at && !(t.size() == at + 2 && t[at] == "buffer"))
            return fail("unexpected '" + t[at] + "' after the " + t[0] + " declaration");
        for (size_t i = 1; i < t.size(); ++i)
            if (i != 3 && i != at && !isIdentifier(t[i]))
                return fail("'" + t[i] + "' is not a name");
        headerFailed_ = false;
        s_.name = t[1];
        s_.prefix = t[2];
        s_.buffer = t.size() == at + 2 ? t[at + 1] : t[2];
        if (alias)
            s_.base = t[4];
    }

    void group(const std::vector<std::string>& t)
    {
        if (t.size() != 2 || !isIdentifier(t[1]))
            return fail("expected 'group NAME'");
        if (!group_.empty())
            return fail("group " + t[1] + " inside group " + group_ + ": groups do not nest");
        group_ = t[1];
        groupLine_ = no_;
    }

    void endGroup(const std::vector<std::string>& t)
    {
        if (t.size() != 1)
            return fail("expected 'end' alone");
        if (group_.empty())
            return fail("'end' without a group");
        group_.clear();
    }

    void field(const std::vector<std::string>& t)
    {
        if (!isIdentifier(t[0]))
            return fail("'" + t[0] + "' is neither a keyword nor a field name");
        if (t.size() < 2)
            return fail("field " + t[0] + " has no type");
        auto type = typeNames.find(t[1]);
        if (type == typeNames.end())
            return fail("unknown type '" + t[1] + "' for field " + t[0]);
        Field f;
        f.name = t[0];
        f.type = type->second;
        f.group = group_;
        f.line = no_;
        size_t i = 2;
        auto number = [&](int& out, const char* what, int lo, int hi) {
            if (i >= t.size() || !toInt(t[i], out) || out < lo || out > hi) {
                fail("field " + f.name + ": " + what + " must be a number from " + std::to_string(lo) + " to " + std::to_string(hi));
                return false;
            }
            ++i;
            return true;
        };
        switch (f.type) {
        case Type::Str:
        case Type::CStr:
        case Type::Memo:
            if (!number(f.size, "the width", f.type == Type::CStr ? 2 : 1, 1000000))
                return;
            break;
        case Type::Decimal:
            if (!number(f.size, "the digits", 1, 31))
                return;
            if (i < t.size() && t[i] == ",")
                ++i;
            if (!number(f.places, "the places", 0, f.size))
                return;
            break;
        default:
            break;
        }
        if (i < t.size() && t[i] == "dim") {
            ++i;
            if (!number(f.dim, "the dimension", 1, 65535))
                return;
            if (i < t.size() && t[i] == ",")
                ++i;
            if (i < t.size() && !number(f.dim2, "the second dimension", 1, 65535))
                return;
        }
        if (i < t.size())
            return fail("field " + f.name + ": unexpected '" + t[i] + "'");
        if ((f.type == Type::Blob || f.type == Type::Memo) && (f.dim > 1 || f.dim2 > 1))
            return fail("field " + f.name + ": a blob or memo cannot be an array");
        for (const Field& other : s_.fields)
            if (upper(other.name) == upper(f.name))
                return fail("field " + f.name + " is declared twice (line " + std::to_string(other.line) + ")");
        s_.fields.push_back(f);
    }

    int findField(const std::string& name) const
    {
        for (size_t i = 0; i < s_.fields.size(); ++i)
            if (upper(s_.fields[i].name) == upper(name))
                return int(i);
        return -1;
    }

    void key(const std::vector<std::string>& t)
    {
        auto colon = std::find(t.begin(), t.end(), ":");
        if (t.size() < 4 || !isIdentifier(t[1]) || colon == t.end() || colon + 1 == t.end())
            return fail("expected 'key NAME [unique|dup] [nocase] [primary] [auto] : FIELD [-FIELD] [FIELD[n]] ...'");
        Key k;
        k.name = t[1];
        k.line = no_;
        bool dup = false;
        for (auto it = t.begin() + 2; it != colon; ++it) {
            if (*it == "unique") k.unique = true;
            else if (*it == "dup") dup = true;
            else if (*it == "nocase") k.nocase = true;
            else if (*it == "primary") k.primary = true;
            else if (*it == "auto") k.autoNumber = true;
            else return fail("key " + k.name + ": unknown option '" + *it + "'");
        }
        if (k.unique && dup)
            return fail("key " + k.name + " cannot be both unique and dup");
        if (k.primary && dup)
            return fail("key " + k.name + ": a primary key is unique");
        if (k.primary)
            k.unique = true;
        if (s_.isAlias())
            return fail("an alias shares its base's keys and declares none");
        for (auto it = colon + 1; it != t.end(); ++it) {
            std::string part = *it;
            KeyPart kp;
            if (part[0] == '-' || part[0] == '+') {
                kp.descending = part[0] == '-';
                part.erase(0, 1);
            }
            int element = 0;
            if (auto br = part.find('['); br != std::string::npos) {
                if (part.back() != ']' || !toInt(part.substr(br + 1, part.size() - br - 2), element) || element < 1)
                    return fail("key " + k.name + ": bad element in '" + *it + "' (write FIELD[n], n from 1)");
                part.erase(br);
            }
            int f = findField(part);
            if (f < 0)
                return fail("key " + k.name + ": no field " + part + " in " + s_.name);
            const Field& fd = s_.fields[size_t(f)];
            if (fd.type == Type::Blob || fd.type == Type::Memo)
                return fail("key " + k.name + ": " + fd.name + " is a blob and cannot be keyed");
            if (element > fd.dim * fd.dim2)
                return fail("key " + k.name + ": " + fd.name + " has only " + std::to_string(fd.dim * fd.dim2) + " elements");
            if (element == 0 && fd.dim * fd.dim2 > 1)
                return fail("key " + k.name + ": " + fd.name + " is an array; name one element as " + fd.name + "[n]");
            kp.field = f;
            kp.element = element > 0 ? element - 1 : 0;
            k.parts.push_back(kp);
        }
        if (k.autoNumber) {
            Type last = s_.fields[size_t(k.parts.back().field)].type;
            if (last != Type::Long && last != Type::ULong && last != Type::Short && last != Type::UShort && last != Type::Byte)
                return fail("key " + k.name + ": auto-number needs an integer last component");
        }
        for (const Key& other : s_.keys) {
            if (upper(other.name) == upper(k.name))
                return fail("key " + k.name + " is declared twice (line " + std::to_string(other.line) + ")");
            if (k.primary && other.primary)
                return fail("key " + k.name + ": " + other.name + " is already the primary key");
        }
        s_.keys.push_back(k);
    }

    void relation(const std::vector<std::string>& t)
    {
        // relation CHILD.CHILDKEY = PARENTKEY [update RULE] [delete RULE]
        if (t.size() < 4 || t[2] != "=" || t[1].find('.') == std::string::npos)
            return fail("expected 'relation CHILD.CHILDKEY = PARENTKEY [update RULE] [delete RULE]'");
        Relation r;
        r.line = no_;
        r.child = t[1].substr(0, t[1].find('.'));
        r.childKey = t[1].substr(t[1].find('.') + 1);
        r.parentKey = t[3];
        if (!isIdentifier(r.child) || !isIdentifier(r.childKey) || !isIdentifier(r.parentKey))
            return fail("relation: '" + t[1] + " = " + t[3] + "' does not name a file, its key and a key here");
        for (size_t i = 4; i < t.size(); i += 2) {
            Rule* rule = t[i] == "update" ? &r.onUpdate : t[i] == "delete" ? &r.onDelete : nullptr;
            if (!rule || i + 1 >= t.size() || !parseRule(t[i + 1], *rule))
                return fail("relation: expected 'update' or 'delete' with none, cascade, restrict or clear");
        }
        if (s_.isAlias())
            return fail("an alias declares no relations");
        s_.relations.push_back(r);
    }

    Schema& s_;
    Errors& errors_;
    int no_ = 0;
    std::string group_;
    int groupLine_ = 0;
    bool headerFailed_ = false;
};

} // namespace

bool isCppReserved(const std::string& w)
{
    // Keywords, and macros of the standard headers that a generated name could hit.
    static const std::set<std::string> words = {
        "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
        "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval", "constexpr",
        "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype", "default", "delete",
        "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for",
        "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
        "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register", "reinterpret_cast",
        "requires", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct",
        "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid", "typename",
        "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq",
        "NULL", "EOF", "BUFSIZ", "FILENAME_MAX", "errno", "stdin", "stdout", "stderr", "assert", "TRUE", "FALSE",
        "EDOM", "ERANGE", "SEEK_SET", "SEEK_CUR", "SEEK_END", "CHAR_BIT", "INT_MAX", "INT_MIN",
    };
    return words.count(w) > 0 || (w.size() > 1 && w[0] == '_' && (std::isupper(static_cast<unsigned char>(w[1])) || w[1] == '_'));
}

Schema parseSchema(const std::string& text, const std::string& path, Errors& errors)
{
    Schema s;
    s.path = path;
    Parser p(s, errors);
    std::istringstream in(text);
    int no = 0;
    for (std::string line; std::getline(in, line);) {
        ++no;
        auto t = tokens(line);
        if (!t.empty())
            p.line(t, no);
    }
    p.finish();
    return s;
}

void resolveSchemas(std::vector<Schema>& schemas, Errors& errors)
{
    std::map<std::string, Schema*> byName;
    std::map<std::string, Schema*> byPrefix;
    auto fail = [&](const Schema& s, int line, const std::string& msg) {
        errors.push_back(s.path + ":" + std::to_string(line) + ": " + msg);
    };
    for (Schema& s : schemas) {
        if (s.name.empty())
            continue;
        if (auto [it, fresh] = byName.emplace(upper(s.name), &s); !fresh)
            fail(s, 1, "data file " + s.name + " is also declared in " + it->second->path);
        if (auto [it, fresh] = byPrefix.emplace(upper(s.prefix), &s); !fresh)
            fail(s, 1, "prefix " + s.prefix + " is also the prefix of " + it->second->name);
    }
    std::map<std::string, std::string> identifiers; // every namespace-level C++ name -> its owner
    for (const Schema& s : schemas)
        if (!s.name.empty())
            identifiers.emplace(s.name, s.name);
    for (const Schema& s : schemas) {
        if (s.name.empty())
            continue;
        if (isCppReserved(s.name))
            fail(s, 1, "file name " + s.name + " is a reserved C++ word");
        if (isCppReserved(s.buffer))
            fail(s, 1, "the record buffer " + s.buffer + " would be a reserved C++ word; name it with 'buffer CNAME'");
        else if (auto [it, fresh] = identifiers.emplace(s.buffer, s.name); !fresh)
            fail(s, 1, "the record buffer " + s.buffer + " collides with " + (it->second == s.buffer ? "the data file " : "the buffer of ") +
                           it->second + "; name it with 'buffer CNAME'");
        for (const Field& f : s.fields)
            if (isCppReserved(f.name))
                fail(s, f.line, "field name " + f.name + " is a reserved C++ word");
    }
    // Aliases take the base's layout before relations are checked against child keys.
    for (Schema& s : schemas) {
        if (!s.isAlias())
            continue;
        auto it = byName.find(upper(s.base));
        if (it == byName.end())
            fail(s, 1, "alias " + s.name + ": no data file " + s.base);
        else if (it->second->isAlias())
            fail(s, 1, "alias " + s.name + ": " + s.base + " is itself an alias");
        else {
            s.base = it->second->name;
            s.fields = it->second->fields;
            s.keys = it->second->keys;
        }
    }
    auto findKey = [](const Schema& s, const std::string& name) -> const Key* {
        for (const Key& k : s.keys)
            if (upper(k.name) == upper(name))
                return &k;
        return nullptr;
    };
    for (Schema& s : schemas) {
        for (Relation& r : s.relations) {
            auto it = byName.find(upper(r.child));
            if (it == byName.end()) {
                fail(s, r.line, "relation: no data file " + r.child);
                continue;
            }
            r.child = it->second->name;
            const Key* ck = findKey(*it->second, r.childKey);
            const Key* pk = findKey(s, r.parentKey);
            if (!ck)
                fail(s, r.line, "relation: " + r.child + " has no key " + r.childKey);
            if (!pk)
                fail(s, r.line, "relation: " + s.name + " has no key " + r.parentKey);
            if (ck && pk && ck->parts.size() < pk->parts.size())
                fail(s, r.line, "relation: " + r.child + "." + r.childKey + " has fewer components than " + r.parentKey);
            if (ck && pk) {
                for (size_t i = 0; i < pk->parts.size() && i < ck->parts.size(); ++i) {
                    const Field& a = s.fields[size_t(pk->parts[i].field)];
                    const Field& b = it->second->fields[size_t(ck->parts[i].field)];
                    if (a.type != b.type || a.size != b.size || a.places != b.places)
                        fail(s, r.line, "relation: " + s.name + "." + a.name + " and " + r.child + "." + b.name + " differ in type or size");
                }
                r.childKey = ck->name;
                r.parentKey = pk->name;
            }
        }
    }
}

} // namespace schemagen
