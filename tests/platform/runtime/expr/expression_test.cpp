#include "platform/runtime/expr/expression.h"

#include <gtest/gtest.h>

#include "platform/runtime/expr/binder.h"
#include "platform/runtime/values/date.h"

namespace crv::expr {
namespace {

// Variables and fields of the kinds filters name, bound as the report and browse code binds them.
class ExpressionTest : public ::testing::Test {
protected:
    Str<1> payStatus = "o";
    uint16_t fpPosted = 5, voidId = 0, fiscalPeriod = 3, reconciled = 1;
    Date invoiceDate = date(7, 4, 2024);
    Str<10> jobId = "j100";
    Str<1> accountType = "V";
    Str<30> reportType = "Universal Job Report", locReportName = "Universal Job Report";
    int32_t reportId = 12, globalReportLimit = 12;
    uint8_t aging1 = 1, active = 1, closed = 0, showReconciled = 0;
    Str<20> paidBy = "Employer";
    Str<20> entityId = "1234";
    int32_t poId = 1234;
    Str<1> plgType = "P";
    Str<60> plgError = "Posting Completed with warnings";
    Str<20> pldConf = "abc123", plgConf = "ABC123";
    int32_t journalNo = 7, employeeId = 0, vendorId = 44;
    Str<12> accountNumber = "1234567";
    int16_t s1 = 2, s2 = 2, s3 = 3, cdSign = -1;
    Date cutoff = 0, transDate = date(3, 1, 2024);
    Decimal<15, 2> amount = Number::fromScaled(250, 2);
    int32_t clickedPoint = 3;
    Decimal<31, 16> wideA = *Number::parse("0.1000000000000001"), wideB = *Number::parse("0.2");
    Decimal<15, 2> money1 = *Number::parse("1000000000000.01"), money2 = *Number::parse("0.02");

