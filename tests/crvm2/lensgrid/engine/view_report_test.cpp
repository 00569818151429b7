// A view's definition between its records and the working data, and the report view's round
// trips through the designer (cancelled, rebuilt, re-sorted) and its new-view path.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "crvm2/lensgrid/engine/designer.h"
#include "crvm2/lensgrid/engine/view_report.h"
#include "crvm2/lensgrid/engine/view_rows.h"
#include "crvdata/GLTRANS.h"
#include "crvm2/overview/dashboard/window/drill_downs.h"
#include "tests/crvm2/lensgrid/engine/engine_fixture.h"

namespace {

using namespace lgengine;

using lgsupport::sql;

// Account (1), Memo (42), Amount (21, totalled), Running (22) and a calculated column.
void ledgerColumns()
{
    setColumns({{"Account", 1, "@s12", 0, "", "Account"}, {"Note", 42, "@s40", 0, "", "Note"},
                {"Amount", 21, "@n-14.2", 1, "", "Amount"}, {"Running", 22, "@n-14.2", 0, "Amount"},
                {"Net", 23, "@n-14.2", 2, "", "Calculated Field"}});
    UsedQueue.get(2);
    UsedQueue.UQPICTURE = "@s300";
    UsedQueue.put();
    UsedQueue.get(5);
    UsedQueue.UQFORMULA = "{Amount} * 2 + " + std::string(300, '1');
    UsedQueue.put();
    UsedQueue.get(1);
    UsedQueue.UQUSERDEF = "User Defined 4";
    UsedQueue.UQCASE = "Upper";
    UsedQueue.UQTRUEFALSETYPE = "YN";
    UsedQueue.UQDECIMALPLACES = 3;
    UsedQueue.put();
    setSorts({"+Account HS", "-Amount"});
}

std::string columnsAsText()
{
    std::string t;
    for (size_t i = 1; i <= UsedQueue.records(); ++i) {
        const UsedRow& u = UsedQueue.entry(i);
        t += u.UQCOLUMNNAME.str() + "|" + u.UQFIELDNAME.str() + "|" + std::to_string(u.UQORDER) + "|" +
             std::string(u.UQFORMULA.clip()) + "|" + u.UQPICTURE.str() + "|" + u.UQJUSTIFICATION.str() + "|" +
             std::to_string(u.UQDECIMALPLACES) + "|" + u.UQTRUEFALSETYPE.str() + "|" + std::to_string(u.UQWIDTH) + "|" +
             u.UQUSERPICTURE.str() + "|" + u.UQCASE.str() + "|" + std::to_string(u.UQTOTAL) + "|" +
             std::to_string(u.DATAQPOINTER) + "|" + u.UQRUNNING.str() + "|" + u.UQUSERDEF.str() + "\n";
    }
    for (size_t i = 1; i <= SortQueue.records(); ++i) {
        const SortRow& s = SortQueue.entry(i);
        t += s.SQSIGN.str() + s.SQFIELDNAME.str() + s.SQHEADING.str() + s.SQSUBTOTAL.str() + std::to_string(s.SQSORT) + "\n";
    }
    return t;
}

TEST_F(Company, AViewSavesAndLoadsBackFieldForField)
{
    ledgerColumns();
    saveView("Transaction Report", "Ledger", 0, "{Amount} > 5");
    LocalReportTitle = "Ledger lines";
    LOCALFILTER = "{Amount} > 10";
    ASSERT_EQ(saveViewDefinition(), "");
    EXPECT_EQ(formulasCutAtSave(), "Net");
    std::string before = columnsAsText();
    // The saved formula keeps its first 255 characters.
    const std::string longFormula = "{Amount} * 2 + " + std::string(300, '1');
    before.replace(before.find(longFormula), longFormula.size(), longFormula.substr(0, 255));

    AvailableQueue.free();
    for (auto [caption, userdef] : {std::pair{"Account", "User Defined 9"}, {"Account", "User Defined 4"}, {"Amount", ""},
                                    {"Description", ""}}) {
        AvailableQueue.AVFIELDNAME = caption;
        AvailableQueue.AVUSERDEF = userdef;
        AvailableQueue.add();
    }
    UsedQueue.free();
    SortQueue.free();
    LocalReportTitle = "";
    DesignerStartsChanged = 0;
    ASSERT_EQ(loadViewDefinition(), "");
    EXPECT_EQ(columnsAsText(), before);
    EXPECT_EQ(LocalReportTitle.clip(), "Ledger lines");
    EXPECT_EQ(LOCALFILTER.clip(), "{Amount} > 10");
    EXPECT_EQ(DesignerStartsChanged, 0);
    // The catalog rows of the loaded columns are gone: the user-defined one by its internal name.
    ASSERT_EQ(AvailableQueue.records(), 2u);
    EXPECT_EQ(AvailableQueue.entry(1).AVUSERDEF.clip(), "User Defined 9");
    EXPECT_EQ(AvailableQueue.entry(2).AVFIELDNAME.clip(), "Description");
    EXPECT_EQ(sql(company_->database(), "SELECT SortID||'/'||Heading||Subtotal FROM CRDETAIL ORDER BY \"Order\""),
              (std::vector<std::string>{"+1/11", "/00", "-2/00", "/00", "/00"}));
}

TEST_F(Company, ASaveThatFailsPartWayWritesNothing)
{
    ledgerColumns();
    saveView("Transaction Report", "Ledger");
    ASSERT_EQ(saveViewDefinition(), "");
    sql(company_->database(), "CREATE TRIGGER boom BEFORE INSERT ON CRDETAIL WHEN NEW.ColumnName='Running' "
                              "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    LocalReportTitle = "Renamed";
    UsedQueue.get(1);
    UsedQueue.UQCOLUMNNAME = "Acct";
    UsedQueue.put();
    EXPECT_NE(saveViewDefinition(), "");
    EXPECT_EQ(sql(company_->database(), "SELECT ReportTitle FROM CRHEADER"), std::vector<std::string>{"Ledger"});
    EXPECT_EQ(sql(company_->database(), "SELECT ColumnName FROM CRDETAIL ORDER BY \"Order\"")[0], "Account");
}

TEST_F(Company, SlotsThatCannotBeTrustedAreAssignedAgain)
{
    setColumns({{"A", 1, "@s10"}, {"B", 1, "@s10"}, {"C", 5, "@n-10.2"}});
    saveView("Transaction Report", "Imported");
    ASSERT_EQ(saveViewDefinition(), "");
    UsedQueue.free();
    DesignerStartsChanged = 0;
    ASSERT_EQ(loadViewDefinition(), "");
    EXPECT_EQ(UsedQueue.entry(1).DATAQPOINTER, 1);
    EXPECT_EQ(UsedQueue.entry(2).DATAQPOINTER, 2);
    EXPECT_EQ(UsedQueue.entry(3).DATAQPOINTER, 21);
    EXPECT_EQ(DesignerStartsChanged, 1);
}

// The designer stand-in: what the user does in it, and the result it leaves.
struct Designer {
    int result = 0;
    std::function<void()> edit;
    int calls = 0;
    std::string letters;
};
Designer g_designer;

void fakeDesigner()
{
    ++g_designer.calls;
    g_designer.letters = ViewRequest.str();
    if (g_designer.edit)
        g_designer.edit();
    ViewStructureChanged = uint8_t(g_designer.result);
    DesignerConfirmed = g_designer.result != 0;
}

class RoundTrip : public Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        g_designer = {};
        registerDesigner(fakeDesigner);
        setColumns({{"Account", 1, "@s12"}, {"Amount", 21, "@n-14.2", 1}});
        setSorts({"+Account S"});
        id = saveView("Transaction Report", "Ledger");
        EXPECT_EQ(saveViewDefinition(), "");
        UsedQueue.free();
        SortQueue.free();
    }
    void TearDown() override
    {
        registerDesigner({});
        Company::TearDown();
    }
    // The view's header into the buffer, as the library leaves it before VIEWREPORT.
    void select()
    {
        CRHEADER.open();
        CRHEADER.clear();
        CRH.ReportID = id;
        ASSERT_EQ(CRHEADER.fetch(CRHEADER.KeyReportID), 0);
        CRHEADER.close();
    }
    static void rows()
    {
        fakeBuilder().fill = [] {
            addRow({{1, "2000"}, {21, "", 5}});
            addRow({{1, "1000"}, {21, "", 7}});
            addRow({{1, "1000"}, {21, "", 1}});
        };
    }
    uint32_t id = 0;
};

