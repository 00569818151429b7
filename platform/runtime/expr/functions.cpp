// The functions of the expression language. Text results go into the calling node's buffer,
// so a filter such as UPPER(f)='X' allocates nothing once the buffer has grown.
#include <algorithm>
#include <cmath>

#include "platform/runtime/expr/program.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/values/text.h"

namespace crv::expr::detail {
namespace {

Val text(const Node& n, std::string_view s)
{
    n.buf.assign(s);
    return Val::of(n.buf);
}

Val num(const Number& x) { return Val::number(x); }

std::string_view textArg(Evaluator& e, const Node& n, size_t i, std::string& scratch)
{
    return toText(e.value(n.args[i]), scratch);
}

// Whole-number arguments (positions, lengths, parts of dates); out of range counts as 0.
long longArg(Evaluator& e, const Node& n, size_t i)
{
    const Number x = toNumber(e.value(n.args[i]));
    return x.abs() < Number(2000000000) ? long(x.toInt()) : 0;
}

Val caseMapped(Evaluator& e, const Node& n, char from, char to)
{
    std::string scratch;
    const std::string_view s = textArg(e, n, 0, scratch);
    n.buf.assign(s);
    for (char& c : n.buf)
        if (c >= from && c <= to)
            c = char(c - from + (from == 'a' ? 'A' : 'a'));
    return Val::of(n.buf);
}

Val fnUpper(Evaluator& e, const Node& n) { return caseMapped(e, n, 'a', 'z'); }
Val fnLower(Evaluator& e, const Node& n) { return caseMapped(e, n, 'A', 'Z'); }

Val fnClip(Evaluator& e, const Node& n)
{
    std::string scratch;
    return text(n, clipView(textArg(e, n, 0, scratch)));
}

// LEFT(s,n): the first n characters; LEFT(s): s left-justified.
Val fnLeft(Evaluator& e, const Node& n)
{
    std::string scratch;
    const std::string_view s = textArg(e, n, 0, scratch);
    if (n.args.size() == 1)
        return text(n, crv::left(s));
    const long k = std::max(0L, longArg(e, n, 1));
    return text(n, s.substr(0, utf8Fit(s, size_t(k))));
}

// RIGHT(s,n): the last n characters of the clipped text; RIGHT(s): s right-justified.
Val fnRight(Evaluator& e, const Node& n)
{
    std::string scratch;
    const std::string_view s = textArg(e, n, 0, scratch);
    if (n.args.size() == 1)
        return text(n, crv::right(s));
    const std::string_view c = clipView(s);
    const size_t k = size_t(std::max(0L, longArg(e, n, 1)));
    return text(n, k >= c.size() ? c : c.substr(c.size() - k));
}

// SUB(s,start[,length]): without a length, to the end.
Val fnSub(Evaluator& e, const Node& n)
{
    std::string scratch;
    const std::string_view s = textArg(e, n, 0, scratch);
    const long start = longArg(e, n, 1);
    const long length = n.args.size() > 2 ? longArg(e, n, 2) : long(s.size());
    return text(n, crv::sub(s, start, length));
}

Val fnInstring(Evaluator& e, const Node& n)
{
    std::string s1, s2;
    const std::string_view needle = textArg(e, n, 0, s1);
    const std::string_view hay = textArg(e, n, 1, s2);
    const long step = n.args.size() > 2 ? longArg(e, n, 2) : 1;
    const long start = n.args.size() > 3 ? longArg(e, n, 3) : 1;
    return num(Number(crv::instring(needle, hay, step, start)));
}

// INLIST(s, a, b, ...): the position of the first item equal to s, compared as '=' compares.
Val fnInlist(Evaluator& e, const Node& n)
{
    const Val s = e.value(n.args[0]);
    for (size_t i = 1; i < n.args.size(); ++i)
        if (compare(s, e.value(n.args[i])) == 0)
            return num(Number(long(i)));
    return num(Number(0));
}

Val fnLen(Evaluator& e, const Node& n)
{
    std::string scratch;
    return num(Number((unsigned long)textArg(e, n, 0, scratch).size()));
}

Val fnAll(Evaluator& e, const Node& n)
{
    std::string scratch;
    const std::string_view s = textArg(e, n, 0, scratch);
    const long k = n.args.size() > 1 ? std::clamp(longArg(e, n, 1), 0L, 65535L) : 255;
    return text(n, crv::all(s, size_t(k)));
}

Val fnNumeric(Evaluator& e, const Node& n)
{
    const Val v = e.value(n.args[0]);
    return num(Number(v.isNum || crv::numeric(v.text) ? 1 : 0));
}

Val fnDate(Evaluator& e, const Node& n)
{
    return num(Number(int(crv::date(int(longArg(e, n, 0)), int(longArg(e, n, 1)), int(longArg(e, n, 2))))));
}

Val fnToday(Evaluator&, const Node&) { return num(Number(int(crv::today()))); }
Val fnClock(Evaluator&, const Node&) { return num(Number(int(crv::clock()))); }
Val fnYear(Evaluator& e, const Node& n) { return num(Number(crv::year(Date(int32_t(longArg(e, n, 0)))))); }
Val fnMonth(Evaluator& e, const Node& n) { return num(Number(crv::month(Date(int32_t(longArg(e, n, 0)))))); }
Val fnDay(Evaluator& e, const Node& n) { return num(Number(crv::day(Date(int32_t(longArg(e, n, 0)))))); }

Val fnAbs(Evaluator& e, const Node& n) { return num(toNumber(e.value(n.args[0])).abs()); }

// INT(x): the whole part, toward zero.
Val fnInt(Evaluator& e, const Node& n) { return num(toNumber(e.value(n.args[0])).truncated(0)); }

// ROUND(x, order): an order below 1 (.01) rounds to its multiple, as the runtime's ROUND; a
// whole order of 1 or more is taken as decimal places, as the report designer documents
// ROUND(field, 2). Without an order, to a whole number.
Val fnRound(Evaluator& e, const Node& n)
{
    const Number x = toNumber(e.value(n.args[0]));
    if (n.args.size() == 1)
        return num(x.rounded(0));
    const Number order = toNumber(e.value(n.args[1])).abs();
    if (order.isZero())
        return num(x);
    if (order < Number(1)) {
        const Number q = (x / order).rounded(0);
        return num((q * order).normalized());
    }
    const Number places = order.truncated(0);
    return num(x.rounded(places > Number(kMaxScale) ? kMaxScale : int(places.toInt())));
}

// CHOOSE(condition, a, b) with two values; CHOOSE(n, v1 ... vk) otherwise, the last value
// when n is out of range. Only the chosen value is evaluated.
Val fnChoose(Evaluator& e, const Node& n)
{
    const size_t values = n.args.size() - 1;
    if (values == 2)
        return e.value(n.args[e.truth(n.args[0]) ? 1 : 2]);
    const long k = longArg(e, n, 0);
    const size_t pick = k >= 1 && size_t(k) <= values ? size_t(k) : values;
    return e.value(n.args[pick]);
}

// INRANGE(x, low, high): low <= x <= high, compared as the comparison operators compare.
Val fnInrange(Evaluator& e, const Node& n)
{
    const Val x = e.value(n.args[0]);
    if (compare(x, e.value(n.args[1])) < 0)
        return num(Number(0));
    return num(Number(compare(x, e.value(n.args[2])) <= 0 ? 1 : 0));
}

const FuncDef kFunctions[] = {
    {"ABS", 1, 1, fnAbs},
    {"ALL", 1, 2, fnAll},
    {"CHOOSE", 3, 255, fnChoose},
    {"CLIP", 1, 1, fnClip},
    {"CLOCK", 0, 0, fnClock},
    {"DATE", 3, 3, fnDate},
    {"DAY", 1, 1, fnDay},
    {"INLIST", 2, 255, fnInlist},
    {"INRANGE", 3, 3, fnInrange},
    {"INSTRING", 2, 4, fnInstring},
    {"INT", 1, 1, fnInt},
    {"LEFT", 1, 2, fnLeft},
    {"LEN", 1, 1, fnLen},
    {"LOWER", 1, 1, fnLower},
    {"MONTH", 1, 1, fnMonth},
    {"NUMERIC", 1, 1, fnNumeric},
    {"RIGHT", 1, 2, fnRight},
    {"ROUND", 1, 2, fnRound},
    {"SUB", 2, 3, fnSub},
    {"TODAY", 0, 0, fnToday},
    {"UPPER", 1, 1, fnUpper},
    {"YEAR", 1, 1, fnYear},
};

bool sameName(std::string_view a, const char* upperName)
{
    size_t i = 0;
    for (; i < a.size() && upperName[i]; ++i) {
        char c = a[i];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c != upperName[i])
            return false;
    }
    return i == a.size() && !upperName[i];
}

} // namespace

const FuncDef* findFunction(std::string_view name)
{
    for (const FuncDef& f : kFunctions)
        if (sameName(name, f.name))
            return &f;
    return nullptr;
}

} // namespace crv::expr::detail
