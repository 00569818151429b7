// Entering data in the project-document forms: Enter, Escape, dates and look-ups.
#include "crvdata/JCCOST.h"
#include "crvdata/PDCALLS.h"
#include "crvdata/PDSUB.h"
#include "crvm2/projectdocs/projectdocs.h"
#include "harness.h"

using namespace crvdata;
using pdtest::run;

namespace {

class Entering : public pdtest::Company {};

TEST_F(Entering, EscapeAfterTypingAsksBeforeCancelling)
{
    crv::Script s;
    s.window("Adding a PDSub Record").type("PDS:Number", "S-9").key("Esc").answer("&No", "Are you sure you want to cancel?").read("kept").key("Esc").answer("&Yes");
    auto r = run(crvm2::UpdatePDSub, s, Request::Insert);
    EXPECT_NE(pdtest::line(r.reading("kept"), "entry PDS:Number").find("S-9"), std::string::npos);
    EXPECT_EQ(r.response, Response::Cancelled);
    EXPECT_EQ(count(PDSUB), 0);
}

TEST_F(Entering, AnImpossibleDateIsRefusedWithAMessageAndLosesNothing)
{
    crv::Script s;
    s.window("Adding a Call Record")
        .type("PDC:Date", "2/30/2027")
        .answer("&OK", "2/30/2027 is not a date.")
        .read("refused")
        .press("&OK")
        .answer("&OK", "2/30/2027 is not a date.")
        .read("still refused")
        .type("PDC:Date", "2/28/2027")
        .press("&OK");
    auto r = run(crvm2::UpdatePDCalls, s, Request::Insert);
    const std::string& refused = r.reading("refused");
    EXPECT_EQ(pdtest::line(refused, "focus").rfind("focus spin PDC:Date", 0), 0u) << refused;
    EXPECT_NE(pdtest::line(refused, "spin PDC:Date").find("2/30/2027"), std::string::npos) << refused;
    EXPECT_EQ(pdtest::line(r.reading("still refused"), "focus").rfind("focus spin PDC:Date", 0), 0u);
    EXPECT_EQ(r.response, Response::Completed);
    PDCALLS.open();
    PDCALLS.set();
    ASSERT_EQ(PDCALLS.next(), 0);
    EXPECT_EQ(PDC.Date, crv::date(2, 28, 2027));
    PDCALLS.close();
}

TEST_F(Entering, EnterAfterAChosenCostCodeSavesThePackage)
{
    add<JCCOST_File, JCCOST_Record>(JCCOST, JCC, [](JCCOST_Record& r) {
        r.JobID = "J-1";
        r.EntryMask = "01-100L";
    });
    crv::Script s;
    s.window("Adding a PDSub Record").type("PDS:CostCode", "XX").read("chosen").key("Enter");
    s.window("Select a Cost Code").choose("?List", "01-100L").press("&Select");
    auto r = run(crvm2::UpdatePDSub, s, Request::Insert);
    EXPECT_EQ(pdtest::line(r.reading("chosen"), "focus").rfind("focus entry PDS:Supplier", 0), 0u) << r.reading("chosen");
    EXPECT_EQ(r.response, Response::Completed);
    EXPECT_EQ(count(PDSUB), 1);
}

} // namespace
