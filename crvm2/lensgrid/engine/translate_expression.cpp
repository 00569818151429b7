#include "crvm2/lensgrid/engine/translate_expression.h"

#include <cctype>
#include <fmt/format.h>
#include <optional>

#include "crvdata/SYSTEMS.h"
#include "crvm2/lensgrid/binding/bind_variables.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/expr/expression.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::lensgrid {
namespace {

constexpr size_t kExpressionWidth = 2000;

thread_local std::string g_problem;

bool startsWithNoCase(std::string_view s, std::string_view prefix)
{
    if (s.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(s[i])) != std::toupper(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// Replaces every "{from}" by "{to}": each later search starts just after the brace of the
// previous replacement, so a caption equal to its own label ends the loop.
void substitute(std::string& text, std::string_view caption, std::string_view label)
{
    const std::string from = "{" + std::string(caption) + "}";
    const std::string to = "{" + std::string(label) + "}";
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
        text.replace(at, from.size(), to);
}

// The company's setting behind a constant, read when the text is translated.
std::optional<std::string> constantValue(std::string_view name)
{
    using namespace crvdata;
    const std::string n = crv::upper(name);
    if (n == "CURFP")
        return std::to_string(CURRENTFISCALPERIOD);
    if (n == "TODAY")
        return std::string("TODAY()");
    if (n == "JNL")
        return std::to_string(JOBIDLEN);
    if (n == "CCL")
        return std::to_string(COSTCODELEN);
    static const char* const company[] = {"SEG1", "SEG2", "SEG3", "DEPSEG", "RETEARN", "CUREARN", "MACCT", "CCMETHOD"};
    bool known = false;
    for (const char* c : company)
        known = known || n == c;
    if (!known)
        return std::nullopt;
    const bool wasOpen = SYSTEMS.isOpen();
    if (!wasOpen && SYSTEMS.open() != 0)
        return std::string(n.starts_with("SEG") || n == "DEPSEG" || n == "CCMETHOD" ? "0" : "''");
    SYSTEMS.clear();
    SYSTEMS.set();
    if (SYSTEMS.next() != 0)
        SYSTEMS.clear();
    std::string v;
    if (n == "SEG1")
        v = std::to_string(SYS.Segment1Digits);
    else if (n == "SEG2")
        v = std::to_string(SYS.Segment2Digits);
    else if (n == "SEG3")
        v = std::to_string(SYS.Segment3Digits);
    else if (n == "DEPSEG")
        v = std::to_string(SYS.DepartmentSegment);
    else if (n == "CCMETHOD")
        v = crv::toText(SYS.EstimatedCompletionMethod.number());
    else if (n == "RETEARN")
        v = crv::expr::quote(SYS.RetainedEarnings.clip());
    else if (n == "CUREARN")
        v = crv::expr::quote(SYS.CurrentEarnings.clip());
    else
        v = crv::expr::quote(SYS.MissingAccounts.clip());
    if (!wasOpen)
        SYSTEMS.close();
    return v;
}

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':'; }

// The text with its single-quoted literals kept apart: f sees each unquoted piece.
template <class F>
std::string outsideQuotes(const std::string& text, F f)
{
    std::string out, piece;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\'') {
            piece += text[i];
            continue;
        }
        out += f(piece);
        piece.clear();
        const size_t end = text.find('\'', i + 1);
        const size_t stop = end == std::string::npos ? text.size() : end + 1;
        out.append(text, i, stop - i);
        i = stop - 1;
    }
    return out + f(piece);
}

// Double-quoted literals become single-quoted ones, their inner single quotes doubled.
std::string singleQuotes(const std::string& text)
{
    std::string out;
    char quote = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!quote) {
            if (c == '"') {
                quote = '"';
                out += '\'';
            } else {
                if (c == '\'')
                    quote = '\'';
                out += c;
            }
        } else if (quote == '"') {
            if (c == '"')
                quote = 0, out += '\'';
            else if (c == '\'')
                out += "''";
            else
                out += c;
        } else {
            out += c;
            if (c == '\'')
                quote = 0;
        }
    }
    return out;
}

