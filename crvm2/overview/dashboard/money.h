#pragma once
// The overview's sums: two-place amounts added on their scaled integers, so a pass over a
// large file does no decimal normalising per record.
#include "platform/runtime/values/decimal.h"

namespace crvm2 {

using Money = crv::Decimal<15, 2>;

inline void add(Money& total, const Money& v) { total.setRaw(total.raw() + v.raw()); }
inline void sub(Money& total, const Money& v) { total.setRaw(total.raw() - v.raw()); }
inline Money plus(const Money& a, const Money& b)
{
    Money r;
    r.setRaw(a.raw() + b.raw());
    return r;
}
inline Money minus(const Money& a, const Money& b)
{
    Money r;
    r.setRaw(a.raw() - b.raw());
    return r;
}

} // namespace crvm2