TEST_F(RoundTrip, CancelRestoresWhatTheDesignerChangedAndBuildsTheViewAsLoaded)
{
    rows();
    g_designer.result = 0;
    g_designer.edit = [] {
        SortQueue.free();
        LOCALFILTER = "{Amount} > 100";
        LocalReportTitle = "Changed";
        CRH.LOCKED = 1;
        UsedQueue.free();
    };
    select();
    ViewRequest = "CC";
    crv::Script s;
    s.window("Lensgrid - Ledger (Transaction Report)").read("view").press("&Close");
    const lgengine::Run r = lgengine::run(ViewReport, s);
    EXPECT_EQ(g_designer.calls, 1);
    EXPECT_EQ(g_designer.letters, "CC");
    EXPECT_EQ(fakeBuilder().builds, 1);
    EXPECT_EQ(SortQueue.records(), 1u);
    EXPECT_EQ(UsedQueue.records(), 2u);
    EXPECT_EQ(LOCALFILTER.clip(), "");
    EXPECT_EQ(CRH.LOCKED, 0);
    EXPECT_EQ(sql(company_->database(), "SELECT ReportTitle||LOCKED FROM CRHEADER"), std::vector<std::string>{"Ledger0"});
    const std::string& v = r.reading("view");
    EXPECT_NE(v.find("1000 Total:"), std::string::npos) << v;
    EXPECT_NE(v.find("| 8.00"), std::string::npos) << v;
    EXPECT_NE(v.find("Total |"), std::string::npos) << v;
    EXPECT_NE(v.find("3 rows"), std::string::npos) << v;
}

