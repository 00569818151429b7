// Compile-time shortcuts for the comparisons that filters are made of: a field against a
// literal, compared without building values. Each gives the result the general path gives.
#include "platform/runtime/expr/parser.h"

namespace crv::expr::detail {
namespace {

bool textKind(Kind k) { return k == Kind::Str || k == Kind::CStr || k == Kind::String; }

// The comparison with its sides exchanged: 5 < f is f > 5.
Cmp mirrored(Cmp c)
{
    switch (c) {
    case Cmp::Lt: return Cmp::Gt;
    case Cmp::Gt: return Cmp::Lt;
    case Cmp::Le: return Cmp::Ge;
    case Cmp::Ge: return Cmp::Le;
    default: return c;
    }
}

void tryField(Node& cmp, const Node& field, const Node& lit, Cmp c)
{
    const VarRef& r = field.ref;
    if (lit.op == Op::Num && wholeKind(r.kind)) {
        const Number v = lit.num.normalized();
        if (v.scale() != 0 || v.abs() > Number(1LL << 40))
            return;
        cmp.whole = v.toInt();
    } else if (lit.op == Op::Num && r.kind == Kind::Decimal) {
        if (lit.num.normalized().scale() > r.places || lit.num.integerDigits() > 36 - r.places)
            return;
        cmp.raw = lit.num.scaledTo(r.places);
    } else if (lit.op == Op::Text && textKind(r.kind)) {
        cmp.text = std::string(clipView(lit.text));
    } else {
        return;
    }
    cmp.op = lit.op == Op::Text ? Op::TextFieldCmp : wholeKind(r.kind) ? Op::IntFieldCmp : Op::DecFieldCmp;
    cmp.ref = r;
    cmp.cmp = c;
}

bool smallWhole(Kind k) { return k == Kind::Byte || k == Kind::Short || k == Kind::UShort; }

// (f * d) against a number, f a small whole-number field, d a decimal field of at most 31
// digits: the product's mantissa is f times d's, at d's places, and cannot overflow.
void tryProduct(const Program& p, Node& cmp, const Node& mul, const Node& lit, Cmp c)
{
    if (mul.op != Op::Mul || lit.op != Op::Num)
        return;
    const Node& x = p.nodes[size_t(mul.a)];
    const Node& y = p.nodes[size_t(mul.b)];
    if (x.op != Op::Var || y.op != Op::Var)
        return;
    const bool xFirst = smallWhole(x.ref.kind) && y.ref.kind == Kind::Decimal;
    if (!xFirst && !(smallWhole(y.ref.kind) && x.ref.kind == Kind::Decimal))
        return;
    const VarRef& d = xFirst ? y.ref : x.ref;
    if (d.digits > 31 || lit.num.normalized().scale() > d.places || lit.num.integerDigits() > 36 - d.places)
        return;
    cmp.raw = lit.num.scaledTo(d.places);
    cmp.op = Op::ProductFieldCmp;
    cmp.ref = d;
    cmp.factor = xFirst ? x.ref : y.ref;
    cmp.cmp = c;
}

} // namespace

void specialise(Program& p)
{
    for (Node& n : p.nodes) {
        if (n.op != Op::Cmp)
            continue;
        const Node& a = p.nodes[size_t(n.a)];
        const Node& b = p.nodes[size_t(n.b)];
        if (a.op == Op::Mul && b.op == Op::Num) {
            tryProduct(p, n, a, b, n.cmp);
            continue;
        }
        if (b.op == Op::Mul && a.op == Op::Num) {
            tryProduct(p, n, b, a, mirrored(n.cmp));
            continue;
        }
        if (a.op == Op::Var && (b.op == Op::Num || b.op == Op::Text))
            tryField(n, a, b, n.cmp);
        else if (b.op == Op::Var && (a.op == Op::Num || a.op == Op::Text))
            tryField(n, b, a, mirrored(n.cmp));
    }
}

} // namespace crv::expr::detail
