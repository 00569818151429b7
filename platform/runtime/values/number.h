#pragma once
// Exact decimal arithmetic: the runtime's BCD numbers, as a 128-bit mantissa with a scale.
// Money never passes through binary floating point on its way between fields.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace crv {

using int128 = __int128;

// A value too large for its destination: detected, never wrapped.
struct DecimalOverflow : std::overflow_error {
    using std::overflow_error::overflow_error;
};

// Largest scale a Number carries; wide enough for DECIMAL(31,16) times DECIMAL(31,16)
// to keep its leading digits.
inline constexpr int kMaxScale = 31;

class Number {
public:
    constexpr Number() = default;
    constexpr Number(int v) : m_(v) {}
    constexpr Number(long v) : m_(v) {}
    constexpr Number(long long v) : m_(v) {}
    constexpr Number(unsigned v) : m_(v) {}
    constexpr Number(unsigned long v) : m_(v) {}
    constexpr Number(unsigned long long v) : m_(v) {}

    // mantissa * 10^-scale
    static Number fromScaled(int128 mantissa, int scale);
    // A double as the runtime converts a REAL: 15 significant digits. Not-a-number and
    // infinities give 0; a finite value beyond the decimal range throws DecimalOverflow.
    static Number fromDouble(double d);
    // Plain numeric text: optional blanks, sign, digits, point, digits, optional exponent.
    // Nothing else; no separators (pictures read those).
    static std::optional<Number> parse(std::string_view text);

    int128 mantissa() const { return m_; }
    int scale() const { return s_; }

    // The runtime's text form: no thousands separators, no trailing zeros ("1234.5", "-12.75", "100").
    std::string toString() const;
    double toDouble() const;
    // Truncates toward zero; throws DecimalOverflow when out of range of long long.
    long long toInt() const;

    // Rounded half away from zero to the given places (places >= 0).
    Number rounded(int places) const;
    // Truncated toward zero to the given places.
    Number truncated(int places) const;
    // Mantissa at exactly the given scale, rounded half away from zero; throws on overflow.
    int128 scaledTo(int places) const;
    // Number of digits left of the point (0 for |x| < 1).
    int integerDigits() const;

    bool isZero() const { return m_ == 0; }
    int sign() const { return m_ < 0 ? -1 : (m_ > 0 ? 1 : 0); }
    Number abs() const;
    Number operator-() const;

    friend Number operator+(const Number& a, const Number& b);
    friend Number operator-(const Number& a, const Number& b);
    friend Number operator*(const Number& a, const Number& b);
    // Throws std::domain_error on division by zero.
    friend Number operator/(const Number& a, const Number& b);
    // Remainder with the sign of the dividend, as the runtime's %.
    friend Number operator%(const Number& a, const Number& b);
    Number& operator+=(const Number& b) { return *this = *this + b; }
    Number& operator-=(const Number& b) { return *this = *this - b; }
    Number& operator*=(const Number& b) { return *this = *this * b; }
    Number& operator/=(const Number& b) { return *this = *this / b; }

    int compare(const Number& b) const;
    friend bool operator==(const Number& a, const Number& b) { return a.compare(b) == 0; }
    friend auto operator<=>(const Number& a, const Number& b) { return a.compare(b) <=> 0; }

    // Drops trailing zeros from the mantissa (keeps the value).
    Number normalized() const;

private:
    int128 m_ = 0;
    int s_ = 0;
};

// 10^n for 0 <= n <= 38.
int128 pow10i(int n);
// Decimal digits of |v|.
std::string int128ToString(int128 v);

} // namespace crv