TEST_F(RoundTrip, SaveSaysThatItSaved)
{
    rows();
    select();
    ViewRequest = "V";
    crv::Script s;
    s.window("Lensgrid - Ledger (Transaction Report)")
        .press("&Save")
        .answer("OK", "The view \"Ledger\" was saved.")
        .press("&Close");
    lgengine::run(ViewReport, s);
    EXPECT_EQ(GLOBALRESPONSE, 1);
}

TEST_F(RoundTrip, ChangedStructureRebuildsAndUnchangedStructureReSortsTheBuiltRows)
{
    rows();
    select();
    ViewRequest = "V";
    g_designer.result = 2;
    g_designer.edit = [] { SortQueue.get(1), SortQueue.SQSIGN = "-", SortQueue.put(); };
    crv::Script s;
    s.window("Lensgrid - Ledger (Transaction Report)")
        .read("first")
        .press("&Modify View")
        .read("resorted")
        .press("&Close");
    const lgengine::Run r = lgengine::run(
        [] {
            ViewReport();
            EXPECT_EQ(fakeBuilder().builds, 1) << "result 2 keeps the rows";
            ASSERT_EQ(DataQueue.records(), 4u);
            EXPECT_EQ(DataQueue.text(1, 1), "2000");
            EXPECT_EQ(DataQueue.number(4, 21), 13);
        },
        s);
    EXPECT_LT(r.reading("first").find("1000"), r.reading("first").find("2000"));
    EXPECT_GT(r.reading("resorted").find("1000"), r.reading("resorted").find("2000"));
    EXPECT_EQ(sql(company_->database(), "SELECT SortID FROM CRDETAIL WHERE ColumnName='Account'"),
              std::vector<std::string>{"-1"});

    // Result 1: the rows are built again.
    g_designer.result = 1;
    g_designer.edit = [] { LOCALFILTER = "{Amount} > 2"; };
    fakeBuilder().builds = 0;
    select();
    crv::Script again;
    again.window("Lensgrid - Ledger (Transaction Report)").press("&Modify View").press("&Close");
    lgengine::run(ViewReport, again);
    EXPECT_EQ(fakeBuilder().builds, 2);
    EXPECT_EQ(ViewFilterExpr.clip(), "(CDsign*GLT:Amount) > 2");
    EXPECT_EQ(sql(company_->database(), "SELECT Filter FROM CRHEADER"), std::vector<std::string>{"{Amount} > 2"});
}

