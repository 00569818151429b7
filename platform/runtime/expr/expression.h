#pragma once
// The runtime's expression language, for filters and formulas over bound names.
//
// Results: a comparison or logical operator gives the number 1 or 0 (text "1"/"0"); arithmetic
// gives an exact crv::Number; '&' and the text functions give text. Where both sides are
// numbers (or a number and numeric text) comparison is numeric; otherwise it is text, case
// sensitive, trailing blanks ignored. In a condition a number is true when non-zero, text when
// it is not blank and not a numeric zero.
//
// Precedence, highest first: parentheses and functions; unary - +; ^; * / %; + -; &;
// comparisons (= <> ~= NOT= < > <= >= =< =>); NOT ~; AND; OR XOR. Binary operators group left.
// Division by zero gives 0, as the runtime's does.
//
// Names: letters, digits, '_' and ':' ("GLT:Amount"), any case, with a constant subscript for
// array elements ("PRE:Rate[2]"). Text literals in single quotes, '' for a quote.
// Functions, any case: ABS ALL CHOOSE CLIP CLOCK DATE DAY INLIST INRANGE INSTRING INT LEFT LEN
// LOWER MONTH NUMERIC RIGHT ROUND SUB TODAY UPPER YEAR (their edges: functions.cpp).
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/values/value.h"

namespace crv::expr {

// Error codes, as errorCode() reports them.
enum : int {
    kBadSyntax = 800,       // "Bad expression syntax"
    kUnknownVariable = 801, // "Unknown variable"
    kUnknownFunction = 802, // "Unknown function"
    kBadArguments = 803,    // "Wrong number of parameters"
    kOverflow = 804,        // "Numeric overflow" (while evaluating)
};

namespace detail {
struct Program;
}

// A compiled expression: parsed once, names resolved to their storage when compiled, then
// evaluated against the live values as often as needed. Evaluation reuses the expression's own
// buffers, so one Expression is evaluated by one thread at a time (copies are independent).
class Expression {
public:
    Expression();
    Expression(const Expression&);
    Expression(Expression&&) noexcept;
    Expression& operator=(const Expression&);
    Expression& operator=(Expression&&) noexcept;
    ~Expression();

    // False when compiling failed (or nothing was compiled); the expression is then never evaluated.
    bool ok() const { return prog_ && code_ == 0; }
    // 0, a compile error, or the error of the last evaluation.
    int errorCode() const { return code_ ? code_ : evalCode_; }
    const std::string& error() const { return code_ ? message_ : evalMessage_; }
    // 1-based character position of a compile error; 0 otherwise.
    int errorPosition() const { return position_; }
    const std::string& text() const { return text_; }

    // The value; an empty text when compiling or evaluating failed (errorCode() says why).
    Value evaluate() const;
    // The value as a condition: false when it cannot be evaluated.
    bool isTrue() const;

private:
    friend Expression compile(std::string_view text);
    template <class R, class F>
    R guarded(R failed, F f) const;
    std::unique_ptr<detail::Program> prog_;
    std::string text_;
    int code_ = 0;
    int position_ = 0;
    std::string message_;
    mutable int evalCode_ = 0;
    mutable std::string evalMessage_;
};

// Parses the text and resolves its names against this thread's bindings. The compiled form keeps
// the storage it resolved: later bind changes do not affect it, and the storage must outlive it.
Expression compile(std::string_view text);

// Compiles and evaluates once. On failure it returns empty text and errorCode()/error() say
// why; on success they are cleared.
Value evaluate(std::string_view text);
int errorCode();
const std::string& error();

// The text of a value written as a literal of the language: 'O''Brien'. For callers that
// build expression text from data or user input.
std::string quote(std::string_view text);

} // namespace crv::expr