// Parenthesis depth across single-quoted text, fed one character at a time.
struct Nesting {
    int depth = 0;
    char quote = 0;

    // Takes c; false when c is a quote or stands inside quoted text.
    bool step(char c)
    {
        if (quote) {
            if (c == quote)
                quote = 0;
            return false;
        }
        if (c == '\'') {
            quote = c;
            return false;
        }
        if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        return true;
    }
};

// The index of the parenthesis that closes the one at open, npos when none does.
size_t closing(const std::string& s, size_t open)
{
    Nesting n;
    for (size_t i = open; i < s.size(); ++i) {
        if (n.step(s[i]) && s[i] == ')' && n.depth == 0)
            return i;
    }
    return std::string::npos;
}

// MID( to SUB(, LIST( to INLIST(, outside quotes and as whole words. The runtime's SUB without
// a length runs to the end, as a two-argument MID does, so the arguments stay as written: a
// rewrite that repeated one would double the text at every level of nesting.
std::string rewriteFunctions(const std::string& text)
{
    std::string s = text;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\'') {
            const size_t end = s.find('\'', i + 1);
            if (end == std::string::npos)
                break;
            i = end;
            continue;
        }
        if (i > 0 && isWordChar(s[i - 1]))
            continue;
        if (startsWithNoCase(std::string_view(s).substr(i), "LIST(")) {
            s.replace(i, 4, "INLIST");
            i += 5;
        } else if (startsWithNoCase(std::string_view(s).substr(i), "MID(")) {
            s.replace(i, 3, "SUB");
            i += 2;
        }
    }
    return s;
}

// "A contains B": the operands are the nearest whole terms on each side.
std::string rewriteContains(const std::string& text)
{
    std::string s = text;
    for (;;) {
        size_t at = std::string::npos;
        char quote = 0;
        for (size_t i = 0; i + 8 <= s.size(); ++i) {
            const char c = s[i];
            if (quote) {
                if (c == quote)
                    quote = 0;
                continue;
            }
            if (c == '\'') {
                quote = c;
                continue;
            }
            if (startsWithNoCase(std::string_view(s).substr(i), "contains") && (i == 0 || !isWordChar(s[i - 1])) &&
                (i + 8 == s.size() || !isWordChar(s[i + 8]))) {
                at = i;
                break;
            }
        }
        if (at == std::string::npos)
            return s;
        // Left operand: a name, a literal or a parenthesised term, possibly a call.
        size_t l = at;
        while (l > 0 && s[l - 1] == ' ')
            --l;
        size_t lstart = l;
        if (lstart > 0 && s[lstart - 1] == '\'') {
            lstart = s.rfind('\'', lstart - 2);
            while (lstart > 0 && s[lstart - 1] == '\'') // a doubled quote inside
                lstart = s.rfind('\'', lstart - 2);
        } else if (lstart > 0 && s[lstart - 1] == ')') {
            int depth = 0;
            for (size_t i = lstart; i-- > 0;) {
                if (s[i] == ')')
                    ++depth;
                else if (s[i] == '(' && --depth == 0) {
                    lstart = i;
                    break;
                }
            }
            while (lstart > 0 && isWordChar(s[lstart - 1]))
                --lstart;
        } else {
            while (lstart > 0 && (isWordChar(s[lstart - 1]) || s[lstart - 1] == '.'))
                --lstart;
        }
        size_t r = at + 8;
        while (r < s.size() && s[r] == ' ')
            ++r;
        size_t rend = r;
        if (rend < s.size() && s[rend] == '\'') {
            rend = s.find('\'', rend + 1);
            while (rend != std::string::npos && rend + 1 < s.size() && s[rend + 1] == '\'')
                rend = s.find('\'', rend + 2);
            rend = rend == std::string::npos ? s.size() : rend + 1;
        } else {
            while (rend < s.size() && (isWordChar(s[rend]) || s[rend] == '.'))
                ++rend;
            if (rend < s.size() && s[rend] == '(') {
                const size_t c = closing(s, rend);
                rend = c == std::string::npos ? s.size() : c + 1;
            }
        }
        const std::string a = s.substr(lstart, l - lstart), b = s.substr(r, rend - r);
        s.replace(lstart, rend - lstart, "INSTRING(UPPER(" + b + "),UPPER(" + a + "),1,1)");
    }
}

} // namespace

