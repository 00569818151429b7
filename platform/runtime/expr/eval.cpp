#include <cmath>
#include <cstring>

#include "platform/runtime/expr/program.h"
#include "platform/runtime/values/text.h"

namespace crv::expr::detail {
namespace {

template <class T>
T load(const void* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Whole-number fields as a long long: the kinds IntFieldCmp handles.
long long loadWhole(const VarRef& r)
{
    switch (r.kind) {
    case Kind::Byte: return load<uint8_t>(r.ptr);
    case Kind::Short: return load<int16_t>(r.ptr);
    case Kind::UShort: return load<uint16_t>(r.ptr);
    case Kind::ULong: return load<uint32_t>(r.ptr);
    default: return load<int32_t>(r.ptr); // Long, Date, Time
    }
}

std::string_view loadText(const VarRef& r)
{
    switch (r.kind) {
    case Kind::Str: return {static_cast<const char*>(r.ptr), r.size};
    case Kind::CStr: return {static_cast<const char*>(r.ptr), strnlen(static_cast<const char*>(r.ptr), r.size)};
    default: return *static_cast<const std::string*>(r.ptr);
    }
}

bool holds(Cmp c, int order)
{
    switch (c) {
    case Cmp::Eq: return order == 0;
    case Cmp::Ne: return order != 0;
    case Cmp::Lt: return order < 0;
    case Cmp::Gt: return order > 0;
    case Cmp::Le: return order <= 0;
    case Cmp::Ge: return order >= 0;
    }
    return false;
}

template <class T>
int order(T a, T b) { return a < b ? -1 : (a > b ? 1 : 0); }

Val flag(bool b) { return Val::number(Number(b ? 1 : 0)); }

Number power(const Number& base, const Number& exp)
{
    if (exp.normalized().scale() == 0 && exp.abs() <= Number(1000)) {
        long long n = exp.toInt();
        const bool invert = n < 0;
        n = invert ? -n : n;
        Number r(1), b = base;
        for (; n; n >>= 1, b = n ? b * b : b)
            if (n & 1)
                r = r * b;
        if (!invert)
            return r;
        return r.isZero() ? Number() : Number(1) / r;
    }
    const double d = std::pow(base.toDouble(), exp.toDouble());
    return std::isfinite(d) ? Number::fromDouble(d) : Number();
}

} // namespace

Number toNumber(const Val& v)
{
    if (v.isNum)
        return v.num;
    if (auto n = Number::parse(v.text))
        return *n;
    return crv::toNumber(v.text); // the leading numeric part, as the runtime reads text

}

std::string_view toText(const Val& v, std::string& scratch)
{
    if (!v.isNum)
        return v.text;
    scratch = v.num.toString();
    return scratch;
}

bool truthy(const Val& v)
{
    if (v.isNum)
        return !v.num.isZero();
    const std::string_view t = clipView(v.text);
    if (t.empty())
        return false;
    if (isNumericText(t))
        return !toNumber(v).isZero();
    return true;
}

int compare(const Val& a, const Val& b)
{
    if (a.isNum && b.isNum)
        return a.num.compare(b.num);
    if (!a.isNum && !b.isNum)
        return compareText(a.text, b.text);
    const Val& t = a.isNum ? b : a;
    const Val& n = a.isNum ? a : b;
    int c;
    if (isNumericText(t.text))
        c = toNumber(t).compare(n.num);
    else {
        std::string scratch;
        c = compareText(t.text, toText(n, scratch));
    }
    return a.isNum ? -c : c;
}

Val readVar(const VarRef& r)
{
    switch (r.kind) {
    case Kind::Str:
    case Kind::CStr:
    case Kind::String: return Val::of(loadText(r));
    case Kind::Decimal: return Val::number(Number::fromScaled(load<int128>(r.ptr), r.places));
    case Kind::Real: return Val::number(Number::fromDouble(load<double>(r.ptr)));
    case Kind::SReal: return Val::number(Number::fromDouble(double(load<float>(r.ptr))));
    default: return Val::number(Number(loadWhole(r)));
    }
}

Val Evaluator::value(int i)
{
    const Node& n = node(i);
    switch (n.op) {
    case Op::Num: return Val::number(n.num);
    case Op::Text: return Val::of(n.text);
    case Op::Var: return readVar(n.ref);
    case Op::Computed: {
        n.held = n.compute();
        if (auto num = n.held.numberPtr())
            return Val::number(*num);
        return Val::of(*n.held.textPtr());
    }
    case Op::Call: return n.fn->impl(*this, n);
    case Op::Neg: return Val::number(-toNumber(value(n.a)));
    case Op::Pow: {
        const Number x = toNumber(value(n.a));
        return Val::number(power(x, toNumber(value(n.b))));
    }
    case Op::Mul: {
        const Number x = toNumber(value(n.a));
        return Val::number(x * toNumber(value(n.b)));
    }
    case Op::Div: {
        const Number x = toNumber(value(n.a)), y = toNumber(value(n.b));
        return Val::number(y.isZero() ? Number() : x / y);
    }
    case Op::Mod: {
        const Number x = toNumber(value(n.a)), y = toNumber(value(n.b));
        return Val::number(y.isZero() ? Number() : x % y);
    }
    case Op::Add: {
        const Number x = toNumber(value(n.a));
        return Val::number(x + toNumber(value(n.b)));
    }
    case Op::Sub: {
        const Number x = toNumber(value(n.a));
        return Val::number(x - toNumber(value(n.b)));
    }
    case Op::Cat: {
        std::string scratch;
        const Val x = value(n.a);
        const std::string_view xs = toText(x, scratch);
        n.buf.assign(xs);
        const Val y = value(n.b);
        n.buf.append(toText(y, scratch));
        return Val::of(n.buf);
    }
    default: return flag(truth(i));
    }
}

bool Evaluator::truth(int i)
{
    const Node& n = node(i);
    switch (n.op) {
    case Op::Cmp: {
        const Val x = value(n.a);
        return holds(n.cmp, compare(x, value(n.b)));
    }
    case Op::IntFieldCmp: return holds(n.cmp, order(loadWhole(n.ref), n.whole));
    case Op::DecFieldCmp: return holds(n.cmp, order(load<int128>(n.ref.ptr), n.raw));
    case Op::TextFieldCmp: {
        // The literal is kept clipped, so equality needs no ordering of the bytes.
        const std::string_view f = clipView(loadText(n.ref));
        if (n.cmp == Cmp::Eq || n.cmp == Cmp::Ne)
            return (f.size() == n.text.size() && std::memcmp(f.data(), n.text.data(), f.size()) == 0) == (n.cmp == Cmp::Eq);
        return holds(n.cmp, compareText(f, n.text));
    }
    case Op::Not: return !truth(n.a);
    case Op::And: return truth(n.a) && truth(n.b);
    case Op::Or: return truth(n.a) || truth(n.b);
    case Op::Xor: return truth(n.a) != truth(n.b);
    case Op::Var: return wholeKind(n.ref.kind) ? loadWhole(n.ref) != 0 : truthy(readVar(n.ref));
    default: return truthy(value(i));
    }
}

} // namespace crv::expr::detail