TEST_F(RoundTrip, ANewViewIsKeptOnlyWhenTheDesignerConfirmsIt)
{
    REPORTFILTER = "Transaction Report";
    ViewRequest = "II";
    g_designer.result = 0;
    lgengine::run(ViewReport, crv::Script());
    EXPECT_EQ(g_designer.letters, "II");
    EXPECT_EQ(sql(company_->database(), "SELECT COUNT(*) FROM CRHEADER"), std::vector<std::string>{"1"});
    EXPECT_EQ(GLOBALRESPONSE, Response::Cancelled);

    rows();
    g_designer.result = 1;
    g_designer.edit = [] {
        LocalReportTitle = "New one";
        setColumns({{"Account", 1, "@s12"}, {"Amount", 21, "@n-14.2", 1}});
    };
    ViewRequest = "II";
    crv::Script s;
    s.window("Lensgrid - New one (Transaction Report)").read("view").press("&Close");
    const lgengine::Run r = lgengine::run(ViewReport, s);
    EXPECT_EQ(ViewRequest.str(), "CC") << "a saved view is designed as an existing one from now on";
    EXPECT_EQ(sql(company_->database(), "SELECT ReportTitle FROM CRHEADER ORDER BY ReportID"),
              (std::vector<std::string>{"Ledger", "New one"}));
    EXPECT_EQ(sql(company_->database(), "SELECT COUNT(*) FROM CRDETAIL d JOIN CRHEADER h ON h.ReportID=d.ReportID "
                                        "WHERE h.ReportTitle='New one'"),
              std::vector<std::string>{"2"});
    EXPECT_NE(r.reading("view").find("3 rows"), std::string::npos);
}

TEST_F(RoundTrip, ANewViewNeedsAReportTypeAndADesigner)
{
    REPORTFILTER = "";
    ViewRequest = "II";
    crv::Script s;
    s.outside.answer("OK", "Select a report type first.");
    lgengine::run(ViewReport, s);
    EXPECT_EQ(g_designer.calls, 0);

    registerDesigner({});
    REPORTFILTER = "Transaction Report";
    crv::Script t;
    t.outside.answer("OK", "The view designer is not available.");
    lgengine::run(ViewReport, t);
    EXPECT_EQ(sql(company_->database(), "SELECT COUNT(*) FROM CRHEADER"), std::vector<std::string>{"1"});
}

TEST_F(RoundTrip, ARowOpensItsRecordAndTheTotalsRowNothing)
{
    rows();
    select();
    ViewRequest = "V";
    crv::Script s;
    s.window("Lensgrid - Ledger (Transaction Report)")
        .choose("DataQueue", 1)
        .press("View &Record")
        .choose("DataQueue", 6)
        .press("View &Record")
        .press("&Close");
    s.window("View Record - Transaction Report").read("record").press("&Close");
    const lgengine::Run r = lgengine::run(ViewReport, s);
    const std::string& v = r.reading("record");
    EXPECT_NE(v.find("Record | 2"), std::string::npos) << v;
    EXPECT_NE(v.find("Account | 1000"), std::string::npos) << v;
    EXPECT_NE(v.find("Amount | 7.00"), std::string::npos) << v;
}

