#include "platform/runtime/expr/expression.h"

#include "platform/runtime/expr/parser.h"

namespace crv::expr {
namespace {

thread_local int t_code = 0;
thread_local std::string t_message;

} // namespace

Expression::Expression() = default;
Expression::Expression(const Expression& o)
    : prog_(o.prog_ ? std::make_unique<detail::Program>(*o.prog_) : nullptr), text_(o.text_), code_(o.code_),
      position_(o.position_), message_(o.message_), evalCode_(o.evalCode_), evalMessage_(o.evalMessage_)
{
}
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(const Expression& o)
{
    if (this != &o)
        *this = Expression(o);
    return *this;
}
Expression& Expression::operator=(Expression&&) noexcept = default;
Expression::~Expression() = default;

Expression compile(std::string_view text)
{
    Expression e;
    e.text_ = std::string(text);
    auto prog = std::make_unique<detail::Program>();
    const detail::ParseResult r = detail::parse(text, *prog);
    if (r.code) {
        e.code_ = r.code;
        e.position_ = r.position;
        e.message_ = r.message;
        return e;
    }
    e.prog_ = std::move(prog);
    return e;
}

// Runs f on the program, turning a number out of range into the expression's error.
template <class R, class F>
R Expression::guarded(R failed, F f) const
{
    evalCode_ = 0;
    evalMessage_.clear();
    if (!prog_)
        return failed;
    try {
        detail::Evaluator ev(*prog_);
        return f(ev, prog_->root);
    } catch (const std::exception& x) {
        evalCode_ = kOverflow;
        evalMessage_ = std::string("Numeric overflow: ") + x.what();
        return failed;
    }
}

Value Expression::evaluate() const
{
    return guarded(Value(), [](detail::Evaluator& ev, int root) {
        const detail::Val v = ev.value(root);
        return v.isNum ? Value(v.num) : Value(v.text);
    });
}

bool Expression::isTrue() const
{
    return guarded(false, [](detail::Evaluator& ev, int) { return ev.truthOfRoot(); });
}

Value evaluate(std::string_view text)
{
    const Expression e = compile(text);
    Value v = e.evaluate();
    t_code = e.errorCode();
    t_message = e.error();
    return v;
}

int errorCode() { return t_code; }
const std::string& error() { return t_message; }

std::string quote(std::string_view text)
{
    std::string r = "'";
    for (char c : text) {
        r += c;
        if (c == '\'')
            r += '\'';
    }
    return r + "'";
}

} // namespace crv::expr
