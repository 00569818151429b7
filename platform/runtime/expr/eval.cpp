#include <cmath>
#include <cstring>
#include <utility>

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
    case Op::ProductFieldCmp: return holds(n.cmp, order(load<int128>(n.ref.ptr) * loadWhole(n.factor), n.raw));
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

namespace crv::expr::detail {
namespace {

// Emits the tests of node i, jumping to label t when it holds and f when not (labels are
// resolved once every test is placed).
struct Layout {
    Program& p;
    std::vector<int> labelAt;

    int label()
    {
        labelAt.push_back(-1);
        return int(labelAt.size()) - 1;
    }
    void place(int l) { labelAt[size_t(l)] = int(p.branches.size()); }

    void lay(int i, int t, int f)
    {
        const Node& n = p.nodes[size_t(i)];
        switch (n.op) {
        case Op::And: {
            const int l = label();
            lay(n.a, l, f);
            place(l);
            lay(n.b, t, f);
            return;
        }
        case Op::Or: {
            const int l = label();
            lay(n.a, t, l);
            place(l);
            lay(n.b, t, f);
            return;
        }
        case Op::Not: lay(n.a, f, t); return;
        default: break;
        }
        Branch b;
        b.node = i;
        b.onTrue = t, b.onFalse = f;
        if (n.op == Op::IntFieldCmp) {
            b.test = Branch::Whole, b.cmp = n.cmp, b.kind = n.ref.kind, b.ptr = n.ref.ptr, b.whole = n.whole;
        } else if (n.op == Op::DecFieldCmp) {
            b.test = Branch::Decimal, b.cmp = n.cmp, b.ptr = n.ref.ptr, b.raw = n.raw;
        } else if (n.op == Op::ProductFieldCmp) {
            b.test = Branch::Product, b.cmp = n.cmp, b.ptr = n.ref.ptr, b.raw = n.raw;
            b.kind = n.factor.kind, b.factor = n.factor.ptr;
        } else if (n.op == Op::TextFieldCmp && n.ref.kind == Kind::Str && (n.cmp == Cmp::Eq || n.cmp == Cmp::Ne)) {
            b.test = Branch::TextEq, b.ptr = n.ref.ptr, b.size = n.ref.size;
            if (n.cmp == Cmp::Ne)
                std::swap(b.onTrue, b.onFalse);
        } else if (n.op == Op::Var && wholeKind(n.ref.kind)) {
            // A whole-number field is true when not zero.
            b.test = Branch::Whole, b.cmp = Cmp::Ne, b.kind = n.ref.kind, b.ptr = n.ref.ptr, b.whole = 0;
        }
        p.branches.push_back(b);
    }
};

// A fixed-size text field equal to a clipped literal: the literal's bytes, then only blanks.
bool textEquals(const Branch& b, const std::string& literal)
{
    const char* f = static_cast<const char*>(b.ptr);
    const size_t n = literal.size();
    if (n > b.size)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (f[i] != literal[i])
            return false;
    for (size_t i = n; i < b.size; ++i)
        if (f[i] != ' ' && f[i] != '\0')
            return false;
    return true;
}

} // namespace

void layBranches(Program& p)
{
    p.branches.clear();
    if (p.root < 0)
        return;
    Layout l{p, {}};
    l.lay(p.root, Branch::kTrue, Branch::kFalse);
    for (Branch& b : p.branches)
        for (int* target : {&b.onTrue, &b.onFalse})
            if (*target >= 0)
                *target = l.labelAt[size_t(*target)];
}

bool Evaluator::truthOfRoot()
{
    if (p_.branches.empty())
        return truth(p_.root);
    const Branch* code = p_.branches.data();
    int at = 0;
    for (;;) {
        const Branch& b = code[at];
        bool holds_;
        switch (b.test) {
        case Branch::Whole: {
            VarRef r;
            r.kind = b.kind, r.ptr = const_cast<void*>(b.ptr);
            holds_ = holds(b.cmp, order(loadWhole(r), b.whole));
            break;
        }
        case Branch::Decimal: holds_ = holds(b.cmp, order(load<int128>(b.ptr), b.raw)); break;
        case Branch::Product: {
            VarRef r;
            r.kind = b.kind, r.ptr = const_cast<void*>(b.factor);
            holds_ = holds(b.cmp, order(load<int128>(b.ptr) * loadWhole(r), b.raw));
            break;
        }
        case Branch::TextEq: holds_ = textEquals(b, node(b.node).text); break;
        default: holds_ = truth(b.node); break;
        }
        at = holds_ ? b.onTrue : b.onFalse;
        if (at < 0)
            return at == Branch::kTrue;
    }
}

} // namespace crv::expr::detail
