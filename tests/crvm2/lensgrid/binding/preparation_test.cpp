// What the binding does across the translations of one preparation, and at its limits.
#include <gtest/gtest.h>

#include "tests/crvm2/lensgrid/binding/binding_test_support.h"

namespace {

using namespace crvm2::lensgrid;

TEST(Preparation, BindsAnEntryOnceForAllItsExpressions)
{
    lgbind::prepare(3);
    EXPECT_EQ(lgbind::translate("{Amount} > 0 AND {Amount} < 100 OR {Amount} = 5"),
              "(CDsign*GLT:Amount) > 0 AND (CDsign*GLT:Amount) < 100 OR (CDsign*GLT:Amount) = 5");
    const size_t afterFilter = crv::expr::boundCount();
    crv::expr::unbind("GLT:Amount"); // a second bind would show up again
    EXPECT_EQ(lgbind::translate("{Amount} * 2"), "(CDsign*GLT:Amount) * 2");
    EXPECT_EQ(crv::expr::findBinding("GLT:Amount"), nullptr);
    EXPECT_EQ(crv::expr::boundCount(), afterFilter - 1);
}

TEST(Preparation, TheEndOfABuildUnbindsOnlyWhatTheBindingBound)
{
    lgbind::prepare(11);
    int32_t other = 1;
    crv::expr::bind("OTHER:Value", other);
    lgbind::translate("{Amount} > 0");
    UnbindViewVariables();
    EXPECT_EQ(crv::expr::findBinding("GLT:Amount"), nullptr);
    EXPECT_EQ(crv::expr::findBinding("CDsign"), nullptr);
    EXPECT_NE(crv::expr::findBinding("OTHER:Value"), nullptr);
    EXPECT_FALSE(BoundForView("GLT:Amount"));
}

TEST(Preparation, BeforeAnyPreparationReplacesButBindsNothing)
{
    crv::expr::unbindAll();
    DataSourceNo = 4;
    BoundFieldFlags.clear(); // as at module start
    EXPECT_EQ(lgbind::translate("{Job Number}"), "JCH:JobID");
    EXPECT_EQ(crv::expr::boundCount(), 0u);
    EXPECT_FALSE(BoundForView("JCH:JobID"));
}

TEST(Preparation, ANewPreparationForgetsTheNamesOfTheLastOne)
{
    lgbind::prepare(4);
    lgbind::translate("{Job Number}");
    EXPECT_TRUE(BoundForView("jch:jobid"));
    lgbind::prepare(4);
    lgbind::translate("{Address}");
    EXPECT_FALSE(BoundForView("JCH:JobID"));
    EXPECT_TRUE(BoundForView("JCH:Address"));
}

TEST(Preparation, RefusesAnExpressionThatReplacementsPushPastItsLength)
{
    lgbind::prepare(11);
    // 1999 characters that fit, until "{Amount}" becomes its 19-character signed form.
    const std::string text = "{Amount} > 0 AND '" + std::string(1973, 'x') + "' <> 'z'";
    ASSERT_EQ(text.size(), 1999u);
    ExpressionBuffer = text;
    EXPECT_EQ(BindViewVariables(), 1);
    EXPECT_NE(BindingProblem.find("too long"), std::string::npos) << BindingProblem;
    EXPECT_EQ(std::string(ExpressionBuffer.clip()), text) << "left as written, never cut";
    EXPECT_EQ(crv::expr::boundCount(), 0u);
    EXPECT_EQ(lgbind::marks(), std::set<int>{});

    // Exactly 2000 after translation goes in whole, its last character included.
    ExpressionBuffer = "{Amount} > 0 AND '" + std::string(1963, 'x') + "' <> 'z'";
    EXPECT_EQ(BindViewVariables(), 0) << BindingProblem;
    EXPECT_TRUE(BindingProblem.empty());
    EXPECT_EQ(ExpressionBuffer.view().substr(1996), " 'z'");
}

TEST(Preparation, HiddenAmountsLeaveTheirMarkForAShownPreparation)
{
    lgbind::prepare(31, true);
    EXPECT_EQ(lgbind::translate("{Regular Rate}"), "0");
    EXPECT_EQ(BoundFieldFlags[37], '0');
    EXPECT_FALSE(BoundForView("PRE:RegularRate"));
    HidePayrollAmounts = 0; // not during a build, but the mark must still let it bind
    EXPECT_EQ(lgbind::translate("{Regular Rate}"), "PRE:RegularRate");
    EXPECT_EQ(BoundFieldFlags[37], '1');
}

TEST(Preparation, ADeductionPastTheTwentiethIsTranslatedButNotBound)
{
    lgbind::prepare(32);
    for (int k = 1; k <= 21; ++k) {
        DeductionQueue.DQLABEL = "Ded " + std::to_string(k);
        DeductionQueue.DQNUMBER = uint8_t(k);
        DeductionQueue.add();
    }
    EXPECT_EQ(lgbind::translate("{Ded 20} + {Ded 21}"), "DedAmt20 + DedAmt21");
    EXPECT_TRUE(BoundForView("DedAmt20"));
    EXPECT_FALSE(BoundForView("DedAmt21"));
    EXPECT_EQ(lgbind::marks(), (std::set<int>{89}));
}

TEST(Preparation, TellsTheBuildersWhichColumnsArePayrollAmounts)
{
    struct Case {
        uint8_t source;
        const char* caption;
        bool amount;
    };
    const Case cases[] = {
        {31, "Regular Rate", true},  {31, "Vacation Earned", false}, {32, "Vacation Pay", true},
        {44, "Year to Date", false}, {44, "Deduction Limit", false}, {45, "Regular Rate", false},
        {45, "Amount", true},        {40, "Employer Paid WC", true},  {40, "Employee Paid WC", false},
        {36, "Unemp Wage Limit", false}, {11, "Amount", false},      {31, "No Such Caption", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPayrollAmount(c.source, c.caption), c.amount) << int(c.source) << " " << c.caption;
}

// A column captioned with the company's own name for vacation, sick or pension pay.
void addTitleColumn(const char* caption, const char* internal)
{
    UsedQueue.UQFIELDNAME = caption;
    UsedQueue.UQUSERDEF = internal;
    UsedQueue.add();
}

TEST(Preparation, APayrollTitleCaptionTranslatesToTheFieldItsColumnShows)
{
    lgbind::prepare(31);
    UsedQueue.free();
    AvailableQueue.free();
    addTitleColumn("PTO Earned", "Vacation Earned");
    AvailableQueue.AVFIELDNAME = "PTO Hrs Taken";
    AvailableQueue.AVUSERDEF = "Vacation Hrs Taken";
    AvailableQueue.add();
    addTitleColumn("Regular Rate", "Vacation Amt Taken"); // a title equal to a fixed caption
    UsedQueue.get(1);
    UsedQueue.UQFORMULA = "kept";
    EXPECT_EQ(lgbind::translate("{PTO Earned} + {PTO Hrs Taken} + {Regular Rate}"),
              "PRE:VacEarned + PRP:YTDVacHoursUser + PRE:RegularRate");
    EXPECT_EQ(lgbind::marks(), (std::set<int>{38, 44, 47}));
    EXPECT_EQ(UsedQueue.position(), 1u) << "the engine's place in the queue is left alone";
    EXPECT_EQ(UsedQueue.UQFORMULA, "kept");

    // Earnings Detail: the title column's hours, not a deduction amount.
    lgbind::prepare(32);
    UsedQueue.free();
    addTitleColumn("PTO Hours", "Vacation Hours");
    DeductionQueue.DQLABEL = "PTO Hours";
    DeductionQueue.DQNUMBER = 1;
    DeductionQueue.add();
    EXPECT_EQ(lgbind::translate("{PTO Hours} > 8"), "PRTR:VacationHours > 8");
    EXPECT_EQ(lgbind::marks(), (std::set<int>{20}));
    UsedQueue.free();
    AvailableQueue.free();
}

} // namespace
