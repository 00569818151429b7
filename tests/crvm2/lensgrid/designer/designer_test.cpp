// The view designer driven headless: a new view made from scratch, the OK rules, and Cancel
// putting everything back.
#include <fmt/format.h>

#include <filesystem>
#include <fstream>

#include "platform/runtime/values/date.h"
#include "platform/runtime/values/picture.h"
#include "platform/siblings/crvmisc/image_files.h"
#include "tests/crvm2/lensgrid/designer/harness.h"

namespace lgdesign {
namespace {

std::vector<std::string> usedColumns()
{
    std::vector<std::string> out;
    for (size_t i = 1; i <= UsedQueue.records(); ++i) {
        const UsedRow& u = UsedQueue.entry(i);
        out.push_back(fmt::format("{} {} {} {} {}", u.UQORDER, u.UQCOLUMNNAME.str(), u.UQUSERPICTURE.str(),
                                  u.UQWIDTH, u.DATAQPOINTER));
    }
    return out;
}

std::vector<std::string> elements(uint32_t view)
{
    std::vector<std::string> out;
    CRLIMITS.open();
    CRLIMITS.clear();
    CRL.ReportID = view;
    CRLIMITS.set(CRLIMITS.KeyReportID, CRLIMITS.KeyReportID);
    while (CRLIMITS.next() == 0 && CRL.ReportID == view)
        out.push_back(fmt::format("{}|{}|{}|{}|{}", CRL.Order, CRL.PREFIX.str(), CRL.FieldName.str(), CRL.OPERATOR.str(),
                                  CRL.DISPLAY.str()));
    CRLIMITS.close();
    return out;
}

TEST_F(Designer, ANewViewGetsColumnsSortFilterAndSlotsAtOK)
{
    const uint32_t view = newHeader();
    crv::Script s;
    s.window("Modify View Structure")
        .type("LocalReportTitle", "Big amounts")
        .choose("?AvailableList", "Account")
        .press("?Add")
        .choose("?AvailableList", "Amount")
        .press("?Add")
        .choose("?AvailableList", "Transaction Date")
        .drag("?AvailableList", "?UsedList")
        .choose("?AvailableList", "Detailed Description")
        .press("?Add")
        .choose("?UsedList", 4)
        .press("?MoveTop")
        .tab("Sort Records")
        .choose("?SortAvailableList", "Account")
        .press("?SortAdd")
        .press("?SortSubtotal")
        .press("?SortSign")
        .tab("Filter Records")
        .press("?Insert")
        .press("?Insert")
        .tab("Select Fields")
        .press("?AddCalculated")
        .read("designer")
        .press("&OK");
    s.window("Adding a Filter Element")
        .choose("CRL:FieldName", "Description")
        .choose("CRL:OPERATOR", "is equal to")
        .type("CRL:StringValue1", "O'Brien")
        .press("&OK");
    s.window("Adding a Filter Element")
        .choose("CRL:FieldName", "Amount")
        .choose("CRL:OPERATOR", "is greater than")
        .type("CRL:REAL1", "100")
        .press("&OK");
    s.window("Calculated Field Formula")
        .doubleClick("?LIST1", 3)
        .press("?MULTIPLY")
        .press("?CALC2")
        .press("&OK");
    s.window("Changing Field Attributes").type("UQCOLUMNNAME", "Double").press("OK");
    run(SelectReportFields, s);

    EXPECT_EQ(usedColumns(), (std::vector<std::string>{"1 Detailed Description @s50 200 1", "2 Account @s12 48 2",
                                                       "3 Amount @n-21.2 84 21", "4 Transaction Date @d1b 40 22",
                                                       "5 Double @N-21.2 56 23"}));
    EXPECT_EQ(std::string(UsedQueue.entry(5).UQFORMULA.clip()), "{Amount}*2");
    EXPECT_EQ(UsedQueue.entry(5).UQFIELDNAME, "Calculated Field");
    ASSERT_EQ(SortQueue.records(), 1u);
    EXPECT_EQ(SortQueue.entry(1).SQFIELDNAME, "Account");
    EXPECT_EQ(SortQueue.entry(1).SQSIGN, "-");
    EXPECT_EQ(SortQueue.entry(1).SQSUBTOTAL, "S");
    EXPECT_EQ(std::string(LOCALFILTER.clip()), "{Description} = 'O''Brien' AND {Amount} > 100");
    EXPECT_EQ(std::string(CRH.Filter.clip()), std::string(LOCALFILTER.clip()));
    EXPECT_EQ(elements(view), (std::vector<std::string>{"1||Description|is equal to|O'Brien",
                                                        "2|AND|Amount|is greater than|100.00"}));
    EXPECT_EQ(ViewStructureChanged, 1);
    EXPECT_EQ(DesignerConfirmed, 1);
    EXPECT_EQ(std::string(ViewRequest.view()), "IC");
    EXPECT_EQ(CRH.UserID, "ADM");
    EXPECT_EQ(CRH.FILTERTYPE, 1);
    EXPECT_EQ(CRH.PAPER, "Letter");
    EXPECT_EQ(std::string(LocalReportTitle.clip()), "Big amounts");
    EXPECT_EQ(AvailableQueue.records(), 3u);
}

} // namespace
} // namespace lgdesign

