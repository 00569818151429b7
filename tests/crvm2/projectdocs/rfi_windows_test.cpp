// The RFI list, the RFI form with its carbon-copy list, and the printing limits window.
#include "crvdata/APVENDOR.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/PDRFI.h"
#include "crvdata/POLIMITS.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/projectdocs/carbon_copy.h"
#include "crvm2/projectdocs/projectdocs.h"
#include "harness.h"
#include "platform/kits/previewer/printing.h"

using namespace crvdata;
using pdtest::run;

namespace {

TEST(CarbonCopies, EntriesReadAndWriteInSixCharacters)
{
    using crvm2::projectdocs::CarbonCopy;
    EXPECT_EQ(crvm2::projectdocs::writeCarbonCopies({{'O', 0}, {'V', 42}, {'C', 12345}}), "O    0V   42C12345");
    struct Case {
        const char* field;
        std::vector<CarbonCopy> entries;
    } cases[] = {
        {"O    0V   42", {{'O', 0}, {'V', 42}}},
        {"V00042C    7", {{'V', 42}, {'C', 7}}},
        {"V0004", {}},          // five characters: no whole entry
        {"V   42C  1", {{'V', 42}}}, // a cut-off last entry is dropped
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(crvm2::projectdocs::readCarbonCopies(c.field), c.entries) << c.field;
    // Entries read and written back keep their characters, zeros or blanks alike.
    for (const char* field : {"V02005C    7", "O    0S00042"})
        EXPECT_EQ(crvm2::projectdocs::writeCarbonCopies(crvm2::projectdocs::readCarbonCopies(field)), field);
}

class RfiWindows : public pdtest::Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        crv::test::writeSettings([](SYSTEMS_Record& r) { r.CompanyName = "Harbor Builders"; });
        add<APVENDOR_File, APVENDOR_Record>(APVENDOR, APV, [](APVENDOR_Record& r) {
            r.VendorID = 42;
            r.VendorName = "Acme Supply";
        });
        add<JCHEADER_File, JCHEADER_Record>(JCHEADER, JCH, [](JCHEADER_Record& r) {
            r.JobID = "J-1";
            r.JobName = "Harbor Bridge";
        });
        add<JCHEADER_File, JCHEADER_Record>(JCHEADER, JCH, [](JCHEADER_Record& r) {
            r.JobID = "J-2";
            r.JobName = "Mill Road";
        });
    }
    void rfi(const char* number, const char* job, const char* copies = "")
    {
        add<PDRFI_File, PDRFI_Record>(PDRFI, PDR, [&](PDRFI_Record& r) {
            r.Number = number;
            r.JobID = job;
            r.CarbonCopy = copies;
        });
    }
    PDRFI_Record stored(const char* number)
    {
        PDRFI.open();
        PDRFI.clear();
        PDR.Number = number;
        PDRFI_Record r{};
        if (PDRFI.fetch(PDRFI.KeyNumber) == 0)
            r = PDR;
        PDRFI.close();
        return r;
    }
    static void readRfi(const char* number)
    {
        PDRFI.open();
        PDR.Number = number;
        PDRFI.fetch(PDRFI.KeyNumber);
    }
};

TEST_F(RfiWindows, CarbonCopiesShowByNameAndAreWrittenBackInListOrder)
{
    rfi("R-1", "J-1", "O    0V00042");
    crv::Script s;
    s.window("Changing a Request for Information").read("open").press("&OK");
    auto r = run(crvm2::UpdatePDRFI, s, Request::Change, [] { readRfi("R-1"); });
    EXPECT_NE(r.reading("open").find("1 Harbor Builders\n  2 Acme Supply"), std::string::npos) << r.reading("open");
    // Written back as it was read: the vendor's leading zeros stay.
    EXPECT_EQ(stored("R-1").CarbonCopy.str(), "O    0V00042");
}

