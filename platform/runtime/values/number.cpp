#include "platform/runtime/values/number.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace crv {
namespace {

using u128 = unsigned __int128;

struct U256 {
    u128 hi = 0, lo = 0;
};

u128 uabs(int128 v) { return v < 0 ? u128(0) - u128(v) : u128(v); }

U256 mul(u128 a, u128 b)
{
    const uint64_t a0 = uint64_t(a), a1 = uint64_t(a >> 64);
    const uint64_t b0 = uint64_t(b), b1 = uint64_t(b >> 64);
    const u128 p00 = u128(a0) * b0, p01 = u128(a0) * b1, p10 = u128(a1) * b0, p11 = u128(a1) * b1;
    const u128 mid = (p00 >> 64) + uint64_t(p01) + uint64_t(p10);
    U256 r;
    r.lo = (mid << 64) | uint64_t(p00);
    r.hi = p11 + (p01 >> 64) + (p10 >> 64) + (mid >> 64);
    return r;
}

// Divides x by d (d < 2^64) in place and returns the remainder.
uint64_t divSmall(U256& x, uint64_t d)
{
    uint64_t limbs[4] = {uint64_t(x.hi >> 64), uint64_t(x.hi), uint64_t(x.lo >> 64), uint64_t(x.lo)};
    u128 rem = 0;
    for (auto& l : limbs) {
        const u128 cur = (rem << 64) | l;
        l = uint64_t(cur / d);
        rem = cur % d;
    }
    x.hi = (u128(limbs[0]) << 64) | limbs[1];
    x.lo = (u128(limbs[2]) << 64) | limbs[3];
    return uint64_t(rem);
}

bool lessThan(const U256& a, const U256& b) { return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo; }

// 256-by-128 long division, bit by bit; the quotient must fit in 256 bits (it always does).
U256 divLarge(U256 n, u128 d, u128& rem)
{
    U256 q;
    u128 r = 0;
    for (int i = 255; i >= 0; --i) {
        const bool top = (r >> 127) != 0;
        r <<= 1;
        const u128 bit = i >= 128 ? (n.hi >> (i - 128)) & 1 : (n.lo >> i) & 1;
        r |= bit;
        if (top || r >= d) {
            r -= d;
            if (i >= 128)
                q.hi |= u128(1) << (i - 128);
            else
                q.lo |= u128(1) << i;
        }
    }
    rem = r;
    return q;
}

constexpr u128 kInt128Max = ~u128(0) >> 1;

bool fits(const U256& x) { return x.hi == 0 && x.lo <= kInt128Max; }

// x * 10, or false when the product does not fit 256 bits.
bool mul10(U256& x)
{
    constexpr u128 limit = ~u128(0) / 10;
    if (x.hi > limit)
        return false;
    U256 r = mul(x.lo, 10);
    const u128 hi10 = x.hi * 10;
    r.hi += hi10;
    if (r.hi < hi10)
        return false;
    x = r;
    return true;
}

void increment(U256& x)
{
    if (++x.lo == 0)
        ++x.hi;
}

// Reduces an unsigned 256-bit mantissa at `scale` until it fits int128, keeping
// scale >= 0 and <= kMaxScale. Dropped digits are truncated and the result rounded once,
// on the most significant dropped digit: half away from zero without double rounding.
int128 settle(U256 mag, int& scale, bool negative)
{
    uint64_t lastDropped = 0;
    bool dropped = false;
    for (;;) {
        while (scale > kMaxScale || !fits(mag)) {
            if (scale == 0)
                throw DecimalOverflow("decimal overflow");
            lastDropped = divSmall(mag, 10);
            dropped = true;
            --scale;
        }
        if (!dropped || lastDropped < 5)
            break;
        increment(mag);
        dropped = false;
        if (fits(mag))
            break;
    }
    const int128 v = int128(mag.lo);
    return negative ? -v : v;
}

} // namespace

int128 pow10i(int n)
{
    static const auto table = [] {
        struct T {
            int128 v[39];
        } t{};
        t.v[0] = 1;
        for (int i = 1; i < 39; ++i)
            t.v[i] = t.v[i - 1] * 10;
        return t;
    }();
    if (n < 0 || n > 38)
        throw DecimalOverflow("power of ten out of range");
    return table.v[n];
}

std::string int128ToString(int128 v)
{
    u128 u = uabs(v);
    char buf[48];
    int i = 48;
    do {
        buf[--i] = char('0' + int(u % 10));
        u /= 10;
    } while (u != 0);
    return std::string(buf + i, buf + 48);
}

