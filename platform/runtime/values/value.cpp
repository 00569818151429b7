#include "platform/runtime/values/value.h"

#include <cmath>
#include <cstring>

namespace crv {

const char* kindName(Kind k)
{
    switch (k) {
    case Kind::Str: return "STRING";
    case Kind::CStr: return "CSTRING";
    case Kind::Decimal: return "DECIMAL";
    case Kind::Byte: return "BYTE";
    case Kind::Short: return "SHORT";
    case Kind::UShort: return "USHORT";
    case Kind::Long: return "LONG";
    case Kind::ULong: return "ULONG";
    case Kind::Real: return "REAL";
    case Kind::SReal: return "SREAL";
    case Kind::Date: return "DATE";
    case Kind::Time: return "TIME";
    case Kind::String: return "ANY";
    }
    return "?";
}

bool isNumericKind(Kind k) { return !(k == Kind::Str || k == Kind::CStr || k == Kind::String); }

bool isNumericText(std::string_view s)
{
    size_t i = 0, e = s.size();
    while (i < e && s[i] == ' ')
        ++i;
    while (e > i && s[e - 1] == ' ')
        --e;
    if (i < e && (s[i] == '-' || s[i] == '+'))
        ++i;
    bool digit = false, point = false;
    for (; i < e; ++i) {
        if (s[i] >= '0' && s[i] <= '9')
            digit = true;
        else if (s[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

std::string Value::text() const
{
    if (auto s = textPtr())
        return *s;
    return std::get<Number>(v_).toString();
}

Number Value::number() const
{
    if (auto n = numberPtr())
        return *n;
    const std::string& s = std::get<std::string>(v_);
    if (auto n = Number::parse(s))
        return *n;
    // The runtime takes the leading numeric part of text and ignores the rest.
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    size_t j = i;
    if (j < s.size() && (s[j] == '-' || s[j] == '+'))
        ++j;
    bool point = false;
    while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') || (s[j] == '.' && !point))) {
        point = point || s[j] == '.';
        ++j;
    }
    if (auto n = Number::parse(std::string_view(s).substr(i, j - i)))
        return *n;
    return Number();
}

bool Value::truthy() const
{
    if (auto s = textPtr())
        return !clipView(*s).empty();
    return !std::get<Number>(v_).isZero();
}

namespace {

template <class T>
T readAs(const void* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class T>
void writeAs(void* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

// Integers take the whole part of a number, as the runtime assigns a decimal to a LONG.
long long wholePart(const Value& v)
{
    const Number n = v.number();
    return n.toInt();
}

} // namespace

Value VarRef::get() const
{
    switch (kind) {
    case Kind::Str: return Value(std::string(static_cast<const char*>(ptr), size));
    case Kind::CStr: return Value(std::string(static_cast<const char*>(ptr), strnlen(static_cast<const char*>(ptr), size)));
    case Kind::String: return Value(*static_cast<const std::string*>(ptr));
    case Kind::Decimal: return Value(Number::fromScaled(readAs<int128>(ptr), places));
    case Kind::Byte: return Value(int(readAs<uint8_t>(ptr)));
    case Kind::Short: return Value(int(readAs<int16_t>(ptr)));
    case Kind::UShort: return Value(int(readAs<uint16_t>(ptr)));
    case Kind::Long: return Value(int(readAs<int32_t>(ptr)));
    case Kind::ULong: return Value((long long)readAs<uint32_t>(ptr));
    case Kind::Real: return Value(readAs<double>(ptr));
    case Kind::SReal: return Value(double(readAs<float>(ptr)));
    case Kind::Date: return Value(int(readAs<int32_t>(ptr)));
    case Kind::Time: return Value(int(readAs<int32_t>(ptr)));
    }
    return Value();
}

void VarRef::set(const Value& v) const
{
    switch (kind) {
    case Kind::Str: {
        const std::string t = v.text();
        const size_t n = utf8Fit(t, size);
        std::memcpy(ptr, t.data(), n);
        std::memset(static_cast<char*>(ptr) + n, ' ', size - n);
        return;
    }
    case Kind::CStr: {
        const std::string t = v.text();
        const size_t n = utf8Fit(t, size - 1);
        std::memcpy(ptr, t.data(), n);
        static_cast<char*>(ptr)[n] = '\0';
        return;
    }
    case Kind::String: *static_cast<std::string*>(ptr) = v.text(); return;
    case Kind::Decimal: {
        const int128 m = v.number().scaledTo(places);
        if (m >= pow10i(digits) || m <= -pow10i(digits))
            throw DecimalOverflow("value does not fit DECIMAL");
        writeAs<int128>(ptr, m);
        return;
    }
    // Integer kinds keep the low bits of the whole part, as the runtime's assignment does.
    case Kind::Byte: writeAs<uint8_t>(ptr, uint8_t(wholePart(v))); return;
    case Kind::Short: writeAs<int16_t>(ptr, int16_t(wholePart(v))); return;
    case Kind::UShort: writeAs<uint16_t>(ptr, uint16_t(wholePart(v))); return;
    case Kind::Long: writeAs<int32_t>(ptr, int32_t(wholePart(v))); return;
    case Kind::ULong: writeAs<uint32_t>(ptr, uint32_t(wholePart(v))); return;
    case Kind::Real: writeAs<double>(ptr, v.real()); return;
    case Kind::SReal: writeAs<float>(ptr, float(v.real())); return;
    case Kind::Date: writeAs<int32_t>(ptr, int32_t(wholePart(v))); return;
    case Kind::Time: writeAs<int32_t>(ptr, int32_t(wholePart(v))); return;
    }
}

void VarRef::clear() const
{
    switch (kind) {
    case Kind::Str: std::memset(ptr, ' ', size); return;
    case Kind::CStr: static_cast<char*>(ptr)[0] = '\0'; return;
    case Kind::String: static_cast<std::string*>(ptr)->clear(); return;
    default: std::memset(ptr, 0, size); return;
    }
}

} // namespace crv