const std::string& translationProblem() { return g_problem; }

int SubstituteUserDefinedFields()
{
    g_problem.clear();
    std::string text(ExpressionBuffer.clip());
    for (size_t i = 1; i <= AvailableQueue.records(); ++i) {
        const AvailableRow& a = AvailableQueue.entry(i);
        if (a.AVUSERDEF.view().starts_with("User Defined"))
            substitute(text, a.AVFIELDNAME.clip(), a.AVUSERDEF.clip());
    }
    for (size_t i = 1; i <= UsedQueue.records(); ++i) {
        const UsedRow& u = UsedQueue.entry(i);
        if (u.UQUSERDEF.view().starts_with("User Defined"))
            substitute(text, u.UQFIELDNAME.clip(), u.UQUSERDEF.clip());
    }
    // A text that grows past the buffer is refused by the translation, never cut here.
    if (text.size() > kExpressionWidth)
        g_problem = "Expression too long after translation";
    ExpressionBuffer = text;
    return 0;
}

std::string rewriteOwnTokens(std::string& text)
{
    // Constants, outside quoted text: {CurFP} ... and the simple filter's {Today}.
    std::string problem;
    std::string s = outsideQuotes(text, [&](const std::string& piece) {
        std::string out;
        for (size_t i = 0; i < piece.size(); ++i) {
            if (piece[i] == '{') {
                const size_t close = piece.find('}', i);
                if (close != std::string::npos) {
                    if (auto v = constantValue(std::string_view(piece).substr(i + 1, close - i - 1))) {
                        out += *v;
                        i = close;
                        continue;
                    }
                }
            }
            out += piece[i];
        }
        return out;
    });
    s = singleQuotes(s);
    Nesting n;
    for (char c : s) {
        if (n.step(c) && c == ')' && n.depth < 0)
            break;
    }
    if (n.depth != 0)
        return "PROBLEM: Missing Parenthesis";
    s = rewriteContains(rewriteFunctions(s));
    if (s.size() > kExpressionWidth)
        return "Expression too long after translation";
    text = std::move(s);
    return {};
}

int TranslateExpression(bool isFilter)
{
    if (isFilter && TranslationSkipped)
        return 0;
    if (!g_problem.empty()) { // left by the substitution
        crv::message(g_problem, "Illegal Expression", crv::Icon::Exclamation);
        return 1;
    }
    if (BindViewVariables() != 0) {
        g_problem = BindingProblem.empty() ? std::string("Expression too long after translation") : BindingProblem;
        crv::message(g_problem, "Illegal Expression", crv::Icon::Exclamation);
        return 1;
    }
    std::string text(ExpressionBuffer.clip());
    if (std::string p = rewriteOwnTokens(text); !p.empty()) {
        g_problem = p;
        crv::message(p, p.starts_with("PROBLEM") ? "" : "Illegal Expression", crv::Icon::Exclamation);
        return 1;
    }
    // A caption the report type's tables do not know would only fail row by row.
    char quote = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (quote) {
            if (text[i] == quote)
                quote = 0;
        } else if (text[i] == '\'') {
            quote = '\'';
        } else if (text[i] == '{') {
            const size_t close = text.find('}', i);
            g_problem = fmt::format("Unknown field {} for report type {}.",
                                    text.substr(i, close == std::string::npos ? std::string::npos : close - i + 1),
                                    crv::clip(crvdata::REPORTFILTER.view().substr(0, 30)));
            crv::message(g_problem, "Illegal Expression", crv::Icon::Exclamation);
            return 1;
        }
    }
    ExpressionBuffer = text;
    return 0;
}

} // namespace crvm2::lensgrid