TEST_F(RfiWindows, RemovingEveryCopyWritesABlankListButNotInAViewingForm)
{
    rfi("R-1", "J-1", "O    0V   42");
    for (int request : {int(Request::View), int(Request::Change)}) {
        crv::Script s;
        s.window(request == Request::View ? "View Record" : "Changing a Request for Information")
            .choose("?CarbonCopy", 1)
            .press("&Remove")
            .choose("?CarbonCopy", 1)
            .press("&Remove")
            .read("emptied")
            .press("&OK");
        auto r = run(crvm2::UpdatePDRFI, s, request, [] { readRfi("R-1"); });
        EXPECT_EQ(r.reading("emptied").find("Acme"), std::string::npos);
        EXPECT_EQ(stored("R-1").CarbonCopy.str(), request == Request::View ? "O    0V   42" : "");
    }
}

TEST_F(RfiWindows, AddressesAndCopiesComeFromThePickLists)
{
    rfi("R-1", "J-1");
    crv::Script s;
    s.window("Changing a Request for Information")
        .press("?LookupTo")
        .popup("&Vendor")
        .press("&Add")
        .popup("&Own Company")
        .press("&OK");
    s.window("Select a Vendor").choose("?List", "Acme Supply").press("&Select");
    run(crvm2::UpdatePDRFI, s, Request::Change, [] { readRfi("R-1"); });
    const PDRFI_Record r = stored("R-1");
    EXPECT_EQ(r.SentTo.str(), "Acme Supply");
    EXPECT_EQ(r.SentToType.str(), "V");
    EXPECT_EQ(r.SentToID, 42);
    EXPECT_EQ(r.CarbonCopy.str(), "O    0");
}

TEST_F(RfiWindows, ListFollowsTheJobAndNewRfisBelongToIt)
{
    rfi("R-2", "J-1");
    rfi("R-1", "J-1");
    rfi("X-1", "J-2");
    rfi("N-1", "");
    crv::Script s;
    s.window("Requests For Information")
        .read("blank job")
        .type("SelectedJob", "J-9")
        .read("after pick")
        .press("&Insert")
        .read("after insert")
        .press("&Close");
    s.window("Select a Job").choose("?List", "J-1").press("&Select");
    s.window("Adding a Request for Information").read("new").type("PDR:Number", "R-3").press("&OK");
    auto r = run(crvm2::BrowseRFI, s);
    EXPECT_NE(r.reading("blank job").find("N-1"), std::string::npos);
    EXPECT_EQ(r.reading("blank job").find("R-1"), std::string::npos);
    const std::string& j1 = r.reading("after pick");
    EXPECT_NE(j1.find("Harbor Bridge"), std::string::npos) << j1;
    EXPECT_LT(j1.find("R-1"), j1.find("R-2"));
    EXPECT_EQ(j1.find("X-1"), std::string::npos);
    EXPECT_NE(pdtest::line(r.reading("new"), "entry PDR:From").find("Harbor Builders"), std::string::npos);
    EXPECT_EQ(stored("R-3").JobID.str(), "J-1");
    EXPECT_EQ(stored("R-3").FromType.str(), "O");
    EXPECT_NE(r.reading("after insert").find("R-3"), std::string::npos);
}

TEST_F(RfiWindows, PrintAfterTheDummyPrintsTheRangeNotTheDummyAgain)
{
    rfi("R-1", "J-1");
    rfi("R-2", "J-2");
    crv::previewer::clearPrintLog();
    crv::Script s;
    s.window("Request for Information Printing Limits").press("Print a Dummy RFI").press("&Print");
    s.window("PRINTPREVIEW").press("&Print");
    s.window("PRINTPREVIEW").press("&Print");
    auto r = run(crvm2::LimitPrintRFIs, s);
    EXPECT_EQ(r.response, Response::Completed);
    const auto log = crv::previewer::printLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("printed 1 page"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("printed 2 pages"), std::string::npos) << log[0] << "/" << log[1];
    POLIMITS.open();
    EXPECT_EQ(POLIMITS.records(), 1);
    POLIMITS.close();
}

