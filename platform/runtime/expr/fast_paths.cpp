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

} // namespace

void specialise(Program& p)
{
    for (Node& n : p.nodes) {
        if (n.op != Op::Cmp)
            continue;
        const Node& a = p.nodes[size_t(n.a)];
        const Node& b = p.nodes[size_t(n.b)];
        if (a.op == Op::Var && (b.op == Op::Num || b.op == Op::Text))
            tryField(n, a, b, n.cmp);
        else if (b.op == Op::Var && (a.op == Op::Num || a.op == Op::Text))
            tryField(n, b, a, mirrored(n.cmp));
    }
}

} // namespace crv::expr::detail
