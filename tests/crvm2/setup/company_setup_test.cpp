// Company setup and its three dialogs: what OK stores (the settings, the company list, the
// second settings record) in one save, what Cancel leaves, the title bar handed to the host,
// the system password that guards the activity log, and the title-bar preview's layout.
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "crvdata/COMPANY.h"
#include "crvdata/CONTROL.h"
#include "crvm2/setup/company/company_setup.h"
#include "harness.h"
#include "platform/siblings/crvpr/employee_password.h"

using namespace crvdata;
using setuptest::line;
namespace fs = std::filesystem;

namespace {

class CompanySetup : public setuptest::Company {
protected:
    void TearDown() override
    {
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&COMPANY, &CONTROL})
            while (f->isOpen())
                f->close();
        setuptest::Company::TearDown();
    }

    std::string folder() const { return std::string(DATAPATH.clip()); }

    void addCompany(const std::string& name, const std::string& path)
    {
        ASSERT_EQ(COMPANY.open(), 0);
        COMPANY.clear();
        COM.Name = name;
        COM.DataPath = path;
        ASSERT_EQ(COMPANY.add(), 0) << crv::data::error();
        COMPANY.close();
    }
    std::vector<std::string> companies()
    {
        std::vector<std::string> out;
        EXPECT_EQ(COMPANY.open(), 0);
        COMPANY.set();
        while (COMPANY.next() == 0)
            out.push_back(std::string(COM.Name.view()) + "@" + std::string(COM.DataPath.clip()));
        COMPANY.close();
        return out;
    }
    void setControl(const std::string& plain, const std::string& hash)
    {
        ASSERT_EQ(CONTROL.open(), 0);
        CONTROL.clear();
        const bool had = CONTROL.set() == 0 && CONTROL.next() == 0;
        CTRL.SystemPassword = plain;
        CTRL.SystemPasswordHash = hash;
        ASSERT_EQ(had ? CONTROL.put() : CONTROL.add(), 0) << crv::data::error();
        CONTROL.close();
    }
    CONTROL_Record control()
    {
        EXPECT_EQ(CONTROL.open(), 0);
        CONTROL.set();
        CONTROL_Record r{};
        if (CONTROL.next() == 0)
            r = CTRL;
        CONTROL.close();
        return r;
    }
    std::string logoStored()
    {
        EXPECT_EQ(SYSTEMS2.open(), 0);
        SYSTEMS2.set();
        std::string logo = SYSTEMS2.next() == 0 ? std::string(SYS2.LogoFile.clip()) : "<none>";
        SYSTEMS2.close();
        return logo;
    }
    // Every record of the files company setup can write, byte for byte.
    std::string contents()
    {
        std::string out;
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&SYSTEMS, &SYSTEMS2, &COMPANY, &CONTROL, &USERLOG}) {
            EXPECT_EQ(f->open(), 0);
            f->set();
            out += std::string("#") + f->name() + "\n";
            while (f->next() == 0)
                out += std::string(static_cast<const char*>(f->record()), f->desc().recordSize) + "\n";
            f->close();
        }
        return out;
    }
};