TEST_F(RfiWindows, RangeEntriesAreOffUntilSelectedAndUnknownNumbersOpenTheList)
{
    rfi("R-1", "");
    rfi("R-2", "");
    crv::Script s;
    s.window("Request for Information Printing Limits")
        .read("off")
        .press("Select RFI Numbers")
        .type("POL:POFrom", "R-1")
        .type("POL:POTo", "Q")
        .read("on")
        .press("&Cancel");
    s.window("Requests For Information").choose("?List", "R-2").press("&Select");
    auto r = run(crvm2::LimitPrintRFIs, s);
    EXPECT_NE(pdtest::line(r.reading("off"), "entry POL:POFrom").find("[disabled]"), std::string::npos) << r.reading("off");
    EXPECT_EQ(pdtest::line(r.reading("on"), "entry POL:POFrom").find("[disabled]"), std::string::npos);
    EXPECT_NE(pdtest::line(r.reading("on"), "entry POL:POTo").find("R-2"), std::string::npos) << r.reading("on");
    EXPECT_EQ(r.response, Response::Cancelled);
}

TEST_F(RfiWindows, PrintInTheListOpensTheRfiPrintingLimits)
{
    rfi("N-1", "");
    crv::Script s;
    s.window("Requests For Information").choose("?List", "N-1").press("&Print").read("after").press("&Close");
    s.window("Request for Information Printing Limits").read("limits").press("&Cancel");
    auto r = run(crvm2::BrowseRFI, s);
    EXPECT_NE(r.reading("limits").find("Print a Dummy RFI"), std::string::npos) << r.reading("limits");
    EXPECT_NE(r.reading("after").find("N-1"), std::string::npos) << r.reading("after");
}

TEST_F(RfiWindows, ARangeTypedBeforeADummyStaysAndPrints)
{
    for (const char* n : {"R-1", "R-2", "R-3", "S-1"})
        rfi(n, "J-1");
    crv::previewer::clearPrintLog();
    crv::Script s;
    s.window("Request for Information Printing Limits")
        .press("Select RFI Numbers")
        .type("POL:POFrom", "R-2")
        .type("POL:POTo", "R-3")
        .press("Print a Dummy RFI")
        .read("after dummy")
        .press("&Print");
    s.window("PRINTPREVIEW").press("&Print");
    s.window("PRINTPREVIEW").read("range").press("&Print");
    auto r = run(crvm2::LimitPrintRFIs, s);
    EXPECT_NE(pdtest::line(r.reading("after dummy"), "entry POL:POFrom").find("R-2"), std::string::npos)
        << r.reading("after dummy");
    EXPECT_NE(pdtest::line(r.reading("after dummy"), "entry POL:POTo").find("R-3"), std::string::npos);
    EXPECT_NE(pdtest::line(r.reading("after dummy"), "check POL:SelectedPONumbers").find("on"), std::string::npos);
    const auto log = crv::previewer::printLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("printed 1 page"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("printed 2 pages"), std::string::npos) << log[1];
    POLIMITS.open();
    POLIMITS.set(POLIMITS.KeyLimitID);
    ASSERT_EQ(POLIMITS.next(), 0);
    EXPECT_EQ(POL.POFrom.str(), "R-2");
    EXPECT_EQ(POL.POTo.str(), "R-3");
    POLIMITS.close();
}

TEST_F(RfiWindows, TheFirstLimitsRecordIsNumberedByTheDataLayer)
{
    add<POLIMITS_File, POLIMITS_Record>(POLIMITS, POL, [](POLIMITS_Record& r) {
        r.LimitID = 41;
        r.Report = "Other Report";
    });
    crv::Script s;
    s.window("Request for Information Printing Limits").press("&Cancel");
    run(crvm2::LimitPrintRFIs, s);
    POLIMITS.open();
    POL.Report = "Generate RFIs";
    ASSERT_EQ(POLIMITS.fetch(POLIMITS.KeyReport), 0);
    EXPECT_EQ(POL.LimitID, 42u);
    EXPECT_EQ(POL.ReportTitle.str(), "*Standard Report");
    POLIMITS.close();
}

} // namespace