    void SetUp() override
    {
        setTestClock(date(6, 15, 2024), timeOf(9, 30));
        bind("ARI:PayStatusFlag", payStatus);
        bind("ARI:FPPosted", fpPosted);
        bind("ARI:InvoiceDate", invoiceDate);
        bind("ARR:FPPosted", fpPosted);
        bind("ARR:VoidID", voidId);
        bind("GLT:JobID", jobId);
        bind("GLT:FiscalPeriod", fiscalPeriod);
        bind("GLBAL:FiscalPeriod", fiscalPeriod);
        bind("GLM:AccountType", accountType);
        bind("CRH:ReportType", reportType);
        bind("LocReportName", locReportName);
        bind("CRH:ReportID", reportId);
        bind("GlobalReportLimit", globalReportLimit);
        bind("ARC:Aging1", aging1);
        bind("PRUNTR:PaidBy", paidBy);
        bind("JCH:Active", active);
        bind("JCH:Closed", closed);
        bind("NOTE:EntityID", entityId);
        bind("POM:POID", poId);
        bind("ShowReconciled", showReconciled);
        bind("POM:Reconciled", reconciled);
        bind("PLG:Type", plgType);
        bind("PLG:Error", plgError);
        bind("PLD:ConfirmationNo", pldConf);
        bind("PLG:ConfirmationNo", plgConf);
        bind("GLT:JournalNo", journalNo);
        bind("GLT:EmployeeID", employeeId);
        bind("GLT:VendorID", vendorId);
        bind("GLT:AccountNumber", accountNumber);
        bind("S1", s1);
        bind("S2", s2);
        bind("S3", s3);
        bind("CDsign", cdSign);
        bind("GLR:CutoffDate", cutoff);
        bind("GLT:TransDate", transDate);
        bind("GLT:Amount", amount);
        bind("ThisGraph32:ClickedOnPointNumber", clickedPoint);
        bind("WideA", wideA);
        bind("WideB", wideB);
        bind("Money1", money1);
        bind("Money2", money2);
    }
    void TearDown() override
    {
        unbindAll();
        clearTestClock();
    }
};

struct Case {
    const char* text;
    const char* expected;
};

TEST_F(ExpressionTest, EvaluatesTheLanguage)
{
    const Case cases[] = {
        // precedence and grouping
        {"1+2*3", "7"}, {"(1+2)*3", "9"}, {"10-4-3", "3"}, {"2^3^2", "64"}, {"-2^2", "4"},
        {"2*-3", "-6"}, {"7%3", "1"}, {"-7%3", "-1"}, {"1/4", "0.25"}, {"1/0", "0"}, {"5%0", "0"},
        {"2^-2", "0.25"}, {"1+2&'x'", "3x"}, {"'a'&1+2", "a3"}, {"1+2=3", "1"},
        {"1 OR 0 AND 0", "1"}, {"(1 OR 0) AND 0", "0"}, {"NOT 0 AND 0", "0"}, {"NOT 1=2", "1"},
        {"1 xor 1", "0"}, {"1 Xor 0", "1"}, {"1 and 2", "1"}, {"0=1", "0"},
        // comparisons
        {"1 ~= 2", "1"}, {"1 NOT= 1", "0"}, {"1 not = 2", "1"}, {"1<>1", "0"}, {"2=<2", "1"},
        {"3=>4", "0"}, {"2<=1", "0"}, {"2>=2", "1"}, {"~0", "1"}, {"~'x'", "0"},
        // text against text and number
        {"'abc'='abc  '", "1"}, {"'abc'<'abd'", "1"}, {"'ABC'='abc'", "0"}, {"'5'=5", "1"},
        {"' 5.0'=5", "1"}, {"'5x'=5", "0"}, {"'10'<9", "0"}, {"'10'<'9'", "1"}, {"'O''Brien'", "O'Brien"},
        {"'' OR 0", "0"}, {"'x' AND 1", "1"}, {"'0' OR 0", "0"},
        // exact decimals
        {"0.1+0.2", "0.3"}, {".001*3", "0.003"}, {"WideA+WideB", "0.3000000000000001"},
        {"Money1+Money2", "1000000000000.03"}, {"Money1*2-Money1", "1000000000000.01"},
        // functions at their edges, any case
        {"UPPER('aBc1')", "ABC1"}, {"lower('AbC')", "abc"}, {"CLIP('ab  ')&'|'", "ab|"},
        {"Left('abcdef',3)", "abc"}, {"LEFT('ab',5)&'|'", "ab|"}, {"LEFT('  ab')&'|'", "ab  |"},
        {"RIGHT('abcdef   ',2)", "ef"}, {"RIGHT('ab',5)", "ab"}, {"SUB('abcdef',2,3)", "bcd"},
        {"SUB('abcdef',-2,2)", "ef"}, {"SUB('abcdef',5)", "ef"}, {"SUB('abc',5,2)&'|'", "|"},
        {"INSTRING('c','abcabc',1,1)", "3"}, {"INSTRING('c','abcabc',1,4)", "6"},
        {"INSTRING('x','abc')", "0"}, {"INSTRING('Feb','JanFebMar',3,1)", "2"},
        {"INLIST('b','a','b','c')", "2"}, {"INLIST('z','a','b')", "0"}, {"INLIST(2,'1','2 ')", "2"},
        {"LEN('ab  ')", "4"}, {"LEN(GLT:AccountNumber)", "12"}, {"ALL('0',3)", "000"},
        {"ALL('ab',5)", "ababa"}, {"DATE(1,1,1801)", "4"}, {"DATE(13,1,2000)=DATE(1,1,2001)", "1"},
        {"DATE(2,29,2023)=DATE(3,1,2023)", "1"}, {"YEAR(DATE(7,4,2024))", "2024"},
        {"MONTH(DATE(7,4,2024))", "7"}, {"DAY(DATE(7,4,2024))", "4"}, {"YEAR(0)", "0"},
        {"Today()=DATE(6,15,2024)", "1"}, {"CLOCK()=3420001", "1"},
        {"ABS(-2.5)", "2.5"}, {"ROUND(2.345,.01)", "2.35"}, {"ROUND(2.345,2)", "2.35"},
        {"ROUND(-2.5)", "-3"}, {"ROUND(1234.5,.5)", "1234.5"}, {"INT(-2.7)", "-2"}, {"INT(2.7)", "2"},
        {"NUMERIC('12.5')", "1"}, {"NUMERIC('12a')", "0"}, {"NUMERIC(5)", "1"},
        {"CHOOSE(1=1,'y','n')", "y"}, {"CHOOSE(0,'y','n')", "n"}, {"CHOOSE(2,'a','b','c')", "b"},
        {"CHOOSE(9,'a','b','c')", "c"}, {"INRANGE(5,1,5)", "1"}, {"INRANGE(6,1,5)", "0"},
        {"INRANGE('b','a','c')", "1"},
    };
    for (const Case& c : cases) {
        const Value v = evaluate(c.text);
        EXPECT_EQ(errorCode(), 0) << c.text << ": " << error();
        EXPECT_EQ(v.text(), c.expected) << c.text;
    }
}

// Every filter form the module's windows and reports build, against the fixture's row.
TEST_F(ExpressionTest, EvaluatesTheModulesFilters)
{
    const Case cases[] = {
        {"UPPER(ARI:PayStatusFlag) = 'O' or ARI:FPPosted=9 or YEAR(ARI:InvoiceDate)=2020", "1"},
        {"ARR:FPPosted >= 5 and ARR:VoidID = 0", "1"},
        {"UPPER(GLT:JobID)='J100' and GLT:FiscalPeriod > 3", "0"},
        {"GLBAL:FiscalPeriod=3 and (GLM:AccountType='C' OR GLM:AccountType='V')", "1"},
        {"(CRH:ReportType=LocReportName)", "1"}, {"(CRH:ReportID=GlobalReportLimit)", "1"},
        {"(ARC:Aging1=1)", "1"}, {"PRUNTR:PaidBy = 'Employer'", "1"},
        {"JCH:Active AND ~JCH:Closed", "1"}, {"JCH:Active AND ~JCH:CLosed AND jch:active", "1"},
        {"NOTE:EntityID=POM:POID", "1"}, {"(ShowReconciled OR POM:Reconciled<2)", "1"},
        {"((PLG:Type='P' AND INSTRING('Completed',PLG:Error,1,1)) OR PLG:Type='M')", "1"},
        {"(PLG:Type='B' OR PLG:Type='R')", "0"},
        {"UPPER(PLD:ConfirmationNo) = UPPER(PLG:ConfirmationNo)", "1"},
        {"GLT:JournalNo=7 and (GLT:EmployeeID <> 0 OR GLT:VendorID <> 0)", "1"},
        {"UPPER((LEFT(GLT:AccountNumber,S1))&ALL('0',S2)&SUB(GLT:AccountNumber,S1+S2+1,S3)) = '1200567'", "1"},
        {"(~GLR:CutoffDate OR (GLR:CutoffDate AND GLT:TransDate <= GLR:CutoffDate))", "1"},
        {"100/CDsign*GLT:Amount", "-250"}, {"CDsign*GLT:Amount > 0", "0"},
        {"ABS(GLT:Amount) < .001", "0"}, {"ThisGraph32:ClickedOnPointNumber = 3", "1"},
        {"INSTRING(UPPER('completed'),UPPER(PLG:Error),1,1)", "9"},
        {"GLT:TransDate < TODAY() AND YEAR(GLT:TransDate) = YEAR(Today())", "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(evaluate(c.text).text(), c.expected) << c.text << ": " << error();
}

TEST_F(ExpressionTest, RefusesBadTextWithCodeAndPosition)
{
    struct Bad {
        const char* text;
        int code, position;
    } cases[] = {
        {"", kBadSyntax, 1}, {"1 +", kBadSyntax, 4}, {"(1", kBadSyntax, 3}, {"1 2", kBadSyntax, 3},
        {"'abc", kBadSyntax, 1}, {"1 # 2", kBadSyntax, 3}, {"1 AND", kBadSyntax, 6},
        {"AND 1", kBadSyntax, 1}, {"GLT:Amount[1", kBadSyntax, 13}, {"1 = = 2", kBadSyntax, 5},
        {"(APL:Report='Universal Job Report')", kUnknownVariable, 2},
        {"GLT:Amount > 0 AND PRE:Salary > 0", kUnknownVariable, 20},
        {"{Amount} > 0", kBadSyntax, 1},
        {"1 + Foo(2)", kUnknownFunction, 5}, {"GLT:Amount(1)", kUnknownFunction, 1},
        {"SUB('a')", kBadArguments, 1}, {"TODAY(1)", kBadArguments, 1},
    };
    for (const Bad& c : cases) {
        const Expression e = compile(c.text);
        EXPECT_FALSE(e.ok()) << c.text;
        EXPECT_EQ(e.errorCode(), c.code) << c.text << ": " << e.error();
        EXPECT_EQ(e.errorPosition(), c.position) << c.text << ": " << e.error();
        EXPECT_NE(e.error().find("position " + std::to_string(c.position)), std::string::npos) << e.error();
        EXPECT_EQ(e.evaluate().text(), "");
        EXPECT_FALSE(e.isTrue());
        EXPECT_EQ(evaluate(c.text).text(), "");
        EXPECT_EQ(errorCode(), c.code);
    }
    EXPECT_EQ(evaluate("1").text(), "1");
    EXPECT_EQ(errorCode(), 0) << "a good evaluation clears the last error";
}

TEST_F(ExpressionTest, RefusesNestingThatWouldExhaustTheStack)
{
    const auto nested = [](int n) { return std::string(size_t(n), '(') + "1" + std::string(size_t(n), ')'); };
    EXPECT_EQ(evaluate(nested(100)).text(), "1");
    EXPECT_EQ(compile(nested(5000)).errorCode(), kBadSyntax);
    EXPECT_EQ(compile(std::string(5000, '-') + "1").errorCode(), kBadSyntax);
    EXPECT_EQ(compile(std::string(5000, '~') + "1").errorCode(), kBadSyntax);
}

TEST_F(ExpressionTest, RefusesAChainOfOperatorsTooLongToEvaluate)
{
    const auto chain = [](int n, const std::string& op) {
        std::string s = "1";
        for (int i = 1; i < n; ++i)
            s += op + "1";
        return s;
    };
    EXPECT_EQ(evaluate(chain(500, "+")).text(), "500");
    EXPECT_EQ(evaluate(chain(500, " & ")).text(), std::string(500, '1'));
    for (const char* op : {"+", "*", " & ", " OR ", " AND ", "<"}) {
        const Expression e = compile(chain(50000, op));
        EXPECT_EQ(e.errorCode(), kBadSyntax) << op;
        EXPECT_NE(e.error().find("too many operators in a row"), std::string::npos) << e.error();
        EXPECT_EQ(e.evaluate().text(), "");
    }
}

TEST_F(ExpressionTest, ReportsOverflowWhileEvaluating)
{
    const Expression e = compile("10^40 > 0");
    ASSERT_TRUE(e.ok());
    EXPECT_FALSE(e.isTrue());
    EXPECT_EQ(e.errorCode(), kOverflow);
    EXPECT_EQ(e.evaluate().text(), "");
    EXPECT_EQ(e.errorCode(), kOverflow);
}

TEST_F(ExpressionTest, QuotedUserTextCannotChangeTheFilter)
{
    Str<20> name = "O'Brien";
    bind("ARC:Name", name);
    const std::string filter = "ARC:Name=" + quote("O'Brien") + " AND 1=1";
    EXPECT_TRUE(compile(filter).isTrue());
    const std::string injected = "ARC:Name=" + quote("x' OR '1'='1");
    EXPECT_FALSE(compile(injected).isTrue());
}

} // namespace
} // namespace crv::expr