TEST_F(CompanySetup, OkStoresTheFormattedEntriesAndTheCompanyListTakesTheName)
{
    settings(0);
    addCompany("Other Outfit", "/somewhere/else");
    const std::string name40 = "Harbor Builders & Restoration Services 1";
    addCompany(name40, folder());         // already named: skipped
    addCompany("Old Name", folder());     // the first left: renamed
    addCompany("Old Name Too", folder()); // the walk stopped before it
    ASSERT_EQ(name40.size(), 40u);
    crv::Script s;
    s.window("SetupCompany")
        .read("open")
        .type("SYS:CompanyName", name40)
        .type("SYS:Address1", "12 Quay Street")
        .type("SYS:City", "Portland")
        .type("SYS:State", "OR")
        .type("SYS:Zip", "972091234")
        .type("SYS:Phone", "503 555 0142")
        .type("SYS:Fax", "1-503-555-0143")
        .type("SYS:Data", "5035550199")
        .type("SYS:IndustryDescription", "General contracting")
        .type("SYS:SIC", "1542")
        .type("SYS:NAICS", "236220")
        .press("&OK");
    const setuptest::Run r = setuptest::run(crvm2::SetupCompany, s);
    EXPECT_EQ(r.response, 1);
    EXPECT_EQ(line(r.reading("open"), "window"), "window \"Company Information  (Harbor Builders)\" (SetupCompany)");
    const SYSTEMS_Record st = stored();
    struct Want {
        std::string_view got, want;
    };
    for (const Want& w : {Want{st.CompanyName.clip(), name40}, Want{st.Address1.clip(), "12 Quay Street"},
                          Want{st.City.clip(), "Portland"}, Want{st.State.clip(), "OR"}, Want{st.Zip.clip(), "97209-1234"},
                          Want{st.Phone.clip(), "(503) 555-0142"}, Want{st.Fax.clip(), "(503) 555-0143"},
                          Want{st.Data.clip(), "5035550199"}, Want{st.IndustryDescription.clip(), "General contracting"},
                          Want{st.SIC.clip(), "1542"}, Want{st.NAICS.clip(), "236220"}})
        EXPECT_EQ(w.got, w.want);
    const std::vector<std::string> list = companies();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], std::string("Other Outfit") + std::string(38, ' ') + "@/somewhere/else");
    // Stored in the 50 characters of the list, filled out with blanks, and equal once clipped.
    EXPECT_EQ(list[1], name40 + std::string(10, ' ') + "@" + folder());
    EXPECT_EQ(list[2], name40 + std::string(10, ' ') + "@" + folder());
    EXPECT_EQ(list[3].substr(0, 12), "Old Name Too");
    EXPECT_EQ(COMPANYNAME.clip(), name40);
}

TEST_F(CompanySetup, AListWithoutThisFolderIsLeftAloneAndAnEmptySettingsFileIsAnInsert)
{
    addCompany("Elsewhere", "/another/folder");
    crv::Script s;
    s.window("SetupCompany").read("open").type("SYS:CompanyName", "Fresh Start Co").press("&OK");
    const setuptest::Run r = setuptest::run(crvm2::SetupCompany, s);
    EXPECT_EQ(line(r.reading("open"), "window"), "window \"Record Will Be Added  (New)\" (SetupCompany)");
    EXPECT_EQ(systemsCount(), 1);
    EXPECT_EQ(stored().CompanyName.clip(), "Fresh Start Co");
    EXPECT_EQ(companies(), std::vector<std::string>{"Elsewhere" + std::string(41, ' ') + "@/another/folder"});
    EXPECT_EQ(logoStored(), ""); // the second settings record is made with the first
}

TEST_F(CompanySetup, CancelStoresNothingAndTheHostShowsTheStoredTitleBarAgain)
{
    settings(0, [](SYSTEMS_Record& r) {
        r.USECOLOR = 0;
        r.BoxColor = 0x112233;
    });
    addCompany("Old Name", folder());
    const std::string before = contents();
    TIMERBYTE = 0;
    crv::Script s;
    s.window("SetupCompany").type("SYS:CompanyName", "Not Kept").press("?TITLEBAR").press("&Cancel");
    s.window("UpdateCompanyColor")
        .press("Use a Company Specific Color Title Bar")
        .press("&Background Color")
        .colour(0x00AA55)
        .press("Include Company Logo")
        .type("SYS2:LogoFile", "/logos/harbor.png")
        .press("&Close");
    const setuptest::Run r = setuptest::run(crvm2::SetupCompany, s);
    EXPECT_EQ(r.response, 2);
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(CSPECIFICCOLOR, 0);
    EXPECT_EQ(CBOXCOLOR, 0x112233);
    EXPECT_EQ(PDFFILENAME.clip(), "");
    EXPECT_EQ(TIMERBYTE, 2) << "the host is asked to show the stored title bar again";
    EXPECT_EQ(SYS.CompanyName.clip(), "Harbor Builders") << "the buffer holds the stored record";
}

