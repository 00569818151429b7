#pragma once
// Runtime values seen generically: what expressions evaluate to, what window controls and
// queues hold, and a typed reference to any variable or record field.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "platform/runtime/values/date.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/number.h"
#include "platform/runtime/values/str.h"

namespace crv {

// The storage kinds of variables and record fields.
enum class Kind : uint8_t {
    Str,     // fixed width, blank padded: size bytes
    CStr,    // NUL terminated in size bytes
    Decimal, // Decimal<digits, places>
    Byte,    // uint8_t
    Short,   // int16_t
    UShort,  // uint16_t
    Long,    // int32_t
    ULong,   // uint32_t
    Real,    // double
    SReal,   // float
    Date,    // crv::Date
    Time,    // crv::Time
    String,  // std::string (blobs, memos of any length, free text variables)
};

const char* kindName(Kind k);
bool isNumericKind(Kind k);

// A value: text or an exact number. Comparisons and conversions follow the runtime:
// text that looks like a number compares as a number with a number.
class Value {
public:
    Value() : v_(std::string()) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(Number n) : v_(n) {}
    Value(int n) : v_(Number(n)) {}
    Value(unsigned n) : v_(Number(n)) {}
    Value(long n) : v_(Number(n)) {}
    Value(unsigned long n) : v_(Number(n)) {}
    Value(long long n) : v_(Number(n)) {}
    Value(unsigned long long n) : v_(Number(n)) {}
    Value(double d) : v_(Number::fromDouble(d)) {}
    // Fields and variables pass straight to format() and friends: text as held (padding
    // included), decimals exactly, dates and times as their day and tick numbers.
    template <int D, int P> Value(const Decimal<D, P>& d) : v_(d.number()) {}
    template <size_t N> Value(const Str<N>& s) : v_(std::string(s.view())) {}
    template <size_t N> Value(const CStr<N>& s) : v_(std::string(s.view())) {}
    Value(Date d) : v_(Number(d.days)) {}
    Value(Time t) : v_(Number(t.ticks)) {}

    bool isText() const { return std::holds_alternative<std::string>(v_); }
    bool isNumber() const { return std::holds_alternative<Number>(v_); }

    // Text as the runtime converts a number to text (no separators, no trailing zeros).
    std::string text() const;
    // The number of the value; text that is not numeric gives 0 (the runtime's conversion).
    Number number() const;
    double real() const { return number().toDouble(); }
    bool truthy() const; // non-zero number, or non-blank text

    const std::string* textPtr() const { return std::get_if<std::string>(&v_); }
    const Number* numberPtr() const { return std::get_if<Number>(&v_); }

private:
    std::variant<std::string, Number> v_;
};

// Text that is a plain number (as the runtime's NUMERIC() sees it): optional blanks and sign,
// digits with at most one point.
bool isNumericText(std::string_view s);

// A typed reference to a variable or a record field: what bind(), a control's use variable,
// a queue column and the field metadata of a record all hold.
struct VarRef {
    Kind kind = Kind::String;
    void* ptr = nullptr;
    uint32_t size = 0;   // bytes for Str/CStr
    uint8_t digits = 0;  // for Decimal
    uint8_t places = 0;  // for Decimal

    bool valid() const { return ptr != nullptr; }
    Value get() const;
    // Assigns as the runtime assigns: text truncated and padded, numbers rounded into decimals,
    // text converted to a number for numeric kinds. Throws DecimalOverflow when a number does not fit.
    void set(const Value& v) const;
    std::string text() const { return get().text(); }
    Number number() const { return get().number(); }
    void clear() const; // blanks or zero
};

inline VarRef ref(std::string& s) { return {Kind::String, &s, 0, 0, 0}; }
template <size_t N> VarRef ref(Str<N>& s) { return {Kind::Str, s.data(), uint32_t(N), 0, 0}; }
template <size_t N> VarRef ref(CStr<N>& s) { return {Kind::CStr, s.data(), uint32_t(N), 0, 0}; }
template <int D, int P> VarRef ref(Decimal<D, P>& d) { return {Kind::Decimal, &d, uint32_t(sizeof d), uint8_t(D), uint8_t(P)}; }
inline VarRef ref(uint8_t& v) { return {Kind::Byte, &v, 1, 0, 0}; }
inline VarRef ref(int16_t& v) { return {Kind::Short, &v, 2, 0, 0}; }
inline VarRef ref(uint16_t& v) { return {Kind::UShort, &v, 2, 0, 0}; }
inline VarRef ref(int32_t& v) { return {Kind::Long, &v, 4, 0, 0}; }
inline VarRef ref(uint32_t& v) { return {Kind::ULong, &v, 4, 0, 0}; }
inline VarRef ref(double& v) { return {Kind::Real, &v, 8, 0, 0}; }
inline VarRef ref(float& v) { return {Kind::SReal, &v, 4, 0, 0}; }
inline VarRef ref(Date& v) { return {Kind::Date, &v, 4, 0, 0}; }
inline VarRef ref(Time& v) { return {Kind::Time, &v, 4, 0, 0}; }

} // namespace crv