TEST_F(RoundTrip, AnotherUsersLockedViewOpensToLookAtOnly)
{
    addUser("BOB");
    sql(company_->database(), "UPDATE CRHEADER SET LOCKED=1, UserID='BOB'");
    rows();
    select();
    ViewRequest = "CC";
    crv::Script s;
    s.window("Lensgrid - Ledger (Transaction Report)").read("view").press("&Close");
    const lgengine::Run r = lgengine::run(ViewReport, s);
    EXPECT_EQ(g_designer.calls, 0);
    EXPECT_NE(r.reading("view").find("button \"&Modify View\" [disabled]"), std::string::npos) << r.reading("view");
    EXPECT_NE(r.reading("view").find("button \"&Save\" [disabled]"), std::string::npos);
}

TEST_F(RoundTrip, PrintShowsTheLinesOnThePreview)
{
    rows();
    select();
    ViewRequest = "V";
    GLO_PRINTPREVIEW = 1;
    crv::Script s;
    s.window("Lensgrid - Ledger (Transaction Report)").press("&Print").press("&Close");
    s.window("PRINTPREVIEW").read("preview").press("&Close");
    const lgengine::Run r = lgengine::run(ViewReport, s);
    const std::string& p = r.reading("preview");
    EXPECT_NE(p.find("Print Preview - Ledger"), std::string::npos) << p;
    EXPECT_NE(p.find("Page 1 of 1"), std::string::npos) << p;
}

TEST_F(RoundTrip, ARegisteredWindowOpensOnTheRowsSourceRecordAndSharedValuesComeBack)
{
    GLTRANS.open();
    GLTRANS.clear();
    GLT.RecordID = 2;
    GLT.Description = "Lumber";
    ASSERT_EQ(GLTRANS.add(), 0) << crv::data::error();
    GLTRANS.close();
    std::string seen;
    crvm2::registerOverviewWindow("OVViewTransaction", [&] {
        seen = std::to_string(GLT.RecordID) + " " + std::string(GLT.Description.clip()) + " request " +
               std::to_string(GLOBALREQUEST);
        REPORTFILTER = "changed by the window";
        JOBFIELD = "J";
    });
    rows();
    select();
    ViewRequest = "V";
    crv::Script s;
    s.window("Lensgrid - Ledger (Transaction Report)")
        .choose("DataQueue", 1)
        .press("View &Record")
        .choose("DataQueue", 2) // its record is not in the ledger: nothing opens
        .press("View &Record")
        .read("after")
        .press("&Close");
    lgengine::run(
        [] {
            ViewReport();
            EXPECT_EQ(REPORTFILTER.clip(), "Transaction Report");
            EXPECT_EQ(JOBFIELD.clip(), "");
        },
        s);
    crvm2::unregisterOverviewWindow("OVViewTransaction");
    EXPECT_EQ(seen, "2 Lumber request 2");
}

// A double click on a row opens its record; one off the rows (the horizontal scroll bar, the
// headers) opens nothing, whatever row is highlighted.
TEST_F(RoundTrip, OnlyADoubleClickOnARowOpensItsRecord)
{
    rows();
    select();
    ViewRequest = "V";
    crv::Script s;
    s.window("Lensgrid - Ledger (Transaction Report)")
        .choose("DataQueue", 1)
        .doubleClick("DataQueue", 0) // off the rows, as the scroll bar's click comes
        .doubleClick("DataQueue", 1)
        .press("&Close");
    s.window("View Record - Transaction Report").read("record").press("&Close");
    const lgengine::Run r = lgengine::run(ViewReport, s);
    EXPECT_NE(r.reading("record").find("Record | 2"), std::string::npos) << r.reading("record");
}

} // namespace
