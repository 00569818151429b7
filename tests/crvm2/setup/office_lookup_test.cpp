// The accrual distribution dialog: the kind it opens on, what OK returns, and Cancel.
#include "crvdata/GLMASTER.h"
#include "crvdata/JCCODE.h"
#include "crvm2/setup/options/office_lookup.h"
#include "harness.h"

using namespace crvdata;
using setuptest::line;

namespace {

class Distribution : public setuptest::Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        settings(0, [](SYSTEMS_Record& s) { s.CostCodeDigits = 5; });
        ASSERT_EQ(GLMASTER.open(), 0);
        for (const char* a : {"5000", "5010", "6100"}) {
            GLMASTER.clear();
            GLM.AccountNumber = a;
            GLM.Description = std::string("Account ") + a;
            ASSERT_EQ(GLMASTER.add(), 0);
        }
        GLMASTER.close();
        ASSERT_EQ(JCCODE.open(), 0);
        for (const char* c : {"00500", "01000", "02000"}) {
            JCCODE.clear();
            JCD.CostCode = c;
            JCD.Description = std::string(120, 'd');
            ASSERT_EQ(JCCODE.add(), 0);
        }
        JCCODE.close();
    }
};

TEST_F(Distribution, OpensOnTheKindOfTheValueAndOkReturnsTheChoice)
{
    struct Case {
        const char* name;
        const char* in;
        const char* offer;
        std::function<void(crv::WindowScript&)> steps;
        const char* kindShown; // the option's text at open
        const char* listShown; // the list shown at open, empty for none
        const char* selected;  // the list line of the selected row at open
        const char* costType;  // the cost type at open, empty when hidden
        const char* out;
    };
    const Case cases[] = {
        {"distribute", "Distribute", "F", {}, "Distribute", "", "", "", "Distribute"},
        {"blank is distribute", "", "F", {}, "Distribute", "", "", "", "Distribute"},
        {"a cost code and its type", "01000E", "F", {}, "Job Cost Code", "?CostCodeList", "2* 01000", "Equipment", "01000E"},
        {"an account no longer in the chart opens on row 1", "7777", "F", {}, "G/L Account", "?AccountList", "1* 5000",
         "", "5000"},
        {"an account in the chart", "6100", "F", {}, "G/L Account", "?AccountList", "3* 6100", "", "6100"},
        {"choosing a code and material", "Distribute", "F",
         [](crv::WindowScript& w) { w.press("Job Cost Code").choose("?CostCodeList", "02000").press("Material"); },
         "Distribute", "", "", "", "02000M"},
        {"choosing an account", "01000L", "F",
         [](crv::WindowScript& w) { w.press("G/L Account").choose("?AccountList", "5010"); }, "Job Cost Code",
         "?CostCodeList", "2* 01000", "Labor", "5010"},
        {"a cost code is shown even when not offered", "00500S", "", {}, "Job Cost Code", "?CostCodeList", "1* 00500",
         "Subcontract", "00500S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        crvm2::DistributionValue = c.in;
        crvm2::OfferJobCostCode = c.offer;
        crv::Script s;
        crv::WindowScript& w = s.window("OfficeLookup").read("open");
        if (c.steps)
            c.steps(w);
        w.press("OK");
        const setuptest::Run r = setuptest::run(crvm2::OfficeLookup, s);
        const std::string& open = r.reading("open");
        EXPECT_EQ(line(open, "option DistributionKind"),
                  std::string("option DistributionKind \"Distribution Type\" = \"") + c.kindShown + "\"");
        EXPECT_EQ(open.find("radio \"Job Cost Code\"") != std::string::npos, *c.offer == 'F') << open;
        for (const char* list : {"?AccountList", "?CostCodeList"})
            EXPECT_EQ(open.find(std::string("list ") + list) != std::string::npos, std::string_view(list) == c.listShown)
                << list << "\n" << open;
        if (*c.selected)
            EXPECT_NE(open.find(std::string("\n  ") + c.selected + " |"), std::string::npos) << open;
        if (*c.costType)
            EXPECT_EQ(line(open, "option DistributionCostType"),
                      std::string("option DistributionCostType \"Cost Type\" = \"") + c.costType + "\"");
        else
            EXPECT_EQ(line(open, "option DistributionCostType"), "");
        EXPECT_EQ(crvm2::DistributionValue.clip(), c.out);
        EXPECT_EQ(r.response, Response::Completed);
    }
}

TEST_F(Distribution, CancelKeepsTheValueThatCameIn)
{
    crvm2::DistributionValue = "01000L";
    crvm2::OfferJobCostCode = "F";
    crv::Script s;
    s.window("OfficeLookup").press("G/L Account").choose("?AccountList", "6100").press("Cancel");
    const setuptest::Run r = setuptest::run(crvm2::OfficeLookup, s);
    EXPECT_EQ(crvm2::DistributionValue.clip(), "01000L");
    EXPECT_EQ(r.response, Response::Cancelled);
}

TEST_F(Distribution, OkWithNothingToChooseSaysSoAndKeepsTheDialogOpen)
{
    ASSERT_EQ(GLMASTER.open(), 0);
    GLMASTER.set();
    while (GLMASTER.next() == 0)
        ASSERT_EQ(GLMASTER.remove(), 0);
    GLMASTER.close();
    crvm2::DistributionValue = "Distribute";
    crvm2::OfferJobCostCode = "F";
    crv::Script s;
    s.window("OfficeLookup").press("G/L Account").press("OK").answer("OK", "Choose the account").press("Cancel");
    setuptest::run(crvm2::OfficeLookup, s);
    EXPECT_EQ(crvm2::DistributionValue.clip(), "Distribute");
}

} // namespace
