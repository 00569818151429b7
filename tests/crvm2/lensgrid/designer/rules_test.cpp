// The designer's OK rules, the check of a hand-written filter, the owner's rights and the
// extended filter editor's word insertion.
#include "crvm2/lensgrid/designer/filter_check.h"
#include "tests/crvm2/lensgrid/designer/harness.h"

namespace lgdesign {
namespace {

void addColumns(int text, int numeric)
{
    for (int i = 0; i < text + numeric; ++i) {
        UsedRow u{};
        u.UQCOLUMNNAME = u.UQFIELDNAME = "Column " + std::to_string(i + 1);
        u.UQPICTURE = u.UQUSERPICTURE = i < text ? "@s10" : "@n-15.2";
        u.UQORDER = uint8_t(i + 1);
        static_cast<UsedRow&>(UsedQueue) = u;
        UsedQueue.add();
    }
}

TEST_F(Designer, OKRefusesABlankTitleAndTooManyColumnsOfAKind)
{
    newHeader();
    addColumns(21, 2);
    crv::Script s;
    s.window("Modify View Structure")
        .press("&OK")
        .answer("OK", "Please provide a View Title.")
        .type("LocalReportTitle", "Wide")
        .press("&OK")
        .answer("OK", "You may not include more than 20 string fields in your view.")
        .choose("?UsedList", 1)
        .press("?Remove")
        .press("&OK");
    const lgdesign::Run r = run(SelectReportFields, s);
    EXPECT_NE(r.transcript().find("\"Missing View Title\""), std::string::npos) << r.transcript();
    EXPECT_NE(r.transcript().find("\"Too Many Fields\""), std::string::npos);
    EXPECT_EQ(ViewStructureChanged, 1);
    // Text, number, text ... take slots 1, 21, 2 ...; the removed column freed its place.
    EXPECT_EQ(UsedQueue.entry(1).DATAQPOINTER, 1);
    EXPECT_EQ(UsedQueue.entry(20).DATAQPOINTER, 20);
    EXPECT_EQ(UsedQueue.entry(21).DATAQPOINTER, 21);
    EXPECT_EQ(UsedQueue.entry(22).DATAQPOINTER, 22);
}

TEST_F(Designer, AMemoColumnGoesToItsOwnSlotAndStillCountsAsText)
{
    newHeader();
    addColumns(20, 0);
    UsedRow memo{};
    memo.UQCOLUMNNAME = memo.UQFIELDNAME = "Notes";
    memo.UQPICTURE = "@s300";
    memo.UQUSERPICTURE = "@s100";
    memo.UQORDER = 21;
    static_cast<UsedRow&>(UsedQueue) = memo;
    UsedQueue.add();
    LocalReportTitle = "Memo";
    crv::Script s;
    s.window("Modify View Structure")
        .press("&OK")
        .answer("OK", "more than 20 string fields")
        .choose("?UsedList", 1)
        .press("?Remove")
        .press("&OK");
    run(SelectReportFields, s);
    EXPECT_EQ(UsedQueue.entry(20).UQCOLUMNNAME, "Notes");
    EXPECT_EQ(UsedQueue.entry(20).DATAQPOINTER, 42);
}

TEST_F(Designer, AnIllegalExtendedFilterIsShownWithItsPlaceAndKeptForCorrecting)
{
    newHeader();
    crv::Script s;
    s.window("Modify View Structure")
        .type("LocalReportTitle", "Extended")
        .tab("Filter Records")
        .press("Extended Filter")
        .type("LOCALFILTER", "{Amount} > 100 AND {Colour} = 'red'")
        .press("&OK")
        .answer("OK", "{Colour}")
        .read("after unknown field")
        .type("LOCALFILTER", "{Amount} > AND {Description} contains 'rent'")
        .press("&OK")
        .answer("OK", "Position")
        .type("LOCALFILTER", "{Amount} > 100 AND {Description} contains 'O''Brien'")
        .press("&OK");
    const lgdesign::Run r = run(SelectReportFields, s);
    const std::string t = r.transcript();
    EXPECT_NE(t.find("\"Illegal Expression\""), std::string::npos) << t;
    EXPECT_NE(t.find("Position 20: {Colour}"), std::string::npos) << t;
    EXPECT_NE(r.reading("after unknown field").find("{Amount} > 100 AND {Colour} = 'red'"), std::string::npos);
    EXPECT_EQ(ViewStructureChanged, 1);
    EXPECT_EQ(CRH.FILTERTYPE, 0);
    EXPECT_EQ(std::string(CRH.Filter.clip()), "{Amount} > 100 AND {Description} contains 'O''Brien'");
}

TEST_F(Designer, OnlyTheOwnerOrASetupUserMayChangeOwnerAndLock)
{
    struct Case {
        const char* user;
        const char* owner;
        bool may;
    } cases[] = {{"BKP", "ADM", false}, {"BKP", "BKP", true}, {"ADM", "BKP", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " on " + c.owner);
        newHeader();
        ViewRequest = "CC";
        CRH.UserID = c.owner;
        LocalReportTitle = "Owned";
        USERID = c.user;
        crv::Script s;
        s.window("Modify View Structure").tab("Print Setup").read("print").press("&Cancel");
        const lgdesign::Run r = run(SelectReportFields, s);
        const std::string& shown = r.reading("print");
        const size_t lock = shown.find("CRH:LOCKED");
        ASSERT_NE(lock, std::string::npos) << shown;
        const std::string lockLine = shown.substr(lock, shown.find('\n', lock) - lock);
        EXPECT_EQ(lockLine.find("[disabled]") == std::string::npos, c.may) << lockLine;
    }
}

TEST_F(Designer, FilterWordsGoInAtTheCursorAndReplaceASelection)
{
    newHeader();
    ViewRequest = "CC";
    CRH.FILTERTYPE = 0;
    CRH.Filter = "{Account} = 'A1'";
    LocalReportTitle = "Words";
    crv::Script s;
    s.window("Modify View Structure")
        .tab("Filter Records")
        .doubleClick("?FunctionList", 6) // and
        .read("and")
        .selectText("LOCALFILTER", 13, 16)
        .doubleClick("?FieldList", 4) // Description
        .read("field")
        .doubleClick("?ConstantList", 1) // Today
        .press("?Key19")                 // the quote key
        .press("?ClearFilter")
        .doubleClick("?FieldList", 1)
        .read("cleared")
        .press("&OK");
    const lgdesign::Run r = run(SelectReportFields, s);
    EXPECT_NE(r.reading("and").find("\"{Account} = 'A1' AND\""), std::string::npos) << r.reading("and");
    EXPECT_NE(r.reading("field").find("\"{Account} = {Description} AND\""), std::string::npos) << r.reading("field");
    EXPECT_EQ(std::string(CRH.Filter.clip()), "{Account}");
}

TEST(FilterCheck, SoundFiltersPassAndFaultsNameTheirWord)
{
    struct Case {
        const char* filter;
        bool ok;
        const char* word;
    } cases[] = {
        {"", true, ""},
        {"{Amount} >= 10 AND {Description} contains \"rent\"", true, ""},
        {"List({Journal ID},'GJ','CD') OR Mid({Description},1,2) = 'AB'", true, ""},
        {"{Fiscal Period} = {CurFP} AND {Transaction Date} <= Today()", true, ""},
        {"{Amount} > 10 AND {Nothing} = 1", false, "{Nothing}"},
        {"{Amount} > > 10", false, ">"},
    };
    crvm2::lensgrid::AvailableQueue.free();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        const crvm2::lensgrid::FilterProblem p = crvm2::lensgrid::checkExtendedFilter("Transaction Report", c.filter);
        EXPECT_EQ(p.ok(), c.ok) << p.what;
        EXPECT_EQ(p.word, c.word);
    }
}

} // namespace
} // namespace lgdesign

namespace lgdesign {
namespace {

TEST_F(Designer, TheTitleCaseMenuMarksTheCurrentCaseAndIsKeptPerUser)
{
    newHeader();
    crv::Script s;
    s.window("Modify View Structure")
        .click("?LocalReportTitle", 0, 0, "Ctrl+Left")
        .popup("Capitalized Text")
        .type("LocalReportTitle", "large amounts by job")
        .press("&OK");
    const lgdesign::Run r = lgdesign::run(SelectReportFields, s);
    EXPECT_NE(r.transcript().find("\xE2\x80\xA2 small text|   Capitalized Text|   ALL CAPS"), std::string::npos)
        << r.transcript();
    EXPECT_EQ(std::string(LocalReportTitle.clip()), "Large Amounts By Job");

    newHeader();
    crv::Script again;
    again.window("Modify View Structure").click("?LocalReportTitle", 0, 0, "Ctrl+Left").cancelPopup().press("&Cancel");
    const lgdesign::Run second = lgdesign::run(SelectReportFields, again);
    EXPECT_NE(second.transcript().find("   small text|\xE2\x80\xA2 Capitalized Text|   ALL CAPS"), std::string::npos)
        << second.transcript();
}

} // namespace
} // namespace lgdesign