TEST_F(CompanySetup, TheTitleBarDefaultsAndLogoReachTheFilesAtOk)
{
    settings(0);
    crv::Script s;
    s.window("SetupCompany").press("?TITLEBAR").read("back").press("&OK");
    s.window("UpdateCompanyColor")
        .read("open")
        .press("Use a Company Specific Color Title Bar")
        .read("colour on")
        .press("Include Company Logo")
        .type("SYS2:LogoFile", "/logos/harbor.png")
        .press("Apply")
        .press("&Close");
    const setuptest::Run r = setuptest::run(crvm2::SetupCompany, s);
    const std::string open = r.reading("open");
    EXPECT_NE(line(open, "button \"&Background Color\"").find("[disabled]"), std::string::npos) << open;
    EXPECT_NE(line(open, "entry SYS2:LogoFile").find("[disabled]"), std::string::npos) << open;
    EXPECT_NE(line(open, "string ?SAMPLE").find("Harbor Builders"), std::string::npos) << open;
    EXPECT_EQ(line(r.reading("colour on"), "button \"&Background Color\"").find("[disabled]"), std::string::npos);
    const SYSTEMS_Record st = stored();
    EXPECT_EQ(uint32_t(st.BoxColor), 0x80000002u);
    EXPECT_EQ(st.TypeFace.clip(), "MS Sans Serif");
    EXPECT_EQ(st.FontSize, 14);
    EXPECT_EQ(st.FontStyle, 400);
    EXPECT_EQ(st.USECOLOR, 1);
    EXPECT_EQ(logoStored(), "/logos/harbor.png");
    EXPECT_EQ(CTYPEFACE.clip(), "MS Sans Serif");
}

TEST_F(CompanySetup, ClosingTheTitleBarWithTheLogoUncheckedBlanksTheNamedLogo)
{
    settings(0);
    ASSERT_EQ(SYSTEMS2.open(), 0);
    SYSTEMS2.clear();
    SYS2.LogoFile = "/logos/old.png";
    ASSERT_EQ(SYSTEMS2.add(), 0);
    SYSTEMS2.close();
    crv::Script s;
    s.window("SetupCompany").press("?TITLEBAR").press("&OK");
    s.window("UpdateCompanyColor").read("open").press("Include Company Logo").press("&Close");
    const setuptest::Run r = setuptest::run(crvm2::SetupCompany, s);
    EXPECT_EQ(line(r.reading("open"), "check LOC:IncludeLogo"), "check LOC:IncludeLogo \"Include Company Logo\" = \"on\"");
    EXPECT_EQ(logoStored(), "");
    EXPECT_EQ(PDFFILENAME.clip(), "");
}

TEST_F(CompanySetup, TheBackupSystemTurnsTheMaximumOffAndOnKeepingItsValue)
{
    settings(0, [](SYSTEMS_Record& r) { r.MAXBACKUPS = 7; });
    crv::Script s;
    s.window("SetupCompany").press("?BACKUPOPTIONS").press("&OK");
    s.window("UpdateBackupOptions")
        .press("Use Enhanced Backup System")
        .read("enhanced")
        .press("Use Standard Backup System")
        .read("standard")
        .press("Use Enhanced Backup System")
        .press("OK");
    const setuptest::Run r = setuptest::run(crvm2::SetupCompany, s);
    EXPECT_NE(line(r.reading("enhanced"), "entry SYS:MAXBACKUPS").find("[disabled]"), std::string::npos);
    const std::string standard = line(r.reading("standard"), "entry SYS:MAXBACKUPS");
    EXPECT_EQ(standard.find("[disabled]"), std::string::npos) << standard;
    EXPECT_EQ(standard.substr(standard.size() - 2), "7\"") << standard;
    EXPECT_EQ(stored().BACKUPTYPE, 1);
    EXPECT_EQ(stored().MAXBACKUPS, 7);
    EXPECT_EQ(BACKUPTYPE, 1);

    // Opened on the enhanced system, the maximum starts disabled with the focus on that choice.
    crv::Script again;
    again.window("UpdateBackupOptions").read("open").press("OK");
    const setuptest::Run r2 = setuptest::run(crvm2::UpdateBackupOptions, again);
    EXPECT_NE(line(r2.reading("open"), "entry SYS:MAXBACKUPS").find("[disabled]"), std::string::npos);
    EXPECT_NE(line(r2.reading("open"), "focus").find("Use Enhanced Backup System"), std::string::npos)
        << r2.reading("open");
}

