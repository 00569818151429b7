// Parsing: text to a Program, with names resolved against the thread's bindings.
#include "platform/runtime/expr/parser.h"

#include <algorithm>
#include <vector>

#include "platform/runtime/expr/binder.h"
#include "platform/runtime/expr/expression.h"
#include "platform/runtime/expr/name_scope.h"
#include "platform/runtime/values/text.h"

namespace crv::expr::detail {
namespace {

enum class Tok : uint8_t { End, Num, Text, Name, LParen, RParen, Comma, Op };

struct Token {
    Tok kind;
    std::string text; // operator, name (subscript normalised), literal text
    int pos;          // 1-based
};

struct ParseError {
    int code;
    int pos;
    std::string message;
};

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void fail(int code, int pos, const std::string& what)
{
    throw ParseError{code, pos, what + " at position " + std::to_string(pos)};
}

std::vector<Token> tokenize(std::string_view s)
{
    std::vector<Token> out;
    size_t i = 0;
    while (true) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n'))
            ++i;
        const int pos = int(i) + 1;
        if (i >= s.size()) {
            out.push_back({Tok::End, "", pos});
            return out;
        }
        const char c = s[i];
        if (isDigit(c) || (c == '.' && i + 1 < s.size() && isDigit(s[i + 1]))) {
            size_t j = i;
            while (j < s.size() && isDigit(s[j]))
                ++j;
            if (j < s.size() && s[j] == '.')
                for (++j; j < s.size() && isDigit(s[j]);)
                    ++j;
            out.push_back({Tok::Num, std::string(s.substr(i, j - i)), pos});
            i = j;
        } else if (c == '\'') {
            std::string t;
            size_t j = i + 1;
            for (;; ++j) {
                if (j >= s.size())
                    fail(kBadSyntax, pos, "Bad expression syntax: unterminated text");
                if (s[j] == '\'') {
                    if (j + 1 < s.size() && s[j + 1] == '\'') {
                        t += '\'';
                        ++j;
                        continue;
                    }
                    break;
                }
                t += s[j];
            }
            out.push_back({Tok::Text, std::move(t), pos});
            i = j + 1;
        } else if (isAlpha(c)) {
            size_t j = i;
            while (j < s.size() && (isAlpha(s[j]) || isDigit(s[j]) || s[j] == ':'))
                ++j;
            std::string name(s.substr(i, j - i));
            // Array elements are bound as NAME[i] or NAME[i,j]: take a constant subscript
            // into the name, without blanks.
            size_t k = j;
            while (k < s.size() && s[k] == ' ')
                ++k;
            if (k < s.size() && s[k] == '[') {
                name += '[';
                for (++k;; ++k) {
                    if (k >= s.size())
                        fail(kBadSyntax, int(k) + 1, "Bad expression syntax: ']' expected");
                    if (s[k] == ']')
                        break;
                    if (s[k] == ' ')
                        continue;
                    if (!isDigit(s[k]) && s[k] != ',')
                        fail(kBadSyntax, int(k) + 1, "Bad expression syntax: constant subscript expected");
                    name += s[k];
                }
                name += ']';
                j = k + 1;
            }
            out.push_back({Tok::Name, std::move(name), pos});
            i = j;
        } else if (c == '(' || c == ')' || c == ',') {
            out.push_back({c == '(' ? Tok::LParen : c == ')' ? Tok::RParen : Tok::Comma, std::string(1, c), pos});
            ++i;
        } else {
            static const char* const twoChar[] = {"<>", "~=", "<=", ">=", "=<", "=>"};
            std::string op(1, c);
            if (i + 1 < s.size())
                for (const char* t : twoChar)
                    if (t[0] == c && t[1] == s[i + 1])
                        op += s[i + 1];
            if (op.size() == 1 && std::string_view("+-*/%^&=<>~").find(c) == std::string_view::npos)
                fail(kBadSyntax, pos, std::string("Bad expression syntax: unexpected '") + c + "'");
            i += op.size();
            out.push_back({Tok::Op, std::move(op), pos});
        }
    }
}

class Parser {
public:
    Parser(std::vector<Token> toks, Program& p) : t_(std::move(toks)), p_(p) {}

