// The engine's part of translating filters and formulas, the build preparation, and the simple
// filter compiled from a view's elements.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "crvm2/lensgrid/catalog/catalog.h"
#include "crvm2/lensgrid/engine/limits_compiler.h"
#include "crvm2/lensgrid/engine/prepare_view_build.h"
#include "crvm2/lensgrid/engine/translate_expression.h"
#include "platform/runtime/expr/binder.h"
#include "platform/runtime/expr/expression.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/values/text.h"
#include "tests/crvm2/lensgrid/engine/engine_fixture.h"

namespace {

using namespace lgengine;

struct Rewrite {
    const char* in;
    const char* out;
};

class OwnTokens : public Company, public ::testing::WithParamInterface<Rewrite> {};

TEST_P(OwnTokens, RewriteAsTheEvaluatorReadsThem)
{
    crv::test::writeSettings([](SYSTEMS_Record& r) {
        r.CURRENTFISCALPERIOD = 7;
        r.JobNumberDigits = 6;
    });
    std::string t = GetParam().in;
    EXPECT_EQ(rewriteOwnTokens(t), "");
    EXPECT_EQ(t, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OwnTokens,
    ::testing::Values(Rewrite{"GLT:FiscalPeriod = {CurFP}", "GLT:FiscalPeriod = 7"},
                      Rewrite{"LEN(JCH:JobID) = {JNL} AND X > {Today}", "LEN(JCH:JobID) = 6 AND X > TODAY()"},
                      Rewrite{"A = '{CurFP}'", "A = '{CurFP}'"},
                      Rewrite{"APV:Name contains 'smith'", "INSTRING(UPPER('smith'),UPPER(APV:Name),1,1)"},
                      Rewrite{"A = 1 AND Upper(B) contains \"O'Brien\"",
                              "A = 1 AND INSTRING(UPPER('O''Brien'),UPPER(Upper(B)),1,1)"},
                      Rewrite{"List(A,'x','y') AND Mid(B,2) = 'bc' AND MID(C,1,2)='ab'",
                              "INLIST(A,'x','y') AND SUB(B,2) = 'bc' AND SUB(C,1,2)='ab'"},
                      Rewrite{"A = 'Mid(x)' AND PLIST(1)", "A = 'Mid(x)' AND PLIST(1)"}));

// Nested two-argument MIDs grow the text by nothing, and the rewritten form takes the same
// characters as MID does; a text past the evaluator's width is refused, never built.
TEST_F(Company, NestedMidsStayTheirOwnSizeAndEvaluate)
{
    crv::expr::unbindAll();
    crv::Str<40> name("Harbor Ridge Builders, Inc.");
    crv::expr::bind("ARC:Name", name);
    std::string t = "ARC:Name";
    for (int level = 0; level < 30; ++level)
        t = "MID(" + t + "," + (level % 10 == 0 ? "2" : "1") + ")";
    const size_t before = t.size();
    EXPECT_EQ(rewriteOwnTokens(t), "");
    EXPECT_EQ(t.size(), before);
    const crv::expr::Expression e = crv::expr::compile(t);
    ASSERT_TRUE(e.ok()) << e.error();
    EXPECT_EQ(crv::clip(e.evaluate().text()), "bor Ridge Builders, Inc.") << "one character off at levels 0, 10 and 20";

    // Still the rest of the text from each start, as MID gives it, not a fixed count.
    const struct {
        const char* in;
        const char* value;
    } cases[] = {{"MID(ARC:Name,8)", "Ridge Builders, Inc."}, {"MID(ARC:Name,27)", "."}, {"MID(ARC:Name,28)", ""},
                 {"MID(MID(ARC:Name,8),7,8)", "Builders"}, {"Mid(ARC:Name,1) & 'x'", "Harbor Ridge Builders, Inc.             x"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        std::string x = c.in;
        ASSERT_EQ(rewriteOwnTokens(x), "");
        const crv::expr::Expression ex = crv::expr::compile(x);
        ASSERT_TRUE(ex.ok()) << ex.error();
        EXPECT_EQ(crv::clip(ex.evaluate().text()), c.value);
    }

    std::string wide = "ARC:Name";
    while (wide.size() <= 2000)
        wide = "MID(" + wide + ",1) & ''";
    EXPECT_EQ(rewriteOwnTokens(wide), "Expression too long after translation");
    crv::expr::unbindAll();
}

TEST_F(Company, UnbalancedParenthesesAreRefused)
{
    std::string t = "(A = 1 AND (B = 2)";
    EXPECT_EQ(rewriteOwnTokens(t), "PROBLEM: Missing Parenthesis");
    t = "A = ')'";
    EXPECT_EQ(rewriteOwnTokens(t), "");
}

TEST_F(Company, UserDefinedCaptionsBecomeTheirStandardLabels)
{
    AvailableQueue.free();
    AvailableQueue.AVFIELDNAME = "Region";
    AvailableQueue.AVUSERDEF = "User Defined 2";
    AvailableQueue.add();
    AvailableQueue.AVFIELDNAME = "User Defined 3"; // the default caption is its own label
    AvailableQueue.AVUSERDEF = "User Defined 3";
    AvailableQueue.add();
    setColumns({{"Area", 1, "@s20", 0, "", "Area"}});
    UsedQueue.get(1);
    UsedQueue.UQUSERDEF = "User Defined 5";
    UsedQueue.put();
    ExpressionBuffer = "{Region} = 'N' OR {Region}='S' AND {User Defined 3} = 'x' AND {Area} <> ''";
    EXPECT_EQ(SubstituteUserDefinedFields(), 0);
    EXPECT_EQ(ExpressionBuffer.clip(),
              "{User Defined 2} = 'N' OR {User Defined 2}='S' AND {User Defined 3} = 'x' AND {User Defined 5} <> ''");
}

TEST_F(Company, PreparationTranslatesTheFilterAndEveryFormulaByPosition)
{
    crv::expr::unbindAll();
    setColumns({{"Amount", 21, "@n-14.2", 0, "", "Amount"},
                {"Empty", 22, "@n-14.2", 0, "", "Calculated Field"},
                {"Twice", 23, "@n-14.2", 0, "", "Calculated Field"}});
    UsedQueue.get(3);
    UsedQueue.UQFORMULA = "{Amount} * 2";
    UsedQueue.UQRFORMULA = "stale";
    UsedQueue.put();
    DataSourceNo = 11;
    ViewFilter = "{Amount} > 100 AND {Fiscal Period} = {CurFP}";
    crv::test::writeSettings([](SYSTEMS_Record& r) { r.CURRENTFISCALPERIOD = 3; });
    TranslationSkipped = 0;
    EXPECT_EQ(PrepareViewBuild(), "");
    EXPECT_EQ(ViewFilterExpr.clip(), "(CDsign*GLT:Amount) > 100 AND GLT:FiscalPeriod = 3");
    EXPECT_EQ(UsedQueue.entry(2).UQRFORMULA.clip(), "") << "an empty formula stays empty, and the loop ends";
    EXPECT_EQ(UsedQueue.entry(3).UQRFORMULA.clip(), "(CDsign*GLT:Amount) * 2");
    EXPECT_EQ(BoundFieldFlags.view().find_first_not_of("01"), std::string_view::npos);

    // Standard limits leave the filter alone but still translate the formulas.
    TranslationSkipped = 1;
    EXPECT_EQ(PrepareViewBuild(), "");
    EXPECT_EQ(ViewFilterExpr.clip(), "");
    EXPECT_EQ(UsedQueue.entry(3).UQRFORMULA.clip(), "(CDsign*GLT:Amount) * 2");
    TranslationSkipped = 0;
}

// The job-role titles, the sixth cost type's name and the code lengths come from the settings
// record of the company as it was opened: a filter on a job-role caption binds.
TEST_F(Company, CaptionsExpansionsAndFiltersFollowTheOpenedCompanysSettings)
{
    crv::test::writeSettings([](SYSTEMS_Record& r) {
        r.ProjectManagerTitle = "Estimator";
        r.SuperintendentTitle = "Foreman";
        r.UDCostType = "Overhead";
        r.JobNumberDigits = 6;
        r.CostCodeDigits = 5;
    });
    const std::vector<CatalogRow> rows = catalogRows("Job Summary Report", companyCatalogSources());
    std::set<std::string> captions;
    for (const CatalogRow& r : rows)
        captions.insert(r.caption);
    for (const char* c : {"Estimator", "Foreman", "Total Overhead Budget", "Total Overhead Costs"})
        EXPECT_TRUE(captions.count(c)) << c;
    EXPECT_FALSE(captions.count("")) << "no blank caption";

    std::string t = "LEN(JCH:JobID) = {JNL} AND LEN(JCC:CostCode) < {CCL}";
    EXPECT_EQ(rewriteOwnTokens(t), "");
    EXPECT_EQ(t, "LEN(JCH:JobID) = 6 AND LEN(JCC:CostCode) < 5");

    crv::expr::unbindAll();
    UsedQueue.free();
    DataSourceNo = 2;
    REPORTFILTER = "Job Summary Report";
    ViewFilter = "{Estimator} = 'Ann' OR {Foreman} = 'Bo'";
    TranslationSkipped = 0;
    EXPECT_EQ(PrepareViewBuild(), "");
    EXPECT_EQ(ViewFilterExpr.clip(), "MOD:ProjectManager = 'Ann' OR MOD:Superintendent = 'Bo'");
}

TEST_F(Company, PreparationRefusesAFieldTheReportTypeDoesNotKnow)
{
    crv::expr::unbindAll();
    UsedQueue.free();
    DataSourceNo = 11;
    REPORTFILTER = "Transaction Report";
    ViewFilter = "{Amount} > 1 AND {No Such Field} = 2";
    crv::Script s;
    s.outside.answer("OK", "Unknown field {No Such Field} for report type Transaction Report.");
    lgengine::run([] { EXPECT_NE(PrepareViewBuild(), ""); }, s);
}

// The view's elements, as the element form writes them.
void element(uint32_t view, uint8_t order, const char* prefix, const char* field, const char* picture, const char* op,
             const char* s1 = "", const char* s2 = "", uint32_t n1 = 0, uint32_t n2 = 0, double r1 = 0, double r2 = 0,
             const char* constant = "")
{
    CRLIMITS.open();
    CRLIMITS.clear();
    CRLIMITS.primeAutoInc();
    CRL.ReportID = view;
    CRL.Order = order;
    CRL.PREFIX = prefix;
    CRL.FieldName = field;
    CRL.FieldPicture = picture;
    CRL.OPERATOR = op;
    CRL.StringValue1 = s1;
    CRL.StringValue2 = s2;
    CRL.NUMERICVALUE1 = n1;
    CRL.NUMERICVALUE2 = n2;
    CRL.REAL1 = r1;
    CRL.REAL2 = r2;
    CRL.CONSTANT = constant;
    ASSERT_EQ(CRLIMITS.add(), 0) << crv::data::error();
    CRLIMITS.close();
}

void member(uint32_t element, const char* text, uint32_t number = 0)
{
    LIMLIST.open();
    LIMLIST.clear();
    LIMLIST.primeAutoInc();
    LL.LimitFile = "CRLimits";
    LL.LimitID = int32_t(element);
    LL.LimitValue = text;
    LL.NumericValue = number;
    ASSERT_EQ(LIMLIST.add(), 0) << crv::data::error();
    LIMLIST.close();
}

TEST_F(Company, TheSimpleFilterCompilesTheElementsInOrder)
{
    element(1, 1, "", "Job ID", "@s10", "is equal to", "A100");
    element(1, 2, "AND", "Fiscal Period", "@n-4", "is greater than", "", "", 6);
    EXPECT_EQ(LimitsToFilter(1).text, "{Job ID} = 'A100' AND {Fiscal Period} > 6");

    element(2, 1, "", "Fiscal Period", "@n-4", "is within this range:", "", "", 1, 3);
    element(2, 2, "OR", "Job ID", "@s10", "begins with", "K1");
    element(2, 3, "AND", "Date", "@d1", "is greater than or equal to", "", "", uint32_t(crv::date(3, 15, 2024)));
    element(2, 4, "AND", "Fiscal Period", "@n-4", "is equal to", "", "", 0, 0, 0, 0, "CurFP");
    element(2, 5, "AND", "Amount", "@n-14.2", "is less than", "", "", 0, 0, 12.5);
    EXPECT_EQ(LimitsToFilter(2).text, "({Fiscal Period} >= 1 AND {Fiscal Period} <= 3) OR LEFT({Job ID},2) = 'K1' AND "
                                 "{Date} >= DATE(3,15,2024) AND {Fiscal Period} = {CurFP} AND {Amount} < 12.5");

    element(3, 1, "", "Job ID", "@s10", "is in this list:");
    CRLIMITS.open();
    CRLIMITS.clear();
    CRL.ReportID = 3;
    CRLIMITS.set(CRLIMITS.KeyReportID, CRLIMITS.KeyReportID);
    ASSERT_EQ(CRLIMITS.next(), 0);
    const uint32_t listId = CRL.LimitID;
    CRLIMITS.close();
    member(listId, "A100");
    member(listId, "B200");
    element(3, 2, "AND", "Vendor", "@s30", "contains", "O'Brien");
    EXPECT_EQ(LimitsToFilter(3).text, "( {Job ID} = 'A100' OR {Job ID} = 'B200') AND {Vendor} contains 'O''Brien'");
    EXPECT_EQ(LimitsToFilter(99).text, "") << "a view without elements has no filter";
}

} // namespace
