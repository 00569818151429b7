// Opening a company folder: what it accepts and refuses, and every settings mirror it loads
// from the company's settings record.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "crvdata/SYSTEMS.h"
#include "platform/crvdata/company_open.h"
#include "platform/crvdata/globals/company_globals.h"
#include "platform/crvdata/globals/globals.h"
#include "tests/platform/runtime/data/fixture.h"

namespace fs = std::filesystem;
using namespace crvdata;

namespace {

class CompanyOpen : public ::testing::Test {
protected:
    void SetUp() override { resetGlobals(); }
    void TearDown() override
    {
        while (SYSTEMS.isOpen())
            SYSTEMS.close();
        resetGlobals();
    }
    // The settings record of the company in folder, with fill's values.
    static void writeRecord(const std::function<void(SYSTEMS_Record&)>& fill)
    {
        ASSERT_EQ(SYSTEMS.open(), 0);
        SYSTEMS.clear();
        const bool had = SYSTEMS.set() == 0 && SYSTEMS.next() == 0;
        if (!had)
            SYSTEMS.clear();
        fill(SYS);
        ASSERT_EQ(had ? SYSTEMS.put() : SYSTEMS.add(), 0);
        SYSTEMS.close();
    }
    crv::test::TempFolder root_;
};

TEST_F(CompanyOpen, ANewFolderBecomesAnEmptyCompanyWithBlankSettings)
{
    const std::string folder = root_.path() + "/new";
    COMPANYNAME = "left over";
    COSTCODELEN = 9;
    EXPECT_EQ(openCompanyFolder(folder, root_.path()), "");
    EXPECT_TRUE(fs::exists(folder + "/company.db"));
    EXPECT_EQ(DATAPATH.clip(), fs::absolute(folder).string());
    EXPECT_EQ(INIPATH.clip(), fs::absolute(root_.path()).string());
    EXPECT_TRUE(COMPANYNAME.blank()) << "another company's settings do not stay";
    EXPECT_EQ(COSTCODELEN, 0);
}

TEST_F(CompanyOpen, FoldersThatAreNoCompanyAreRefusedAndThePathsStay)
{
    fs::create_directories(root_.path() + "/empty");
    std::FILE* f = std::fopen((root_.path() + "/plain").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    DATAPATH = "before";
    INIPATH = "before";
    EXPECT_NE(openCompanyFolder(root_.path() + "/empty", root_.path()).find("holds no company (no company.db)"),
              std::string::npos);
    EXPECT_NE(openCompanyFolder(root_.path() + "/plain", root_.path()).find("is not a folder"), std::string::npos);
    EXPECT_NE(openCompanyFolder(root_.path() + "/" + std::string(260, 'x'), root_.path()).find("longer than 250"),
              std::string::npos);
    EXPECT_EQ(DATAPATH, "before");
    EXPECT_EQ(INIPATH, "before");
}

TEST_F(CompanyOpen, EveryMirrorComesFromTheSettingsRecord)
{
    const std::string folder = root_.path() + "/company";
    ASSERT_EQ(openCompanyFolder(folder, folder), "");
    writeRecord([](SYSTEMS_Record& s) {
        s.CompanyName = "Harbor Builders";
        s.Segment1Digits = 4, s.Segment2Digits = 2, s.Segment3Digits = 1;
        s.JobNumberDigits = 6, s.CostCodeDigits = 5;
        s.UDCostType = "Overhead";
        s.MULTIPLESTATEMENTS = 1, s.DepartmentSegment = 2;
        s.PreviewPostingReports = 1, s.PreviewConfirmation = 1, s.PreviewChecks = 1;
        s.CURRENCY = 3;
        s.ProjectManagerTitle = "Estimator", s.SuperintendentTitle = "Foreman";
        s.VacationTitle = "Holiday", s.SickTitle = "Illness";
        s.COUNTRY = 1;
        s.ADVISEPOSTING = 1, s.ADVISEBACKUP = 1, s.ADVISERESTORE = 1;
        s.LOGUSERACTIVITY = 2, s.BACKUPTYPE = 1, s.TRACKPREMIUM = 1;
        s.CURRENTFISCALPERIOD = 18, s.CurrentFPLabel = "JUN26";
        s.USECOLOR = 1, s.BoxColor = 0x336699, s.TextColor = 0xFFFFFF;
        s.TypeFace = "Liberation Sans", s.FontSize = 11, s.FontStyle = 700;
    });
    ASSERT_EQ(openCompanyFolder(folder, folder), "");

    EXPECT_EQ(COMPANYNAME, "Harbor Builders");
    EXPECT_EQ(ACCNUMLEN, (std::array<uint8_t, 3>{4, 2, 1}));
    EXPECT_EQ(JOBIDLEN, 6);
    EXPECT_EQ(COSTCODELEN, 5);
    EXPECT_EQ(UDCOSTTYPE, "Overhead");
    EXPECT_EQ(MULTIPLESTATEMENTS, 1);
    EXPECT_EQ(DEPARTMENTSEGMENT, 2);
    EXPECT_EQ(PREVIEWPOSTINGREPORTS + PREVIEWCONFIRMATION + PREVIEWCHECKS, 3);
    EXPECT_EQ(GLO_CURRENCY, 3);
    EXPECT_EQ(GLO_PROJECTMANAGERTITLE, "Estimator");
    EXPECT_EQ(GLO_SUPERINTENDENTTITLE, "Foreman");
    EXPECT_EQ(GLO_VACATIONTITLE, "Holiday");
    EXPECT_EQ(GLO_SICKTITLE, "Illness");
    EXPECT_EQ(COUNTRY, "Canada");
    EXPECT_EQ(ADVISEPOSTING + ADVISEBACKUP + ADVISERESTORE, 3);
    EXPECT_EQ(GLO_LOGUSERACTIVITY, 2);
    EXPECT_EQ(BACKUPTYPE, 1);
    EXPECT_EQ(TRACKPREMIUM, 1);
    EXPECT_EQ(CURRENTFISCALPERIOD, 18u);
    EXPECT_EQ(CURRENTFPLABEL, "JUN26");
    EXPECT_EQ(CSPECIFICCOLOR, 1);
    EXPECT_EQ(CBOXCOLOR, 0x336699);
    EXPECT_EQ(CTEXTCOLOR, 0xFFFFFF);
    EXPECT_EQ(CTYPEFACE, "Liberation Sans");
    EXPECT_EQ(CFONTSIZE, 11);
    EXPECT_EQ(CFONTSTYLE, 700);
}

// A settings save reloads the mirrors while its window still holds the record: the window's
// buffer is not the loader's to change.
TEST_F(CompanyOpen, AReloadFollowsAChangeAndLeavesTheThreadsBufferAlone)
{
    const std::string folder = root_.path() + "/company";
    ASSERT_EQ(openCompanyFolder(folder, folder), "");
    writeRecord([](SYSTEMS_Record& s) {
        s.COUNTRY = 0;
        s.CostCodeDigits = 200; // a damaged record
        s.JobNumberDigits = 4;
    });
    ASSERT_EQ(loadCompanyGlobals(), 0);
    EXPECT_EQ(COUNTRY, "United States");
    EXPECT_EQ(COSTCODELEN, 10) << "no longer than a stored cost code";
    EXPECT_EQ(JOBIDLEN, 4);

    writeRecord([](SYSTEMS_Record& s) { s.JobNumberDigits = 7; });
    SYS = SYSTEMS_Record{};
    SYS.CompanyName = "in the window";
    ASSERT_EQ(loadCompanyGlobals(), 0);
    EXPECT_EQ(JOBIDLEN, 7);
    EXPECT_EQ(SYS.CompanyName, "in the window");
}

} // namespace
