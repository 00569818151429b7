#pragma once
// The compiled form of an expression: a tree of nodes in one vector, children by index.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/values/value.h"

namespace crv::expr::detail {

enum class Op : uint8_t {
    Num, Text, Var, Computed, Call,
    Neg, Pow, Mul, Div, Mod, Add, Sub, Cat,
    Cmp,               // comparison of a and b by `cmp`
    Not, And, Or, Xor,
    // Comparisons of a field with a literal that need no conversion, chosen when compiling.
    IntFieldCmp,       // integer, date or time field with a whole number
    DecFieldCmp,       // decimal field with a number exact at the field's places
    TextFieldCmp,      // text field with a text literal
    ProductFieldCmp,   // a small whole-number field times a decimal field with a number (a sign times an amount)
};

enum class Cmp : uint8_t { Eq, Ne, Lt, Gt, Le, Ge };

// A value during evaluation: a number, or text viewed in a field, a literal or a node's buffer.
struct Val {
    bool isNum = true;
    Number num;
    std::string_view text;

    static Val number(const Number& n) { return Val{true, n, {}}; }
    static Val of(std::string_view s) { return Val{false, Number(), s}; }
};

class Evaluator;
struct Node;
using FuncImpl = Val (*)(Evaluator&, const Node&);

struct FuncDef {
    const char* name; // upper case
    uint8_t minArgs, maxArgs;
    FuncImpl impl;
};
// The function of that name (any case), or nullptr.
const FuncDef* findFunction(std::string_view name);

struct Node {
    Op op = Op::Num;
    Cmp cmp = Cmp::Eq;
    int a = -1, b = -1;
    std::vector<int> args;
    VarRef ref;                     // Var and the field comparisons (ProductFieldCmp: the decimal)
    VarRef factor;                  // ProductFieldCmp: the whole-number field
    Number num;                     // Num
    std::string text;               // Text; Var and Computed: the name
    long long whole = 0;            // IntFieldCmp
    int128 raw = 0;                 // DecFieldCmp
    const FuncDef* fn = nullptr;    // Call
    std::function<Value()> compute; // Computed
    mutable std::string buf;        // text results of this node, reused between evaluations
    mutable Value held;             // Computed: the last value, kept alive for views into it
};

// The truth of a program as a list of tests with a jump for each outcome, so that a filter of
// ANDs, ORs and NOTs over field comparisons runs in a loop, not a recursion per operator.
struct Branch {
    enum Test : uint8_t { Whole, Decimal, Product, TextEq, General } test = General;
    Cmp cmp = Cmp::Eq;
    Kind kind = Kind::Long; // Whole: the field's kind
    int onTrue = 0, onFalse = 0; // the next test, or kTrue / kFalse
    const void* ptr = nullptr;
    const void* factor = nullptr; // Product: the whole-number field, of kind `kind`
    uint32_t size = 0;      // TextEq: the field's bytes
    int node = -1;          // General: evaluated by Evaluator::truth; TextEq: the literal's node
    long long whole = 0;
    int128 raw = 0;
    static constexpr int kTrue = -1, kFalse = -2;
};

struct Program {
    std::vector<Node> nodes;
    int root = -1;
    std::vector<Branch> branches; // empty: truth(root)
};

// Lays out p.branches for p.root (after specialise).
void layBranches(Program& p);

// Walks a program. Throws DecimalOverflow when a number outgrows its range.
class Evaluator {
public:
    explicit Evaluator(const Program& p) : p_(p) {}
    Val value(int node);
    bool truth(int node);
    // truth(root) through the program's branches when it has them.
    bool truthOfRoot();
    const Node& node(int i) const { return p_.nodes[size_t(i)]; }

private:
    const Program& p_;
};

// Kinds held as whole numbers: integers, dates and times.
inline bool wholeKind(Kind k)
{
    switch (k) {
    case Kind::Byte: case Kind::Short: case Kind::UShort: case Kind::Long: case Kind::ULong:
    case Kind::Date: case Kind::Time:
        return true;
    default:
        return false;
    }
}

// Conversions with the runtime's rules (value.h), without allocating.
Number toNumber(const Val& v);
std::string_view toText(const Val& v, std::string& scratch);
bool truthy(const Val& v);
int compare(const Val& a, const Val& b);
Val readVar(const VarRef& r);

} // namespace crv::expr::detail