TEST_F(CompanySetup, TheFolderOpensAsADocumentAndTheMapNeedsAnAddress)
{
    settings(0, [](SYSTEMS_Record& r) { r.Address1 = ""; });
    crv::Script s;
    s.window("SetupCompany")
        .press("?EXPLORE")
        .press("?MAP")
        .read("no address")
        .type("SYS:Address1", "12 Quay Street")
        .type("SYS:City", "Portland")
        .press("?MAP")
        .press("&Cancel");
    const setuptest::Run r = setuptest::run(crvm2::SetupCompany, s);
    EXPECT_EQ(line(r.reading("no address"), "focus"), "focus entry SYS:Address1 prompt \"Address\"");
    const std::vector<std::string>& docs = r.display->documents();
    ASSERT_EQ(docs.size(), 2u) << r.transcript();
    EXPECT_EQ(docs[0], folder()); // the folder itself, as one argument
    EXPECT_EQ(docs[1], "https://www.openstreetmap.org/search?query=12%20Quay%20Street%2C%20Portland");
}

TEST_F(CompanySetup, AFailedWriteOfTheSecondRecordKeepsTheNameInNoFileAndSaysSo)
{
    settings(0);
    addCompany("Harbor Builders", folder());
    ASSERT_EQ(SYSTEMS2.open(), 0);
    SYSTEMS2.clear();
    ASSERT_EQ(SYSTEMS2.add(), 0);
    SYSTEMS2.close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((company_->path() + "/company.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE UPDATE ON SYSTEMS2 BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string before = contents();
    crv::Script s;
    s.window("SetupCompany")
        .type("SYS:CompanyName", "Harbor Builders West")
        .press("&OK")
        .answer("OK", "Saving Systems2|Nothing was saved.")
        .press("&Cancel");
    const setuptest::Run r = setuptest::run(crvm2::SetupCompany, s);
    EXPECT_NE(r.transcript().find("disk full"), std::string::npos) << r.transcript();
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(COMPANYNAME.clip(), "Harbor Builders");
}

class SystemPassword : public CompanySetup {};

TEST_F(SystemPassword, WithNoneSetTheEntryIsHiddenAndTheLevelsOpen)
{
    settings(0);
    crv::Script s;
    s.window("SetupCompany").press("?ACTIVITYLOG").press("&OK");
    s.window("ToggleActivityLog").read("open").press("Log User Activity in Detail").press("Close");
    const setuptest::Run r = setuptest::run(crvm2::SetupCompany, s);
    EXPECT_EQ(line(r.reading("open"), "entry LOC:SystemPassword"), "");
    EXPECT_EQ(line(r.reading("open"), "option SYS:LOGUSERACTIVITY").find("[disabled]"), std::string::npos);
    EXPECT_EQ(stored().LOGUSERACTIVITY, 2);
    EXPECT_EQ(GLO_LOGUSERACTIVITY, 2);
}

TEST_F(SystemPassword, WrongAndBlankEntriesAreRefusedAndOnlyTheRightOneOpensTheLevels)
{
    settings(0);
    setControl("", crvpr::hashPassword("Quay-7731"));
    crv::Script s;
    s.window("ToggleActivityLog")
        .read("open")
        .type("LOC:SystemPassword", "quay-7731")
        .read("wrong case")
        .type("LOC:SystemPassword", "")
        .read("blank")
        .type("LOC:SystemPassword", "Quay-7731 ")
        .read("right")
        .press("Log Menu Items Accessed")
        .press("Close");
    const setuptest::Run r = setuptest::run(crvm2::ToggleActivityLog, s);
    for (const char* when : {"open", "wrong case", "blank"}) {
        SCOPED_TRACE(when);
        const std::string reading = r.reading(when);
        EXPECT_NE(line(reading, "option SYS:LOGUSERACTIVITY").find("[disabled]"), std::string::npos) << reading;
        EXPECT_EQ(line(reading, "focus").rfind("focus entry LOC:SystemPassword", 0), 0u) << reading;
        EXPECT_EQ(line(reading, "entry LOC:SystemPassword").find("7731"), std::string::npos);
    }
    EXPECT_EQ(line(r.reading("right"), "option SYS:LOGUSERACTIVITY").find("[disabled]"), std::string::npos);
    EXPECT_EQ(SYS.LOGUSERACTIVITY, 1); // in the buffer only: the company form stores it
}

TEST_F(SystemPassword, APlainPasswordFromBeforeIsHashedOnSightAndStillOpensTheLevels)
{
    settings(0);
    setControl("Harbor-Admin-42", "");
    crv::Script s;
    s.window("ToggleActivityLog")
        .type("LOC:SystemPassword", "Harbor-Admin-41")
        .read("wrong")
        .type("LOC:SystemPassword", "Harbor-Admin-42")
        .read("right")
        .press("Close");
    const setuptest::Run r = setuptest::run(crvm2::ToggleActivityLog, s);
    EXPECT_NE(line(r.reading("wrong"), "option SYS:LOGUSERACTIVITY").find("[disabled]"), std::string::npos);
    EXPECT_EQ(line(r.reading("right"), "option SYS:LOGUSERACTIVITY").find("[disabled]"), std::string::npos);
    const CONTROL_Record c = control();
    EXPECT_TRUE(c.SystemPassword.blank());
    EXPECT_EQ(c.SystemPasswordHash.clip().rfind("pbkdf2-sha256$", 0), 0u);
    EXPECT_TRUE(crvpr::passwordMatches("Harbor-Admin-42", c.SystemPasswordHash.clip()));
}

TEST(TitleBarPreview, TheLogoIsScaledIntoTheStripAndTheSampleTakesTheRest)
{
    using crvm2::setup::ImageSize;
    using crvm2::setup::titleBarPreview;
    struct Case {
        bool colour;
        std::optional<ImageSize> logo;
        bool logoShown, sampleShown;
        int logoX, logoW, logoH, sampleX, sampleW;
    };
    const Case cases[] = {
        {true, ImageSize{100, 84}, true, true, 14, 50, 42, 68, 370},
        {true, ImageSize{848, 40}, true, false, 14, 424, 20, 442, 0}, // no room left for the sample
        {true, ImageSize{30, 20}, true, true, 14, 30, 20, 48, 390},
        {true, ImageSize{}, true, true, 14, 0, 0, 18, 420}, // named but missing: placed as for a logo
        {true, std::nullopt, false, true, 0, 0, 0, 14, 424},
        {false, ImageSize{100, 84}, true, false, 201, 50, 42, 0, 0}, // centred across 452
        {false, std::nullopt, false, false, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const crvm2::setup::TitleBarPreview p = titleBarPreview(c.colour, c.logo, 452);
        SCOPED_TRACE(std::to_string(c.colour) + " " + (c.logo ? std::to_string(c.logo->width) : "none"));
        EXPECT_EQ(p.logoShown, c.logoShown);
        EXPECT_EQ(p.sampleShown, c.sampleShown);
        EXPECT_EQ(p.logoX, c.logoX);
        EXPECT_EQ(p.logoWidth, c.logoW);
        EXPECT_EQ(p.logoHeight, c.logoH);
        EXPECT_EQ(p.sampleX, c.sampleX);
        EXPECT_EQ(p.sampleWidth, c.sampleW);
    }
}

} // namespace