    int parseAll()
    {
        if (peek().kind == Tok::End)
            fail(kBadSyntax, peek().pos, "Bad expression syntax: empty expression");
        const int root = parseOr();
        if (peek().kind != Tok::End)
            fail(kBadSyntax, peek().pos, "Bad expression syntax: operator expected");
        return root;
    }

private:
    const Token& peek(size_t ahead = 0) const { return t_[std::min(i_ + ahead, t_.size() - 1)]; }
    const Token& take() { return t_[i_ < t_.size() - 1 ? i_++ : i_]; }

    bool isOp(const Token& t, const char* op) const { return t.kind == Tok::Op && t.text == op; }
    bool isWord(const Token& t, const char* w) const { return t.kind == Tok::Name && upper(t.text) == w; }
    bool isNotEqual(size_t at) const { return isWord(peek(at), "NOT") && isOp(peek(at + 1), "="); }

    // Evaluation recurses once per level of the tree, and a chain of operators ("1+1+...")
    // grows it without any parentheses: the height and the size are bounded here, where the
    // text can still be refused with a message.
    int add(Node n)
    {
        int h = 0;
        for (int c : {n.a, n.b})
            if (c >= 0)
                h = std::max(h, height_[size_t(c)]);
        for (int c : n.args)
            h = std::max(h, height_[size_t(c)]);
        if (h + 1 > kMaxHeight)
            fail(kBadSyntax, peek().pos, "Bad expression syntax: too many operators in a row");
        if (p_.nodes.size() >= kMaxNodes)
            fail(kBadSyntax, peek().pos, "Bad expression syntax: expression too long");
        height_.push_back(h + 1);
        p_.nodes.push_back(std::move(n));
        return int(p_.nodes.size()) - 1;
    }
    static constexpr int kMaxHeight = 1000;
    static constexpr size_t kMaxNodes = 20000;
    int binary(Op op, int a, int b)
    {
        Node n;
        n.op = op;
        n.a = a;
        n.b = b;
        return add(std::move(n));
    }

    // Bounds the recursion, so that a hostile text cannot exhaust a thread's stack.
    struct Depth {
        Parser& p;
        explicit Depth(Parser& parser) : p(parser)
        {
            if (++p.depth_ > kMaxDepth)
                fail(kBadSyntax, p.peek().pos, "Bad expression syntax: nested too deeply");
        }
        ~Depth() { --p.depth_; }
    };
    static constexpr int kMaxDepth = 200;

    int parseOr()
    {
        const Depth d(*this);
        int l = parseAnd();
        while (isWord(peek(), "OR") || isWord(peek(), "XOR")) {
            const Op op = isWord(take(), "OR") ? Op::Or : Op::Xor;
            l = binary(op, l, parseAnd());
        }
        return l;
    }

    int parseAnd()
    {
        int l = parseNot();
        while (isWord(peek(), "AND")) {
            take();
            l = binary(Op::And, l, parseNot());
        }
        return l;
    }

    int parseNot()
    {
        if ((isWord(peek(), "NOT") && !isNotEqual(0)) || isOp(peek(), "~")) {
            const Depth d(*this);
            take();
            return binary(Op::Not, parseNot(), -1);
        }
        return parseComparison();
    }

    bool comparisonAhead(Cmp& c, size_t& width) const
    {
        const Token& t = peek();
        width = 1;
        if (isNotEqual(0)) {
            width = 2;
            c = Cmp::Ne;
            return true;
        }
        if (t.kind != Tok::Op)
            return false;
        const std::string& o = t.text;
        if (o == "=") c = Cmp::Eq;
        else if (o == "<>" || o == "~=") c = Cmp::Ne;
        else if (o == "<") c = Cmp::Lt;
        else if (o == ">") c = Cmp::Gt;
        else if (o == "<=" || o == "=<") c = Cmp::Le;
        else if (o == ">=" || o == "=>") c = Cmp::Ge;
        else return false;
        return true;
    }

    int parseComparison()
    {
        int l = parseConcat();
        Cmp c;
        size_t width;
        while (comparisonAhead(c, width)) {
            i_ += width;
            l = binary(Op::Cmp, l, parseConcat());
            p_.nodes[size_t(l)].cmp = c;
        }
        return l;
    }

    int parseConcat()
    {
        int l = parseAdditive();
        while (isOp(peek(), "&")) {
            take();
            l = binary(Op::Cat, l, parseAdditive());
        }
        return l;
    }

