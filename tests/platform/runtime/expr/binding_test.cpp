#include <cstddef>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include "platform/runtime/data/schema.h"
#include "platform/runtime/expr/binder.h"
#include "platform/runtime/expr/expression.h"

namespace crv::expr {
namespace {

class BindingTest : public ::testing::Test {
protected:
    void TearDown() override { unbindAll(); }
};

TEST_F(BindingTest, LevelsHideAndUncoverOuterBindings)
{
    int32_t outer = 1, inner = 2, local = 3;
    bind("LOC:Value", outer);
    pushBind();
    EXPECT_EQ(evaluate("loc:value").text(), "1") << "outer bindings stay visible inside a level";
    bind("Loc:Value", inner);
    bind("Local", local);
    EXPECT_EQ(evaluate("LOC:VALUE + Local").text(), "5");
    EXPECT_TRUE(popBind());
    EXPECT_EQ(evaluate("LOC:Value").text(), "1");
    EXPECT_EQ(evaluate("Local").text(), "");
    EXPECT_EQ(errorCode(), kUnknownVariable);
    EXPECT_FALSE(popBind()) << "no level left to pop";
    EXPECT_EQ(boundCount(), 1u);

    bind("LOC:Value", inner); // the same level: replaced, not stacked
    EXPECT_EQ(boundCount(), 1u);
    EXPECT_TRUE(unbind("loc:value"));
    EXPECT_FALSE(unbind("loc:value"));
    EXPECT_EQ(evaluate("LOC:Value").text(), "");

    bind("A", outer);
    pushBind();
    bind("B", inner);
    unbindAll();
    EXPECT_EQ(boundCount(), 0u);
    EXPECT_FALSE(popBind());
}

TEST_F(BindingTest, CompiledExpressionReadsLiveValues)
{
    Decimal<9, 2> amount = 10;
    Str<10> status = "Open";
    bind("APV:Amount", amount);
    bind("APV:Status", status);
    const Expression e = compile("APV:Amount * 2 > 30 AND APV:Status = 'Open'");
    ASSERT_TRUE(e.ok()) << e.error();
    EXPECT_FALSE(e.isTrue());
    amount = 15.01;
    EXPECT_TRUE(e.isTrue());
    status = "Closed";
    EXPECT_FALSE(e.isTrue());
    EXPECT_EQ(e.evaluate().text(), "0");
}

TEST_F(BindingTest, ComputedNamesAreAskedAtEachEvaluation)
{
    int calls = 0;
    bind("MOD:Count", [&calls] { return Value(++calls); });
    const Expression e = compile("MOD:Count & '-' & MOD:Count");
    EXPECT_EQ(e.evaluate().text(), "1-2");
}

TEST_F(BindingTest, BindingsBelongToTheirThread)
{
    int32_t v = 5;
    bind("Shared", v);
    int code = 0;
    std::thread([&code] { code = compile("Shared = 5").errorCode(); }).join();
    EXPECT_EQ(code, kUnknownVariable);
    EXPECT_TRUE(compile("Shared = 5").isTrue());
}

TEST_F(BindingTest, UnboundPayrollAmountsStayUnreachable)
{
    Decimal<11, 2> salary = 90000;
    bind("PRE:Salary", salary);
    unbind("PRE:Salary");
    const Expression e = compile("PRE:Salary > 0");
    EXPECT_EQ(e.errorCode(), kUnknownVariable);
    EXPECT_EQ(e.evaluate().text(), "");
}

TEST_F(BindingTest, BindsEveryValueKind)
{
    Str<8> str = "ab";
    CStr<8> cstr = "cd";
    std::string text = "long text";
    Decimal<3, 0> d3 = 999;
    Decimal<31, 16> d31 = *Number::parse("-123456789012345.0000000000000001");
    uint8_t byte = 255;
    int16_t shrt = -32768;
    uint16_t ushrt = 65535;
    int32_t lng = -2147483647;
    uint32_t ulng = 4294967295u;
    double real = 0.1;
    float sreal = 0.5f;
    Date day = date(2, 29, 2024);
    Time time = timeOf(23, 59, 59, 99);
    // std::string names and values: these must reach the binder, not std::bind.
    const std::string strName = "K:Str";
    bind(strName, str);
    bind(std::string("K:CStr"), ref(cstr));
    bind("K:Text", text);
    std::function<Value()> computed = [] { return Value("computed"); };
    bind(std::string("K:Computed"), computed);
    bind("K:D3", d3);
    bind("K:D31", d31);
    bind("K:Byte", byte);
    bind("K:Short", shrt);
    bind("K:UShort", ushrt);
    bind("K:Long", lng);
    bind("K:ULong", ulng);
    bind("K:Real", real);
    bind("K:SReal", sreal);
    bind("K:Date", day);
    bind("K:Time", time);
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"K:Str & '|'", "ab      |"}, {"K:Str = 'ab'", "1"}, {"K:CStr & '|'", "cd|"}, {"K:Text", "long text"},
        {"K:D3 + 1", "1000"}, {"K:D31", "-123456789012345.0000000000000001"}, {"K:D31 < -123456789012345", "1"},
        {"K:Byte + 1", "256"}, {"K:Short", "-32768"}, {"K:UShort", "65535"}, {"K:Long - 1", "-2147483648"},
        {"K:ULong", "4294967295"}, {"K:Real * 3", "0.3"}, {"K:SReal = .5", "1"},
        {"K:Date = DATE(2,29,2024) AND MONTH(K:Date) = 2", "1"}, {"K:Time", "8640000"}, {"K:Computed", "computed"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(evaluate(c.text).text(), c.expected) << c.text << ": " << error();
}

// A record buffer as the schema generator lays one out, bound field by field.
struct Trans {
    Str<10> jobId;
    Decimal<15, 2> amount;
    Decimal<31, 16> rate;
    Date transDate;
    uint8_t posted;
    int32_t period[3];
    Str<4> code[2];
    std::string memo;
};

const data::FieldDesc kTransFields[] = {
    {"JobID", Kind::Str, offsetof(Trans, jobId), 10, 0, 0, 1, 1, false, ""},
    {"Amount", Kind::Decimal, offsetof(Trans, amount), sizeof(Decimal<15, 2>), 15, 2, 1, 1, false, ""},
    {"Rate", Kind::Decimal, offsetof(Trans, rate), sizeof(Decimal<31, 16>), 31, 16, 1, 1, false, ""},
    {"TransDate", Kind::Date, offsetof(Trans, transDate), 4, 0, 0, 1, 1, false, ""},
    {"Posted", Kind::Byte, offsetof(Trans, posted), 1, 0, 0, 1, 1, false, ""},
    {"Period", Kind::Long, offsetof(Trans, period), 4, 0, 0, 3, 1, false, ""},
    {"Code", Kind::Str, offsetof(Trans, code), 4, 0, 0, 2, 1, false, ""},
    {"Memo", Kind::String, offsetof(Trans, memo), sizeof(std::string), 0, 0, 1, 1, true, ""},
};
const data::FileDesc kTrans = {"TRANS", "TRN", "TRANS", kTransFields, 8, nullptr, 0, nullptr, 0, sizeof(Trans), nullptr};

TEST_F(BindingTest, FilterOverARecordBufferThatChangesBetweenCalls)
{
    Trans rec;
    bindRecord(kTrans, &rec);
    const Expression filter = compile(
        "UPPER(TRN:JobID) = 'J1' AND TRN:Amount >= 100.50 AND TRN:TransDate >= DATE(1,1,2024) "
        "AND TRN:Posted AND TRN:Period[2] = 7 AND trn:code[2] = 'AB' AND TRN:Memo <> ''");
    ASSERT_TRUE(filter.ok()) << filter.error();

    struct Row {
        const char* job;
        const char* amount;
        Date when;
        uint8_t posted;
        int32_t period2;
        const char* code2;
        const char* memo;
        bool passes;
    } rows[] = {
        {"j1", "100.50", date(1, 1, 2024), 1, 7, "AB", "x", true},
        {"j2", "100.50", date(1, 1, 2024), 1, 7, "AB", "x", false},
        {"J1", "100.49", date(1, 1, 2024), 1, 7, "AB", "x", false},
        {"J1", "5000", date(12, 31, 2023), 1, 7, "AB", "x", false},
        {"J1", "5000", date(1, 2, 2024), 0, 7, "AB", "x", false},
        {"J1", "5000", date(1, 2, 2024), 1, 6, "AB", "x", false},
        {"J1", "5000", date(1, 2, 2024), 1, 7, "AC", "x", false},
        {"J1", "5000", date(1, 2, 2024), 1, 7, "AB", "", false},
        {"J1  ", "-0.01", date(1, 2, 2024), 1, 7, "AB", "memo", false},
    };
    for (const Row& r : rows) {
        rec.jobId = r.job;
        rec.amount = *Number::parse(r.amount);
        rec.transDate = r.when;
        rec.posted = r.posted;
        rec.period[1] = r.period2;
        rec.code[1] = r.code2;
        rec.memo = r.memo;
        EXPECT_EQ(filter.isTrue(), r.passes) << r.job << " " << r.amount << " " << r.code2;
        EXPECT_EQ(filter.evaluate().text(), r.passes ? "1" : "0");
    }

    rec.rate = *Number::parse("0.0000000000000001");
    rec.amount = *Number::parse("0.01");
    EXPECT_EQ(evaluate("TRN:Rate * 3 + TRN:Amount").text(), "0.0100000000000003");
    EXPECT_EQ(evaluate("TRN:Period").text(), "") << "an array is named by its elements";
    EXPECT_EQ(evaluate("TRN:Period[4]").text(), "");
    EXPECT_EQ(errorCode(), kUnknownVariable);
}

// The direct comparisons chosen at compile time must agree with the general path.
TEST_F(BindingTest, FieldLiteralShortcutsAgreeWithGeneralComparison)
{
    int32_t n = 0;
    int16_t sign = 1;
    Decimal<9, 2> d;
    Str<6> s;
    bind("N", n);
    bind("SG", sign);
    bind("D", d);
    bind("S", s);
    const char* ops[] = {"=", "<>", "<", ">", "<=", ">="};
    for (const char* op : ops)
        for (int v : {-2, 0, 3}) {
            n = v;
            sign = int16_t(v < 0 ? -1 : 1);
            d = Number::fromScaled(v * 100 + 5, 2);
            s = v < 0 ? "a" : v == 0 ? "b  " : "c";
            const std::string o = op;
            // Field on the left, literal on the right, and mirrored; an expression on one side
            // (N+0) takes the general path.
            EXPECT_EQ(compile("N" + o + "0").isTrue(), compile("N+0" + o + "0").isTrue()) << v << op;
            EXPECT_EQ(compile("0" + o + "N").isTrue(), compile("0" + o + "N+0").isTrue()) << v << op;
            EXPECT_EQ(compile("D" + o + "0.05").isTrue(), compile("D+0" + o + "0.05").isTrue()) << v << op;
            EXPECT_EQ(compile("D" + o + "0.051").isTrue(), compile("D+0" + o + "0.051").isTrue()) << v << op;
            EXPECT_EQ(compile("S" + o + "'b'").isTrue(), compile("S&''" + o + "'b'").isTrue()) << v << op;
            EXPECT_EQ(compile("'b'" + o + "S").isTrue(), compile("'b'" + o + "S&''").isTrue()) << v << op;
            // A sign times an amount, either way round, as the ledger's signed amount is bound.
            for (const char* lit : {"0.05", "-0.05", "2.05", "0.051"}) {
                const std::string l = lit;
                EXPECT_EQ(compile("(SG*D)" + o + l).isTrue(), compile("(SG*D)+0" + o + l).isTrue()) << v << op << l;
                EXPECT_EQ(compile(l + o + "D*SG").isTrue(), compile(l + o + "D*SG+0").isTrue()) << v << op << l;
            }
        }
}

// A filter's truth runs as a list of tests with jumps: for every combination of its operands'
// outcomes it must give what the operators give when evaluated as a value.
TEST_F(BindingTest, FilterTruthAgreesWithTheOperatorsValue)
{
    int32_t n = 0;
    uint8_t flag = 0;
    Decimal<9, 2> d;
    Str<4> s;
    bind("N", n);
    bind("F", flag);
    bind("D", d);
    bind("S", s);
    const char* filters[] = {
        "N > 0 AND F",
        "(S = 'ab' OR S = 'abcde') AND NOT D >= 1.5",
        "NOT (N = 1 OR F) AND S <> ''",
        "N < 2 OR (F AND (D > 0 OR S = 'a')) OR NOT N >= 0",
        "NOT NOT F AND (N = 1 XOR S = 'ab')",
        "(N = 1 AND F) OR (N <> 1 AND NOT F) OR D = 2.25",
        "S AND N > 0",
        "NOT (S = 'ab' AND (N <= 0 OR NOT F))",
    };
    const char* texts[] = {"ab", "a", "", "abcd"};
    for (const char* f : filters) {
        const Expression e = compile(f);
        ASSERT_TRUE(e.ok()) << f << ": " << e.error();
        for (int v : {-1, 1, 3})
            for (uint8_t fl : {uint8_t(0), uint8_t(1)})
                for (int t = 0; t < 4; ++t) {
                    n = v, flag = fl;
                    d = Number::fromScaled(v * 75, 2);
                    s = texts[t];
                    if (t == 1) // padded with NULs, as a record read from a file may be
                        std::memset(s.data() + 1, 0, s.size() - 1);
                    EXPECT_EQ(e.isTrue(), !e.evaluate().number().isZero()) << f << " N=" << v << " F=" << int(fl)
                                                                          << " S=" << texts[t];
                }
    }
}

} // namespace
} // namespace crv::expr
