#pragma once
// DECIMAL(d,p): exact fixed point with d digits, p of them after the point.
#include "platform/runtime/values/number.h"

namespace crv {

template <int D, int P>
class Decimal {
    static_assert(D >= 1 && D <= 31, "the runtime's decimals hold at most 31 digits");
    static_assert(P >= 0 && P <= D, "places cannot exceed digits");

public:
    static constexpr int digits = D;
    static constexpr int places = P;

    constexpr Decimal() = default;
    Decimal(const Number& n) { assign(n); }
    Decimal(int v) { assign(Number(v)); }
    Decimal(long v) { assign(Number(v)); }
    Decimal(long long v) { assign(Number(v)); }
    Decimal(unsigned v) { assign(Number(v)); }
    Decimal(double v) { assign(Number::fromDouble(v)); }
    template <int D2, int P2>
    Decimal(const Decimal<D2, P2>& o) { assign(Number(o)); }

    Decimal& operator=(const Number& n) { assign(n); return *this; }
    Decimal& operator=(int v) { assign(Number(v)); return *this; }
    Decimal& operator=(long long v) { assign(Number(v)); return *this; }
    Decimal& operator=(double v) { assign(Number::fromDouble(v)); return *this; }
    template <int D2, int P2>
    Decimal& operator=(const Decimal<D2, P2>& o) { assign(Number(o)); return *this; }

    operator Number() const { return Number::fromScaled(v_, P); }
    Number number() const { return Number::fromScaled(v_, P); }
    double toDouble() const { return number().toDouble(); }
    std::string toString() const { return number().toString(); }

    // The stored mantissa, scaled by 10^P.
    int128 raw() const { return v_; }
    void setRaw(int128 v) { v_ = v; }

    bool isZero() const { return v_ == 0; }

    template <class T> Decimal& operator+=(const T& b) { return *this = number() + Number(b); }
    template <class T> Decimal& operator-=(const T& b) { return *this = number() - Number(b); }
    template <class T> Decimal& operator*=(const T& b) { return *this = number() * Number(b); }
    template <class T> Decimal& operator/=(const T& b) { return *this = number() / Number(b); }

    friend bool operator==(const Decimal& a, const Decimal& b) { return a.v_ == b.v_; }
    friend auto operator<=>(const Decimal& a, const Decimal& b) { return a.v_ <=> b.v_; }

private:
    void assign(const Number& n)
    {
        const int128 v = n.scaledTo(P);
        if (v >= pow10i(D) || v <= -pow10i(D))
            throw DecimalOverflow("value does not fit DECIMAL(" + std::to_string(D) + "," + std::to_string(P) + ")");
        v_ = v;
    }

    int128 v_ = 0;
};

// Mixed arithmetic goes through Number, so sums of money stay exact.
template <int D, int P> Number operator+(const Decimal<D, P>& a, const Number& b) { return Number(a) + b; }
template <int D, int P> Number operator-(const Decimal<D, P>& a, const Number& b) { return Number(a) - b; }
template <int D, int P> Number operator*(const Decimal<D, P>& a, const Number& b) { return Number(a) * b; }
template <int D, int P> Number operator/(const Decimal<D, P>& a, const Number& b) { return Number(a) / b; }
template <int D, int P> Number operator+(const Number& a, const Decimal<D, P>& b) { return a + Number(b); }
template <int D, int P> Number operator-(const Number& a, const Decimal<D, P>& b) { return a - Number(b); }
template <int D, int P> Number operator*(const Number& a, const Decimal<D, P>& b) { return a * Number(b); }
template <int D, int P> Number operator/(const Number& a, const Decimal<D, P>& b) { return a / Number(b); }
template <int D1, int P1, int D2, int P2> Number operator+(const Decimal<D1, P1>& a, const Decimal<D2, P2>& b) { return Number(a) + Number(b); }
template <int D1, int P1, int D2, int P2> Number operator-(const Decimal<D1, P1>& a, const Decimal<D2, P2>& b) { return Number(a) - Number(b); }
template <int D1, int P1, int D2, int P2> Number operator*(const Decimal<D1, P1>& a, const Decimal<D2, P2>& b) { return Number(a) * Number(b); }
template <int D1, int P1, int D2, int P2> Number operator/(const Decimal<D1, P1>& a, const Decimal<D2, P2>& b) { return Number(a) / Number(b); }
template <int D, int P> Number operator-(const Decimal<D, P>& a) { return -Number(a); }
template <int D1, int P1, int D2, int P2> bool operator==(const Decimal<D1, P1>& a, const Decimal<D2, P2>& b) { return Number(a) == Number(b); }
template <int D1, int P1, int D2, int P2> auto operator<=>(const Decimal<D1, P1>& a, const Decimal<D2, P2>& b) { return Number(a) <=> Number(b); }
template <int D, int P> bool operator==(const Decimal<D, P>& a, const Number& b) { return Number(a) == b; }
template <int D, int P> auto operator<=>(const Decimal<D, P>& a, const Number& b) { return Number(a) <=> b; }
template <int D, int P> bool operator==(const Decimal<D, P>& a, int b) { return Number(a) == Number(b); }
template <int D, int P> auto operator<=>(const Decimal<D, P>& a, int b) { return Number(a) <=> Number(b); }

// "decimal b/p" in a layout is b bytes of packed BCD with p places: 2b-1 digits.
template <int Bytes, int P>
using PackedDecimal = Decimal<2 * Bytes - 1, P>;

} // namespace crv