    int parseAdditive()
    {
        int l = parseMultiplicative();
        while (isOp(peek(), "+") || isOp(peek(), "-")) {
            const Op op = take().text == "+" ? Op::Add : Op::Sub;
            l = binary(op, l, parseMultiplicative());
        }
        return l;
    }

    int parseMultiplicative()
    {
        int l = parsePower();
        while (isOp(peek(), "*") || isOp(peek(), "/") || isOp(peek(), "%")) {
            const char o = take().text[0];
            l = binary(o == '*' ? Op::Mul : o == '/' ? Op::Div : Op::Mod, l, parsePower());
        }
        return l;
    }

    int parsePower()
    {
        int l = parseUnary();
        while (isOp(peek(), "^")) {
            take();
            l = binary(Op::Pow, l, parseUnary());
        }
        return l;
    }

    int parseUnary()
    {
        if (isOp(peek(), "-")) {
            const Depth d(*this);
            take();
            return binary(Op::Neg, parseUnary(), -1);
        }
        if (isOp(peek(), "+")) {
            const Depth d(*this);
            take();
            return parseUnary();
        }
        return parsePrimary();
    }

    int parsePrimary()
    {
        const Token t = take();
        Node n;
        switch (t.kind) {
        case Tok::Num:
            n.op = Op::Num;
            if (auto v = Number::parse(t.text))
                n.num = *v;
            else
                fail(kBadSyntax, t.pos, "Bad expression syntax: number out of range");
            return add(std::move(n));
        case Tok::Text:
            n.op = Op::Text;
            n.text = t.text;
            return add(std::move(n));
        case Tok::LParen: {
            const int inner = parseOr();
            if (peek().kind != Tok::RParen)
                fail(kBadSyntax, peek().pos, "Bad expression syntax: ')' expected");
            take();
            return inner;
        }
        case Tok::Name:
            if (peek().kind == Tok::LParen)
                return parseCall(t);
            return parseName(t);
        default:
            fail(kBadSyntax, t.pos, t.kind == Tok::End ? "Bad expression syntax: operand expected at the end"
                                                       : "Bad expression syntax: operand expected");
        }
    }

    int parseName(const Token& t)
    {
        static const char* const words[] = {"AND", "OR", "XOR", "NOT"};
        for (const char* w : words)
            if (isWord(t, w))
                fail(kBadSyntax, t.pos, "Bad expression syntax: operand expected");
        const Binding* b = resolveName(t.text);
        if (!b)
            fail(kUnknownVariable, t.pos, "Unknown variable " + t.text);
        Node n;
        n.text = t.text;
        if (b->ref.valid()) {
            n.op = Op::Var;
            n.ref = b->ref;
        } else {
            n.op = Op::Computed;
            n.compute = b->compute;
        }
        return add(std::move(n));
    }

    int parseCall(const Token& name)
    {
        const FuncDef* f = findFunction(name.text);
        if (!f)
            fail(kUnknownFunction, name.pos, "Unknown function " + name.text);
        take(); // (
        std::vector<int> args;
        if (peek().kind != Tok::RParen)
            for (;;) {
                args.push_back(parseOr());
                if (peek().kind != Tok::Comma)
                    break;
                take();
            }
        if (peek().kind != Tok::RParen)
            fail(kBadSyntax, peek().pos, "Bad expression syntax: ')' expected");
        take();
        if (args.size() < f->minArgs || args.size() > f->maxArgs)
            fail(kBadArguments, name.pos, "Wrong number of parameters for " + std::string(f->name));
        Node n;
        n.op = Op::Call;
        n.fn = f;
        n.args = std::move(args);
        n.text = f->name;
        return add(std::move(n));
    }

    std::vector<Token> t_;
    size_t i_ = 0;
    int depth_ = 0;
    std::vector<int> height_; // by node
    Program& p_;
};

} // namespace

ParseResult parse(std::string_view text, Program& out)
{
    try {
        Parser p(tokenize(text), out);
        out.root = p.parseAll();
        specialise(out);
        layBranches(out);
        return {};
    } catch (const ParseError& e) {
        out = Program();
        return {e.code, e.pos, e.message};
    }
}

} // namespace crv::expr::detail