namespace lgdesign {
namespace {

// An existing view with columns, a sort level, two filter elements (one a list of values) and a
// logo, loaded as the report view loads it.
struct SavedView {
    uint32_t id = 0;
    std::string queues;
};

std::string queuesText()
{
    std::string t;
    for (size_t i = 1; i <= UsedQueue.records(); ++i)
        t += fmt::format("U {} {} {} {}\n", UsedQueue.entry(i).UQORDER, UsedQueue.entry(i).UQCOLUMNNAME.str(),
                         UsedQueue.entry(i).UQUSERPICTURE.str(), UsedQueue.entry(i).UQFORMULA.str());
    for (size_t i = 1; i <= SortQueue.records(); ++i)
        t += fmt::format("S {} {}{}\n", SortQueue.entry(i).SQSORT, SortQueue.entry(i).SQSIGN.str(),
                         SortQueue.entry(i).SQFIELDNAME.str());
    for (size_t i = 1; i <= AvailableQueue.records(); ++i)
        t += fmt::format("A {}\n", AvailableQueue.entry(i).AVFIELDNAME.str());
    t += fmt::format("F {}\nT {}\nH {} {} {} {} {}\n", LOCALFILTER.str(), LocalReportTitle.str(), CRH.ReportTitle.str(),
                     CRH.LOCKED, CRH.FILTERTYPE, CRH.Filter.str(), CRH.UserID.str());
    return t;
}

class DesignerCancel : public Designer {
protected:
    SavedView saved()
    {
        SavedView v;
        v.id = newHeader();
        CRH.ReportTitle = "Jobs";
        CRH.UserID = "ADM";
        CRH.FILTERTYPE = 1;
        CRH.Filter = "{Job Number} = 'A1'";
        CRHEADER.open();
        const CRHEADER_Record h = CRH;
        EXPECT_EQ(CRHEADER.fetch(CRHEADER.KeyReportID), 0);
        CRH = h;
        EXPECT_EQ(CRHEADER.put(), 0);
        CRHEADER.close();
        ViewRequest = "CC";
        LOCALFILTER = CRH.Filter;
        LocalReportTitle = "Jobs";
        for (const char* name : {"Job Number", "Amount"}) {
            for (size_t i = 1; i <= AvailableQueue.records(); ++i)
                if (AvailableQueue.entry(i).AVFIELDNAME == name) {
                    AvailableQueue.get(i);
                    UsedRow u{};
                    u.UQCOLUMNNAME = u.UQFIELDNAME = name;
                    u.UQPICTURE = u.UQUSERPICTURE = AvailableQueue.AVPICTURE;
                    u.UQORDER = uint8_t(UsedQueue.records() + 1);
                    u.UQFORMULA = std::string(300, 'x');
                    static_cast<UsedRow&>(UsedQueue) = u;
                    UsedQueue.add();
                    AvailableQueue.remove();
                    break;
                }
        }
        SortQueue.SQFIELDNAME = "Job Number";
        SortQueue.SQSIGN = "+";
        SortQueue.SQSORT = 1;
        SortQueue.add();
        addElement(v.id, 1, "", "Job Number", "@s10", "is equal to", "A1");
        const uint32_t list = addElement(v.id, 2, "AND", "Account", "@s12", "is in this list:", "");
        LIMLIST.open();
        for (const char* member : {"1000", "2000"}) {
            LIMLIST.clear();
            LIMLIST.primeAutoInc();
            LL.LimitFile = "CRLimits";
            LL.LimitID = int32_t(list);
            LL.LimitType = "GLAccount";
            LL.LimitValue = member;
            EXPECT_EQ(LIMLIST.add(), 0);
        }
        LIMLIST.close();
        logoFile_ = company_->path() + "/logo.bmp";
        writeBitmap(logoFile_, 300, 150);
        IMAGES.open();
        IMAGES.clear();
        IMAGES.primeAutoInc();
        IMG.Type = "Lensgrid";
        IMG.NumericID = int32_t(v.id);
        IMG.Filename = logoFile_;
        IMG.Placement = "L";
        EXPECT_EQ(IMAGES.add(), 0);
        crvmisc::STOREIMAGEFILE();
        logoRecord_ = IMG.RecordID;
        IMAGES.close();
        v.queues = queuesText();
        return v;
    }
    static void writeBitmap(const std::string& path, int width, int height)
    {
        std::string b(54, '\0');
        b[0] = 'B', b[1] = 'M';
        auto put32 = [&](size_t at, int32_t v) {
            for (int i = 0; i < 4; ++i)
                b[at + i] = char((v >> (8 * i)) & 0xFF);
        };
        put32(2, 54), put32(10, 54), put32(14, 40), put32(18, width), put32(22, height);
        b[26] = 1, b[28] = 24;
        std::ofstream(path, std::ios::binary) << b;
    }
    std::string logoFile_;
    int32_t logoRecord_ = 0;
};

// Rows the dialogs changed or deleted come back with their contents (under new row versions, so
// that a station holding the edited row sees it changed); nothing else is touched.
TEST_F(DesignerCancel, CancelAfterChangesPutsEveryRecordAndTheViewBack)
{
    const SavedView v = saved();
    const std::string before = dumpDatabase(database(), true);
    ASSERT_TRUE(crvmisc::hasStoredImage(logoRecord_));

    crv::Script s;
    s.window("Modify View Structure")
        .type("LocalReportTitle", "Changed")
        .choose("?AvailableList", "Account")
        .press("?Add")
        .press("?RemoveAll")
        .tab("Sort Records")
        .press("?SortRemoveAll")
        .tab("Filter Records")
        .choose("?ElementList", 1)
        .press("?Delete")
        .answer("&Yes", "delete the highlighted record")
        .press("?Insert")
        .choose("?ElementList", 1)
        .press("?Change")
        .tab("Print Setup")
        .press("CRH:LOCKED")
        .press("?SelectLogo")
        .press("&Cancel");
    s.window("Adding a Filter Element")
        .choose("CRL:FieldName", "Description")
        .choose("CRL:OPERATOR", "begins with")
        .type("CRL:StringValue1", "Rent")
        .press("&OK");
    s.window("Changing a Filter Element").choose("CRL:OPERATOR", "is in this list:").press("Edit List of Values").press("&OK");
    s.window("List of Values").type("Value", "3000").press("&Add").choose("?List", 1).press("&Delete").press("&Close");
    s.window("Lensgrid Report Logo").type("?PhotoFile", "").press("&OK");
    run(SelectReportFields, s);

    EXPECT_EQ(ViewStructureChanged, 0);
    EXPECT_EQ(dumpDatabase(database(), true), before);
    EXPECT_EQ(queuesText(), v.queues);
    EXPECT_TRUE(crvmisc::hasStoredImage(logoRecord_));
}

TEST_F(DesignerCancel, CancelAfterAddingRecordsLeavesTheDatabaseByteForByte)
{
    saved();
    const std::string before = dumpDatabase(database());
    crv::Script s;
    s.window("Modify View Structure")
        .choose("?AvailableList", "Account")
        .press("?Add")
        .tab("Filter Records")
        .press("?Insert")
        .choose("?ElementList", 2)
        .press("?Change")
        .tab("Print Setup")
        .press("?SelectLogo")
        .press("&Cancel");
    s.window("Adding a Filter Element")
        .choose("CRL:FieldName", "Fiscal Period")
        .choose("CRL:OPERATOR", "is within this range:")
        .type("?Whole1", "1")
        .type("?Whole2", "12")
        .press("&OK");
    s.window("Changing a Filter Element").press("Edit List of Values").press("&OK");
    s.window("List of Values").type("Value", "3000").press("&Add").press("&Close");
    s.window("Lensgrid Report Logo").press("&OK");
    run(SelectReportFields, s);
    EXPECT_EQ(dumpDatabase(database()), before);
}

TEST_F(Designer, CancellingANewViewLeavesNoElementsListsOrLogoBehind)
{
    const std::string before = dumpDatabase(database());
    const uint32_t view = newHeader();
    const std::string withHeader = dumpDatabase(database());
    const std::string picture = company_->path() + "/new.bmp";
    std::ofstream(picture) << "BM";
    crv::Script s;
    s.window("Modify View Structure")
        .type("LocalReportTitle", "New")
        .tab("Filter Records")
        .press("?Insert")
        .tab("Print Setup")
        .press("?SelectLogo")
        .press("&Cancel");
    s.window("Adding a Filter Element")
        .choose("CRL:FieldName", "Account")
        .choose("CRL:OPERATOR", "is in this list:")
        .press("Edit List of Values")
        .press("&OK");
    s.window("List of Values").type("Value", "1000").press("&Add").press("&Close");
    s.window("Lensgrid Report Logo").type("?PhotoFile", picture).press("&OK");
    run(SelectReportFields, s);
    EXPECT_EQ(dumpDatabase(database()), withHeader);
    EXPECT_NE(withHeader, before);
    EXPECT_TRUE(elements(view).empty());
    EXPECT_EQ(UsedQueue.records(), 0u);
    EXPECT_EQ(AvailableQueue.records(), 7u);
}

} // namespace
} // namespace lgdesign

