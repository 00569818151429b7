// The view designer driven headless: a new view made from scratch, the OK rules, and Cancel
// putting everything back.
#include <fmt/format.h>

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
    run(SelectReportFields, s);

    EXPECT_EQ(usedColumns(), (std::vector<std::string>{"1 Detailed Description @s50 200 1", "2 Account @s12 48 2",
                                                       "3 Amount @n-21.2 84 21", "4 Transaction Date @d1b 40 22"}));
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
