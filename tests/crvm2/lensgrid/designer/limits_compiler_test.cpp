// The simple-filter compiler as a table: element kinds, operators and values to filter text,
// and each text evaluated against one fixture row.
#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "crvm2/lensgrid/engine/limits_compiler.h"
#include "platform/runtime/expr/binder.h"
#include "platform/runtime/expr/expression.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/values/str.h"

namespace {

using namespace crvm2::lensgrid;
using crvdata::CRLIMITS_Record;
using crvdata::LIMLIST_Record;

// The fixture row, by caption.
crv::Str<30> jobId = "K100", customer = "O'Brien & Sons";
uint32_t period = 6, vendor = 42;
double amount = 12.5;
crv::Date posted = crv::date(3, 15, 2024);

// Captions to bound names and "contains" to the runtime's INSTRING, as the report view
// translates them; enough for these cases.
std::string translate(std::string text)
{
    static const std::map<std::string, std::string> names = {{"Job ID", "JobID"},       {"Customer", "Customer"},
                                                             {"Fiscal Period", "Period"}, {"Vendor ID", "Vendor"},
                                                             {"Amount", "Amount"},       {"Date", "Posted"}};
    for (auto& [caption, name] : names)
        for (size_t at; (at = text.find("{" + caption + "}")) != std::string::npos;)
            text.replace(at, caption.size() + 2, name);
    static const std::regex contains(R"((\w+) contains ('(?:[^']|'')*'|[0-9.]+))");
    text = std::regex_replace(text, contains, "INSTRING($2,$1,1,1)");
    return text;
}

bool holds(const std::string& filter)
{
    crv::expr::bind("JobID", jobId);
    crv::expr::bind("Customer", customer);
    crv::expr::bind("Period", period);
    crv::expr::bind("Vendor", vendor);
    crv::expr::bind("Amount", amount);
    crv::expr::bind("Posted", posted.days);
    crv::expr::Expression e = crv::expr::compile(translate(filter));
    EXPECT_TRUE(e.ok()) << filter << ": " << e.error();
    const bool r = e.isTrue();
    crv::expr::unbindAll();
    return r;
}

CRLIMITS_Record element(const char* prefix, const char* field, const char* picture, const char* op)
{
    CRLIMITS_Record e{};
    e.PREFIX = prefix;
    e.FieldName = field;
    e.FieldPicture = picture;
    e.OPERATOR = op;
    return e;
}

std::vector<LIMLIST_Record> noMembers(uint32_t) { return {}; }

struct Case {
    const char* name;
    CRLIMITS_Record e;
    const char* text;
    bool matches;
};

CRLIMITS_Record text(const char* field, const char* op, const char* v1, const char* v2 = "")
{
    CRLIMITS_Record e = element("", field, "@s10", op);
    e.StringValue1 = v1;
    e.StringValue2 = v2;
    return e;
}
CRLIMITS_Record whole(const char* field, const char* op, uint32_t v1, uint32_t v2 = 0)
{
    CRLIMITS_Record e = element("", field, "@n-4", op);
    e.NUMERICVALUE1 = v1;
    e.NUMERICVALUE2 = v2;
    return e;
}
CRLIMITS_Record decimal(const char* op, double v1, double v2 = 0)
{
    CRLIMITS_Record e = element("", "Amount", "@n-15.2", op);
    e.REAL1 = v1;
    e.REAL2 = v2;
    return e;
}
CRLIMITS_Record date(const char* op, crv::Date v1, crv::Date v2 = {})
{
    CRLIMITS_Record e = element("", "Date", "@d1", op);
    e.NUMERICVALUE1 = uint32_t(v1.days);
    e.NUMERICVALUE2 = uint32_t(v2.days);
    return e;
}
CRLIMITS_Record constant(CRLIMITS_Record e, const char* name)
{
    e.CONSTANT = name;
    return e;
}

TEST(SimpleFilterCompiler, EveryKindAndOperatorCompilesToTextThatSelectsWhatItSays)
{
    const Case cases[] = {
        {"text equal", text("Job ID", "is equal to", "K100"), "{Job ID} = 'K100'", true},
        {"text not equal", text("Job ID", "is not equal to", "K100"), "{Job ID} NOT= 'K100'", false},
        {"text greater", text("Job ID", "is greater than", "A"), "{Job ID} > 'A'", true},
        {"text less or equal", text("Job ID", "is less than or equal to", "K0"), "{Job ID} <= 'K0'", false},
        {"text range", text("Job ID", "is within this range:", "A", "M"), "({Job ID} >= 'A' AND {Job ID} <= 'M')", true},
        {"text begins with", text("Job ID", "begins with", "K1"), "LEFT({Job ID},2) = 'K1'", true},
        {"text begins with other", text("Job ID", "begins with", "K2"), "LEFT({Job ID},2) = 'K2'", false},
        {"text contains", text("Job ID", "contains", "10"), "{Job ID} contains '10'", true},
        {"quoted equal", text("Customer", "is equal to", "O'Brien & Sons"), "{Customer} = 'O''Brien & Sons'", true},
        {"quoted begins with", text("Customer", "begins with", "O'B"), "LEFT({Customer},3) = 'O''B'", true},
        {"quote cannot widen", text("Customer", "is equal to", "x' OR 'a'='a"), "{Customer} = 'x'' OR ''a''=''a'", false},
        {"whole greater", whole("Fiscal Period", "is greater than", 5), "{Fiscal Period} > 5", true},
        {"whole range", whole("Fiscal Period", "is within this range:", 1, 3), "({Fiscal Period} >= 1 AND {Fiscal Period} <= 3)", false},
        {"whole zero", whole("Fiscal Period", "is greater than or equal to", 0), "{Fiscal Period} >= 0", true},
        {"whole begins with", whole("Fiscal Period", "begins with", 6), "{Fiscal Period} = 6", true},
        {"decimal less", decimal("is less than", 12.75), "{Amount} < 12.75", true},
        {"decimal zero", decimal("is greater than", 0), "{Amount} > 0", true},
        {"decimal range", decimal("is within this range:", 10, 12.5), "({Amount} >= 10 AND {Amount} <= 12.5)", true},
        {"decimal begins with", decimal("begins with", 12.5), "{Amount} = 12.5", true},
        {"date on or after", date("is greater than or equal to", crv::date(3, 15, 2024)), "{Date} >= DATE(3,15,2024)", true},
        {"date range", date("is within this range:", crv::date(1, 1, 2024), crv::date(3, 31, 2024)),
         "({Date} >= DATE(1,1,2024) AND {Date} <= DATE(3,31,2024))", true},
        {"date begins with", date("begins with", crv::date(3, 15, 2024)), "{Date} = DATE(3,15,2024)", true},
        {"today", constant(date("is less than or equal to", {}), "Today"), "{Date} <= TODAY()", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CompiledFilter f = compileElements({c.e}, noMembers);
        EXPECT_EQ(f.text, c.text);
        EXPECT_FALSE(f.tooLong);
        EXPECT_EQ(holds(f.text), c.matches);
    }
}

TEST(SimpleFilterCompiler, ConstantsGoInBracesForEveryKind)
{
    EXPECT_EQ(compileElements({constant(whole("Fiscal Period", "is equal to", 3), "CurFP")}, noMembers).text,
              "{Fiscal Period} = {CurFP}");
    EXPECT_EQ(compileElements({constant(text("Job ID", "is equal to", "X"), "JNL")}, noMembers).text, "{Job ID} = {JNL}");
}

TEST(SimpleFilterCompiler, ElementsJoinByTheirPrefixesAndTheFirstJoinsNothing)
{
    CRLIMITS_Record second = whole("Fiscal Period", "is greater than", 6);
    second.PREFIX = "AND";
    CRLIMITS_Record third = decimal("is greater than", 100);
    third.PREFIX = "OR";
    CRLIMITS_Record first = text("Job ID", "is equal to", "A100");
    EXPECT_EQ(compileElements({first, second, third}, noMembers).text,
              "{Job ID} = 'A100' AND {Fiscal Period} > 6 OR {Amount} > 100");
    // A first element that kept a prefix (its predecessor was deleted) still leads cleanly.
    EXPECT_EQ(compileElements({second}, noMembers).text, "{Fiscal Period} > 6");
    EXPECT_EQ(compileElements({}, noMembers).text, "");
}

TEST(SimpleFilterCompiler, ValueListsBecomeAlternativesOfTheirMembers)
{
    CRLIMITS_Record jobs = text("Job ID", "is in this list:", "");
    jobs.LimitID = 7;
    CRLIMITS_Record vendors = whole("Vendor ID", "is in this list:", 0);
    vendors.LimitID = 8;
    vendors.PREFIX = "AND";
    auto members = [](uint32_t id) {
        std::vector<LIMLIST_Record> m(2);
        m[0].LimitValue = "A100", m[1].LimitValue = id == 7 ? "K'100" : "B200";
        m[0].NumericValue = 41, m[1].NumericValue = 42;
        return m;
    };
    const std::string f = compileElements({jobs, vendors}, members).text;
    EXPECT_EQ(f, "( {Job ID} = 'A100' OR {Job ID} = 'K''100') AND ( {Vendor ID} = 41 OR {Vendor ID} = 42)");
    jobId = "K'100";
    EXPECT_TRUE(holds(f));
    jobId = "K100";
    EXPECT_FALSE(holds(f));
    EXPECT_EQ(compileElements({jobs}, noMembers).text, "()");
}

TEST(SimpleFilterCompiler, AFilterOverTheLimitKeepsWholeElementsAndSaysSo)
{
    std::vector<CRLIMITS_Record> many;
    for (int i = 0; i < 80; ++i) {
        CRLIMITS_Record e = text("Job ID", "is not equal to", "ABCDEFGHIJ");
        e.PREFIX = i ? "AND" : "";
        many.push_back(e);
    }
    const CompiledFilter f = compileElements(many, noMembers);
    EXPECT_TRUE(f.tooLong);
    EXPECT_LE(f.text.size(), kFilterLimit);
    EXPECT_EQ(f.text.substr(f.text.size() - 12), "'ABCDEFGHIJ'");
}

} // namespace