namespace lgdesign {
namespace {

// The payroll year and a date-range element as a user enters them, saved as typed and shown
// again when the view is designed a second time.
TEST_F(Designer, TheYearAndADateRangeAreSavedAsTypedAndShownAgain)
{
    const uint32_t view = newHeader("Employee Listing");
    crv::Script s;
    s.window("Modify View Structure")
        .type("LocalReportTitle", "Year 2026")
        .tab("Filter Records")
        .read("new")
        .type("CRH:EarningsYear", "2026")
        .press("?Insert")
        .press("&OK");
    s.window("Adding a Filter Element")
        .choose("CRL:FieldName", "Transaction Date")
        .choose("CRL:OPERATOR", "is within this range:")
        .type("?Date1", "1/1/2024")
        .type("?Date2", "3/31/2024")
        .press("&OK");
    const lgdesign::Run first = run(SelectReportFields, s);
    EXPECT_NE(first.reading("new").find(fmt::format("\"{}\"", crv::year(crv::today()))), std::string::npos)
        << "a new view starts at this year, shown as a year: " << first.reading("new");
    EXPECT_EQ(CRH.EarningsYear.number().toInt(), 2026);
    const int32_t from = crv::date(1, 1, 2024).days, to = crv::date(3, 31, 2024).days;
    CRLIMITS.open();
    CRLIMITS.clear();
    CRL.ReportID = view;
    CRLIMITS.set(CRLIMITS.KeyReportID, CRLIMITS.KeyReportID);
    ASSERT_EQ(CRLIMITS.next(), 0);
    EXPECT_EQ(int32_t(CRL.NUMERICVALUE1), from);
    EXPECT_EQ(int32_t(CRL.NUMERICVALUE2), to);
    CRLIMITS.close();
    EXPECT_EQ(std::string(LOCALFILTER.clip()),
              "({Transaction Date} >= DATE(1,1,2024) AND {Transaction Date} <= DATE(3,31,2024))");

    // Designed again: the year stays what was typed, and the element shows its dates.
    ViewRequest = "CC";
    crv::Script again;
    again.window("Modify View Structure")
        .tab("Filter Records")
        .read("again")
        .choose("?ElementList", 1)
        .press("?Change")
        .press("&OK");
    again.window("Changing a Filter Element").read("element").press("&OK");
    const lgdesign::Run second = run(SelectReportFields, again);
    EXPECT_NE(second.reading("again").find("\"2026\""), std::string::npos) << second.reading("again");
    EXPECT_NE(second.reading("element").find(std::string(crv::trimView(crv::format(crv::Value(from), "@d1b")))),
              std::string::npos)
        << second.reading("element");
    EXPECT_EQ(CRH.EarningsYear.number().toInt(), 2026);
    CRLIMITS.open();
    CRLIMITS.clear();
    CRL.ReportID = view;
    CRLIMITS.set(CRLIMITS.KeyReportID, CRLIMITS.KeyReportID);
    ASSERT_EQ(CRLIMITS.next(), 0);
    EXPECT_EQ(int32_t(CRL.NUMERICVALUE1), from);
    EXPECT_EQ(int32_t(CRL.NUMERICVALUE2), to);
    CRLIMITS.close();
}

// "and", "or" and "contains" keep the blank after them, so the next word does not run into
// them and the filter built from the buttons alone passes the OK check.
TEST_F(Designer, AFilterBuiltFromTheButtonsKeepsItsBlanksAndIsAccepted)
{
    newHeader();
    ViewRequest = "CC";
    CRH.FILTERTYPE = 0;
    CRH.Filter = "{Amount} > 100";
    LocalReportTitle = "Buttons";
    crv::Script s;
    s.window("Modify View Structure")
        .tab("Filter Records")
        .doubleClick("?FunctionList", 6) // and
        .doubleClick("?FieldList", 3)    // Fiscal Period
        .doubleClick("?FunctionList", 1) // is greater than
        .press("?Key11")                 // 1
        .doubleClick("?FunctionList", 7) // or
        .doubleClick("?FunctionList", 9) // Left
        .doubleClick("?FieldList", 4)    // Description
        .press("?Key17")                 // ,
        .press("?Key11")
        .press("?Key10") // )
        .doubleClick("?FunctionList", 5) // contains
        .press("?Key19")
        .press("?Key11")
        .press("?Key19")
        .press("&OK");
    run(SelectReportFields, s);
    EXPECT_EQ(std::string(CRH.Filter.clip()),
              "{Amount} > 100 AND {Fiscal Period}>1 OR Left({Description},1) contains \"1\"");
    EXPECT_EQ(ViewStructureChanged, 1);
}

// Moving fields or sort levels of a view that has none says so, and changes nothing.
TEST_F(Designer, MovingInAnEmptyViewSaysThereIsNothingToMove)
{
    newHeader();
    crv::Script s;
    auto& w = s.window("Modify View Structure");
    for (const char* button : {"?MoveTop", "?MoveUp", "?MoveDown", "?MoveBottom"})
        w.press(button).answer("OK", "The view has no fields to move yet");
    w.tab("Sort Records");
    for (const char* button : {"?SortTop", "?SortUp", "?SortDown", "?SortBottom"})
        w.press(button).answer("OK", "The view has no sort levels to move yet");
    w.press("&Cancel");
    run(SelectReportFields, s);
    EXPECT_EQ(UsedQueue.records(), 0u);
    EXPECT_EQ(SortQueue.records(), 0u);
}

} // namespace
} // namespace lgdesign