Number Number::fromScaled(int128 mantissa, int scale)
{
    Number n;
    if (scale < 0) {
        U256 mag = mul(uabs(mantissa), u128(pow10i(-scale)));
        int s = 0;
        n.m_ = settle(mag, s, mantissa < 0);
        n.s_ = 0;
        return n;
    }
    U256 mag{0, uabs(mantissa)};
    int s = scale;
    n.m_ = settle(mag, s, mantissa < 0);
    n.s_ = s;
    return n;
}

Number Number::fromDouble(double d)
{
    if (!std::isfinite(d))
        return Number();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", d);
    auto n = parse(buf);
    if (!n)
        throw DecimalOverflow(std::string("real out of decimal range: ") + buf);
    return *n;
}

std::optional<Number> Number::parse(std::string_view t)
{
    size_t i = 0, e = t.size();
    while (i < e && (t[i] == ' ' || t[i] == '\t'))
        ++i;
    while (e > i && (t[e - 1] == ' ' || t[e - 1] == '\t' || t[e - 1] == '\0'))
        --e;
    bool neg = false;
    if (i < e && (t[i] == '+' || t[i] == '-'))
        neg = t[i++] == '-';
    U256 mag;
    int scale = 0, digits = 0;
    bool point = false;
    int dropped = 0; // fraction digits beyond what we keep
    bool roundUp = false;
    for (; i < e; ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            ++digits;
            if (point && scale >= kMaxScale) {
                if (dropped++ == 0)
                    roundUp = c >= '5';
                continue;
            }
            if (!mul10(mag) || (mag.hi >> 100))
                return std::nullopt;
            mag.lo += u128(c - '0');
            if (mag.lo < u128(c - '0'))
                ++mag.hi;
            if (point)
                ++scale;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return std::nullopt;
    int exponent = 0;
    if (i < e && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool eneg = false;
        if (i < e && (t[i] == '+' || t[i] == '-'))
            eneg = t[i++] == '-';
        if (i >= e)
            return std::nullopt;
        for (; i < e && t[i] >= '0' && t[i] <= '9'; ++i) {
            exponent = exponent * 10 + (t[i] - '0');
            if (exponent > 1000)
                return std::nullopt;
        }
        if (eneg)
            exponent = -exponent;
    }
    if (i != e)
        return std::nullopt;
    if (roundUp)
        increment(mag);
    scale -= exponent;
    try {
        while (scale < 0) {
            if (!mul10(mag) || !fits(mag))
                return std::nullopt;
            ++scale;
        }
        Number n;
        n.m_ = settle(mag, scale, neg);
        n.s_ = scale;
        return n;
    } catch (const DecimalOverflow&) {
        return std::nullopt;
    }
}

std::string Number::toString() const
{
    const Number n = normalized();
    std::string digits = int128ToString(n.m_);
    std::string out;
    if (n.m_ < 0)
        out += '-';
    if (n.s_ == 0)
        return out + digits;
    if (int(digits.size()) <= n.s_)
        digits.insert(0, size_t(n.s_ - int(digits.size()) + 1), '0');
    out.append(digits, 0, digits.size() - size_t(n.s_));
    out += '.';
    out.append(digits, digits.size() - size_t(n.s_), std::string::npos);
    return out;
}

double Number::toDouble() const
{
    // Through text so that 0.1 becomes the nearest double, not an accumulation of errors.
    return std::strtod(toString().c_str(), nullptr);
}

long long Number::toInt() const
{
    const int128 v = m_ / pow10i(s_);
    if (v > INT64_MAX || v < INT64_MIN)
        throw DecimalOverflow("integer overflow");
    return (long long)v;
}

Number Number::rounded(int places) const
{
    if (places < 0)
        places = 0;
    if (places >= s_)
        return *this;
    const int128 div = pow10i(s_ - places);
    int128 q = m_ / div, r = m_ % div;
    if (uabs(r) * 2 >= uabs(div))
        q += m_ < 0 ? -1 : 1;
    Number n;
    n.m_ = q;
    n.s_ = places;
    return n;
}

Number Number::truncated(int places) const
{
    if (places < 0)
        places = 0;
    if (places >= s_)
        return *this;
    Number n;
    n.m_ = m_ / pow10i(s_ - places);
    n.s_ = places;
    return n;
}

int128 Number::scaledTo(int places) const
{
    if (places <= s_)
        return rounded(places).m_;
    int128 out;
    if (__builtin_mul_overflow(m_, pow10i(places - s_), &out))
        throw DecimalOverflow("decimal overflow");
    return out;
}

int Number::integerDigits() const
{
    u128 ip = uabs(m_) / u128(pow10i(s_));
    int d = 0;
    while (ip != 0) {
        ++d;
        ip /= 10;
    }
    return d;
}

Number Number::abs() const
{
    Number n = *this;
    if (n.m_ < 0)
        n.m_ = -n.m_;
    return n;
}

Number Number::operator-() const
{
    Number n = *this;
    n.m_ = -n.m_;
    return n;
}

Number Number::normalized() const
{
    Number n = *this;
    if (n.m_ == 0) {
        n.s_ = 0;
        return n;
    }
    while (n.s_ > 0 && n.m_ % 10 == 0) {
        n.m_ /= 10;
        --n.s_;
    }
    return n;
}

namespace {

// Brings a and b to one scale, losing places of the finer one only when the coarser
// cannot be scaled up without overflow.
void align(Number& a, Number& b)
{
    if (a.scale() == b.scale())
        return;
    Number& lo = a.scale() < b.scale() ? a : b;
    Number& hi = a.scale() < b.scale() ? b : a;
    int128 up;
    if (!__builtin_mul_overflow(lo.mantissa(), pow10i(hi.scale() - lo.scale()), &up)) {
        lo = Number::fromScaled(up, hi.scale());
        return;
    }
    hi = hi.rounded(lo.scale());
}

Number addSigned(Number a, Number b)
{
    for (;;) {
        align(a, b);
        int128 r;
        if (!__builtin_add_overflow(a.mantissa(), b.mantissa(), &r))
            return Number::fromScaled(r, a.scale());
        if (a.scale() == 0)
            throw DecimalOverflow("decimal overflow");
        a = a.rounded(a.scale() - 1);
        b = b.rounded(b.scale() - 1);
    }
}

} // namespace

Number operator+(const Number& a, const Number& b) { return addSigned(a, b); }
Number operator-(const Number& a, const Number& b) { return addSigned(a, -b); }

Number operator*(const Number& a, const Number& b)
{
    U256 mag = mul(uabs(a.m_), uabs(b.m_));
    int scale = a.s_ + b.s_;
    Number n;
    n.m_ = settle(mag, scale, (a.m_ < 0) != (b.m_ < 0));
    n.s_ = scale;
    return n;
}

Number operator/(const Number& a, const Number& b)
{
    if (b.m_ == 0)
        throw std::domain_error("division by zero");
    // The quotient is carried one place beyond the widest scale a Number keeps, truncated,
    // and rounded once by settle(). a.m * 10^k / b.m has scale a.s + k - b.s.
    int k = kMaxScale + 1 + b.s_ - a.s_;
    U256 num{0, uabs(a.m_)};
    if (k < 0) {
        num.lo /= u128(pow10i(std::min(-k, 38)));
        k = 0;
    }
    int scale = a.s_ - b.s_;
    for (; k > 0 && mul10(num); --k)
        ++scale;
    u128 rem;
    U256 q = divLarge(num, uabs(b.m_), rem);
    // A dividend too wide for the extra place: round on the remainder instead.
    if (scale <= kMaxScale && fits(q) && rem >= uabs(b.m_) - rem)
        increment(q);
    Number n;
    if (scale < 0) {
        // Very large quotient of a fine divisor: bring it to scale 0 or report overflow.
        for (; scale < 0; ++scale)
            if (!mul10(q))
                throw DecimalOverflow("decimal overflow");
    }
    n.m_ = settle(q, scale, (a.m_ < 0) != (b.m_ < 0));
    n.s_ = scale;
    return n.normalized();
}

Number operator%(const Number& a, const Number& b)
{
    if (b.m_ == 0)
        throw std::domain_error("division by zero");
    Number x = a, y = b;
    align(x, y);
    if (y.mantissa() == 0) // b is below the last place a can be carried to: a / b cannot be held
        throw DecimalOverflow("decimal overflow");
    return Number::fromScaled(x.mantissa() % y.mantissa(), x.scale());
}

int Number::compare(const Number& b) const
{
    if (sign() != b.sign())
        return sign() < b.sign() ? -1 : 1;
    if (m_ == 0)
        return 0;
    // Same sign: compare magnitudes at a common scale in 256 bits.
    const int s = std::max(s_, b.s_);
    const U256 x = mul(uabs(m_), u128(pow10i(s - s_)));
    const U256 y = mul(uabs(b.m_), u128(pow10i(s - b.s_)));
    int c = lessThan(x, y) ? -1 : (lessThan(y, x) ? 1 : 0);
    return m_ < 0 ? -c : c;
}

} // namespace crv
