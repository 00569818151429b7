// The column dialogs and the element form: pictures read back as written, formulas never cut,
// running-total sources, the logo preview, element display texts and element deletion.
#include "crvdata/GLLIMITS.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/JCHEADER.h"
#include "crvm2/lensgrid/designer/column_picture.h"
#include "crvm2/lensgrid/engine/limits_compiler.h"
#include "crvm2/lensgrid/designer/logo_preview.h"
#include "tests/crvm2/lensgrid/designer/harness.h"

namespace lgdesign {
namespace {

TEST(ColumnPicture, EveryFormatReadsBackAsItWasWritten)
{
    struct Case {
        const char* catalog;
        ColumnFormat f;
        const char* picture;
    } cases[] = {
        {"@n-15.2", {'N', 2, false, true, false, true, 0}, "@N$-15_.2B"},
        {"@n-15.2", {'N', 0, true, false, true, false, 0}, "@N-15~%~"},
        {"@n-8.2", {'N', 12, false, false, true, false, 0}, "@N-8.12"},
        {"@n-21.2b", {'N', 2, false, false, true, true, 0}, "@N-21.2B"},
        {"@s30", {'N', 2, false, false, true, false, 0}, "@N-15.2"},
        {"@d1", {'D', 0, false, false, false, true, 10}, "@D10B"},
        {"@d1", {'D', 0, false, false, false, false, 4}, "@D4"},
        {"@n-15.2", {'T', 0, false, false, false, false, 0}, "@S30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        const std::optional<std::string> p = buildColumnPicture(c.f, c.catalog);
        ASSERT_TRUE(p);
        EXPECT_EQ(*p, c.picture);
        const ColumnFormat back = readColumnPicture(*p);
        EXPECT_EQ(back.kind, c.f.kind);
        if (c.f.kind == 'N') {
            EXPECT_EQ(back.places, c.f.places);
            EXPECT_EQ(back.percent, c.f.percent);
            EXPECT_EQ(back.dollar, c.f.dollar);
            EXPECT_EQ(back.commas, c.f.commas);
        }
        if (c.f.kind != 'T') {
            EXPECT_EQ(back.blank, c.f.blank);
        }
        if (c.f.kind == 'D') {
            EXPECT_EQ(back.dateFormat, c.f.dateFormat);
        }
    }
    // A small "b" reads as blank-if-zero; a date without a format never becomes "@D0".
    EXPECT_TRUE(readColumnPicture("@n-21.2b").blank);
    EXPECT_EQ(*buildColumnPicture({'D', 0, false, false, false, false, 0}, "@s30"), "@D1");
    // Dollar, percent, places and blank together do not fit a column's 12 characters.
    std::string why;
    EXPECT_FALSE(buildColumnPicture({'N', 2, true, true, false, true, 0}, "@n-15.2", &why));
    EXPECT_FALSE(why.empty());
}

TEST(LogoPreview, FitsWithinAHundredUnitsKeepingProportions)
{
    EXPECT_EQ(FitLogoPreview({300, 150}), (PreviewSize{100, 50}));
    EXPECT_EQ(FitLogoPreview({80, 200}), (PreviewSize{40, 100}));
    EXPECT_EQ(FitLogoPreview({60, 40}), (PreviewSize{60, 40}));
}

UsedRow column(const char* heading, const char* field, const char* picture, uint8_t order)
{
    UsedRow u{};
    u.UQCOLUMNNAME = heading;
    u.UQFIELDNAME = field;
    u.UQPICTURE = u.UQUSERPICTURE = picture;
    u.UQORDER = order;
    return u;
}

class Dialogs : public Designer {
protected:
    void columns(std::initializer_list<UsedRow> rows)
    {
        UsedQueue.free();
        for (const UsedRow& r : rows) {
            static_cast<UsedRow&>(UsedQueue) = r;
            UsedQueue.add();
        }
    }
};

TEST_F(Dialogs, AttributesReadBackTheirPictureAndRenameTheSortLevel)
{
    UsedRow dated = column("Posted", "Transaction Date", "@d1", 1);
    dated.UQUSERPICTURE = "@D10B";
    columns({dated, column("Amount", "Amount", "@n-15.2", 2)});
    SortQueue.free();
    SortQueue.SQFIELDNAME = "Amount";
    SortQueue.SQSIGN = "+";
    SortQueue.SQSORT = 1;
    SortQueue.add();

    crv::Script s;
    s.window("Changing Field Attributes").read("date").press("OK");
    UsedQueue.get(1);
    lgdesign::run(ChangeFieldAttributes, s);
    EXPECT_EQ(UsedQueue.entry(1).UQUSERPICTURE, "@D10B");

    crv::Script n;
    n.window("Changing Field Attributes")
        .type("?DECIMALPLACES", "2")
        .press("Dollar Sign")
        .press("Commas")
        .press("Blank if Zero")
        .type("UQCOLUMNNAME", "Posted")
        .press("OK")
        .answer("OK", "This column heading has already been used, please rename.")
        .type("UQCOLUMNNAME", "Net")
        .press("OK");
    UsedQueue.get(2);
    const lgdesign::Run r = lgdesign::run(ChangeFieldAttributes, n);
    EXPECT_EQ(UsedQueue.entry(2).UQUSERPICTURE, "@N$-15_.2B");
    EXPECT_EQ(UsedQueue.entry(2).UQCOLUMNNAME, "Net");
    EXPECT_EQ(SortQueue.entry(1).SQFIELDNAME, "Net");
    EXPECT_NE(r.transcript().find("Duplicating Column Heading"), std::string::npos);

    // Switched to a date without choosing a format, the column still gets a valid picture.
    crv::Script d;
    d.window("Changing Field Attributes").press("Date").press("OK");
    UsedQueue.get(2);
    lgdesign::run(ChangeFieldAttributes, d);
    EXPECT_EQ(UsedQueue.entry(2).UQUSERPICTURE, "@D1B");
}

TEST_F(Dialogs, AFormulaLongerThanAViewKeepsIsRefusedNotCut)
{
    columns({column("Amount", "Amount", "@n-15.2", 1), column("Calculated Field", "Calculated Field", "@n-21.2", 2)});
    UsedQueue.get(2);
    UsedQueue.UQFORMULA = std::string(250, '1');
    UsedQueue.put();
    FormulaRequest = 'C';
    crv::Script s;
    s.window("Calculated Field Formula (Calculated Field)")
        .doubleClick("?LIST1", 1)
        .press("&OK")
        .answer("OK", "a view keeps 255")
        .selectText("UQFORMULA", 1, 8)
        .press("?PLUS")
        .press("&OK");
    lgdesign::run(SetupFormula, s);
    EXPECT_EQ(LensgridDialogResponse, 1);
    EXPECT_EQ(std::string(UsedQueue.entry(2).UQFORMULA.clip()), "+" + std::string(242, '1') + "{Amount}");
}

TEST_F(Dialogs, FormulaWordsKeepTheBlankAfterThem)
{
    columns({column("Amount", "Amount", "@n-15.2", 1), column("Calculated Field", "Calculated Field", "@n-21.2", 2)});
    UsedQueue.get(2);
    UsedQueue.UQFORMULA = "";
    UsedQueue.put();
    FormulaRequest = 'C';
    crv::Script s;
    s.window("Calculated Field Formula (Calculated Field)")
        .doubleClick("?LIST1", 1) // Amount
        .doubleClick("?LIST6", 5) // and
        .doubleClick("?LIST6", 8) // Left
        .read("words")
        .press("&Cancel");
    const lgdesign::Run r = lgdesign::run(SetupFormula, s);
    EXPECT_NE(r.reading("words").find("\"{Amount} AND Left(\""), std::string::npos) << r.reading("words");
}

TEST_F(Dialogs, RunningTotalsOfferOnlyOtherNumberColumns)
{
    UsedRow running = column("Running Total", "Running Total", "@n-21.2b", 4);
    UsedRow other = column("Other Total", "Running Total", "@n-21.2b", 5);
    other.UQRUNNING = "Amount";
    columns({column("Account", "Account", "@s12", 1), column("Amount", "Amount", "@n-15.2", 2),
             column("Posted", "Transaction Date", "@d1", 3), running, other,
             column("Calc", "Calculated Field", "@n-21.2", 6)});
    UsedQueue.get(4);
    RunningTotalRequest = 'I';
    crv::Script s;
    s.window("Running Total Field").read("list").choose("?SELECTEDFIELDNAME", "Calc").press("&OK");
    const lgdesign::Run r = lgdesign::run(SetupRunningTotal, s);
    const std::string& list = r.reading("list");
    EXPECT_NE(list.find("1 Amount"), std::string::npos) << list;
    EXPECT_NE(list.find("2 Calc"), std::string::npos) << list;
    EXPECT_EQ(list.find("3 "), std::string::npos) << list;
    EXPECT_EQ(UsedQueue.entry(4).UQRUNNING, "Calc");

    crv::Script c;
    c.window("Running Total Field").press("&Cancel");
    UsedQueue.get(4);
    lgdesign::run(SetupRunningTotal, c);
    EXPECT_EQ(UsedQueue.records(), 5u);
}

// The operators and constants an element offers, and the fields given by caption and picture.
void offerElementFields(std::initializer_list<std::pair<const char*, const char*>> fields)
{
    fillOperatorQueue();
    fillConstantQueue();
    FieldQueue.free();
    for (auto [name, picture] : fields) {
        FieldQueue.FQNAME = name;
        FieldQueue.FQPICTURE = picture;
        FieldQueue.add();
    }
}

TEST_F(Dialogs, ElementsShowTheirValuesAndDeletingOneTakesItsListAlong)
{
    const uint32_t view = newHeader();
    offerElementFields({{"Fiscal Period", "@n-4"}, {"Description", "@s30"}, {"Account", "@s12"}});
    ViewRequest = "CC";
    CRH.FILTERTYPE = 1;
    LocalReportTitle = "Elements";
    const uint32_t list = addElement(view, 1, "", "Account", "@s12", "is in this list:", "");
    LIMLIST.open();
    LIMLIST.clear();
    LIMLIST.primeAutoInc();
    LL.LimitFile = "CRLimits";
    LL.LimitID = int32_t(list);
    LL.LimitValue = "1000";
    ASSERT_EQ(LIMLIST.add(), 0);
    LIMLIST.close();

    crv::Script s;
    s.window("Modify View Structure")
        .tab("Filter Records")
        .press("?Insert")
        .press("?Insert")
        .read("two")
        .choose("?ElementList", 1)
        .press("?Delete")
        .answer("&Yes")
        .read("one")
        .press("&OK");
    s.window("Adding a Filter Element")
        .choose("CRL:FieldName", "Fiscal Period")
        .choose("CRL:OPERATOR", "is within this range:")
        .read("range")
        .type("?Whole1", "1")
        .type("?Whole2", "12")
        .press("&OK");
    s.window("Adding a Filter Element")
        .choose("CRL:PREFIX", "OR")
        .choose("CRL:FieldName", "Description")
        .choose("CRL:OPERATOR", "is in this list:")
        .press("Edit List of Values")
        .answer("OK", "The system cannot produce a pick list for|the Description field.")
        .choose("CRL:OPERATOR", "is equal to")
        .press("?Constant")
        .choose("CRL:CONSTANT", "CurFP")
        .press("&OK");
    const lgdesign::Run r = lgdesign::run(SelectReportFields, s);
    EXPECT_NE(r.reading("two").find("From 1 to 12"), std::string::npos) << r.reading("two");
    EXPECT_NE(r.reading("range").find("?Whole2"), std::string::npos);
    EXPECT_EQ(std::string(LOCALFILTER.clip()), "({Fiscal Period} >= 1 AND {Fiscal Period} <= 12) OR {Description} = {CurFP}");
    LIMLIST.open();
    LIMLIST.clear();
    LIMLIST.set();
    EXPECT_NE(LIMLIST.next(), 0) << "the deleted element's list member is still there";
    LIMLIST.close();
}

// Enter in a range's start moves on to its end, and OK keeps a range without its end (blank
// text, or a number before its start) from being saved.
TEST_F(Dialogs, EnterInARangeGoesOnToItsEndAndOnlyAWholeRangeIsSaved)
{
    newHeader();
    offerElementFields({{"Fiscal Period", "@n-4"}, {"Account", "@s12"}});
    ViewRequest = "CC";
    CRH.FILTERTYPE = 1;
    LocalReportTitle = "Ranges";
    crv::Script s;
    s.window("Modify View Structure").tab("Filter Records").press("?Insert").press("?Insert").read("saved").press("&OK");
    s.window("Adding a Filter Element")
        .choose("CRL:FieldName", "Fiscal Period")
        .choose("CRL:OPERATOR", "is within this range:")
        .enter("?Whole1", "2")
        .read("after enter")
        .press("&OK")
        .answer("OK", "A range needs its end")
        .type("?Whole2", "6")
        .press("&OK");
    s.window("Adding a Filter Element")
        .choose("CRL:FieldName", "Account")
        .choose("CRL:OPERATOR", "is within this range:")
        .enter("?Text1", "1000")
        .press("&OK")
        .answer("OK", "A range needs its end")
        .type("?Text2", "1999")
        .press("&OK");
    const lgdesign::Run r = lgdesign::run(SelectReportFields, s);
    EXPECT_NE(r.reading("after enter").find("Adding a Filter Element"), std::string::npos) << r.reading("after enter");
    const std::string saved = r.reading("saved");
    EXPECT_NE(saved.find("From 2 to 6"), std::string::npos) << saved;
    EXPECT_NE(saved.find("From 1000 to 1999"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("to 0"), std::string::npos) << saved;
}

} // namespace
} // namespace lgdesign

namespace lgdesign {
namespace {

TEST_F(Designer, TheStandardLimitsWindowNamesItsRecordAndCancelTakesItBack)
{
    newHeader("Transaction Report");
    const std::string before = dumpDatabase(database());
    crv::Script s;
    s.window("Modify View Structure")
        .type("LocalReportTitle", "Limited")
        .tab("Filter Records")
        .press("Use Standard Limit Window")
        .press("?ChangeLimits")
        .read("limited")
        .press("&Cancel");
    s.window("Transaction Report Limits").type("Fiscal Period From", "1").type("Fiscal Period To", "6").press("&OK");
    const lgdesign::Run r = lgdesign::run(SelectReportFields, s);
    EXPECT_NE(r.reading("limited").find("button ?ChangeLimits \"Change Limits\"\n"), std::string::npos) << r.reading("limited");
    EXPECT_EQ(dumpDatabase(database()), before);
    EXPECT_EQ(CRH.LimitID, 0u);

    crv::Script ok;
    ok.window("Modify View Structure")
        .type("LocalReportTitle", "Limited")
        .tab("Filter Records")
        .press("Use Standard Limit Window")
        .press("?ChangeLimits")
        .press("&OK");
    ok.window("Transaction Report Limits").type("Fiscal Period From", "1").type("Fiscal Period To", "6").press("&OK");
    ViewRequest = "CC";
    lgdesign::run(SelectReportFields, ok);
    EXPECT_EQ(CRH.FILTERTYPE, 2);
    ASSERT_NE(CRH.LimitID, 0u);
    GLLIMITS.open();
    GLLIMITS.clear();
    GLL.LimitID = CRH.LimitID;
    ASSERT_EQ(GLLIMITS.fetch(GLLIMITS.KeyLimitID), 0);
    EXPECT_EQ(GLL.Title, "Lensgrid Transaction Report");
    EXPECT_EQ(GLL.FiscalPeriodTo, 6);
    GLLIMITS.close();
    EXPECT_EQ(ViewStructureChanged, 1);
}

} // namespace
} // namespace lgdesign

namespace lgdesign {
namespace {

TEST_F(Designer, JobsAreFoundByNameAndKeysByTheirPickLists)
{
    newHeader("Job Cost Detail Listing");
    JCHEADER.open();
    struct Job {
        const char* id;
        const char* name;
        uint8_t active, closed;
    } jobs[] = {{"J100", "Harbour Wall", 1, 0}, {"J200", "Harbour Bridge", 1, 0}, {"J300", "Harbour Old", 1, 1},
                {"J400", "Quay Deck", 1, 0}};
    for (const Job& j : jobs) {
        JCHEADER.clear();
        JCH.JobID = j.id;
        JCH.JobName = j.name;
        JCH.Active = j.active;
        JCH.Closed = j.closed;
        ASSERT_EQ(JCHEADER.add(), 0);
    }
    JCHEADER.close();
    GLMASTER.open();
    GLMASTER.clear();
    GLM.AccountNumber = "5000-00";
    GLM.Description = "Materials";
    ASSERT_EQ(GLMASTER.add(), 0);
    GLMASTER.close();
    fillOperatorQueue();
    FieldQueue.free();
    for (const char* f : {"Job ID", "Account"}) {
        FieldQueue.FQNAME = f;
        FieldQueue.FQPICTURE = "@s10";
        FieldQueue.add();
    }
    FirstFilterElement = 1;

    crv::Script s;
    s.window("Adding a Filter Element")
        .choose("CRL:FieldName", "Job ID")
        .choose("CRL:OPERATOR", "is within this range:")
        .type("?Text1", "quay")
        .type("?Text2", "harb")
        .press("&OK");
    s.window("Select a Job").read("chooser").choose("?List", "J200 - Harbour Bridge").press("&Select");
    GLOBALREQUEST = 1;
    const lgdesign::Run r = lgdesign::run(UpdateCRLimits, s);
    const std::string& chooser = r.reading("chooser");
    EXPECT_NE(chooser.find("J100 - Harbour Wall"), std::string::npos) << chooser;
    EXPECT_EQ(chooser.find("J300"), std::string::npos) << "a closed job is offered";
    EXPECT_EQ(CRL.StringValue1, "J400");
    EXPECT_EQ(CRL.StringValue2, "J200");
    EXPECT_EQ(CRL.DISPLAY, "From J400 to J200");
    EXPECT_EQ(CRL.PREFIX, "");

    crv::Script pick;
    pick.window("Adding a Filter Element")
        .choose("CRL:FieldName", "Account")
        .choose("CRL:OPERATOR", "is equal to")
        .press("?Pick1")
        .press("&OK");
    pick.window("Select an Account").choose("?List", 1).press("&Select");
    GLOBALREQUEST = 1;
    lgdesign::run(UpdateCRLimits, pick);
    EXPECT_EQ(CRL.StringValue1, "5000-00");
    EXPECT_EQ(GLOBALREPORTLIMIT, 0);
}

} // namespace
} // namespace lgdesign

namespace lgdesign {
namespace {

TEST_F(Designer, TheReportViewCompilesASavedViewsElementsWithTheSameRules)
{
    const uint32_t view = newHeader();
    addElement(view, 1, "", "Description", "@s30", "is equal to", "O'Brien");
    addElement(view, 2, "AND", "Job Number", "@s10", "begins with", "K1");
    addElement(view + 1, 1, "", "Account", "@s12", "is equal to", "other view");
    const CompiledFilter f = LimitsToFilter(view);
    EXPECT_EQ(f.text, "{Description} = 'O''Brien' AND LEFT({Job Number},2) = 'K1'");
    EXPECT_EQ(f.readError, 0);
    EXPECT_FALSE(CRLIMITS.isOpen());
}

} // namespace
} // namespace lgdesign
