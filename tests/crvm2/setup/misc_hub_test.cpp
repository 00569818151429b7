// The miscellaneous options (country, the station's mail settings and their password), the
// setup hub's rights and buttons, and the check stock picker.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "crvm2/setup/options/setup_options.h"
#include "harness.h"
#include "platform/kits/mail/station_mail.h"
#include "platform/kits/secret/secret_store.h"
#include "tests/platform/kits/secret/files_holding.h"
#include "platform/runtime/files/ini_file.h"

using namespace crvdata;
using setuptest::line;
namespace fs = std::filesystem;

namespace {

class Misc : public setuptest::Company {
protected:
    fs::path ini() const { return fs::path(std::string(INIPATH.clip())) / "CNSetup.ini"; }
};

TEST_F(Misc, ThePasswordTypedIsKeptInTheSecretStoreAndNeverInAFileOrOnScreen)
{
    settings(0);
    const std::string password = "Harbor-Mail-7731";
    crv::Script s;
    s.window("SetupOptionsMisc")
        .read("open")
        .type("LOC:EmailServer", "smtp.harbor.test")
        .type("LOC:EMAILPORT", "587")
        .type("LOC:EmailAuthUser", "office@harbor.test")
        .press("Change Password...")
        .read("set")
        .press("&OK");
    s.window("Email Password").type("LOC:NewPassword", password).read("typing").press("&OK");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsMisc, s);
    EXPECT_EQ(r.reading("typing").find(password), std::string::npos) << "shown as marks";
    EXPECT_NE(r.reading("set").find("A password is set"), std::string::npos);
    EXPECT_NE(r.reading("open").find("No password is set"), std::string::npos);
    // Opened again, the window shows that a password is set, not the password.
    crv::Script again;
    again.window("SetupOptionsMisc").read("again").press("&Cancel");
    const setuptest::Run r2 = setuptest::run(crvm2::SetupOptionsMisc, again);

    EXPECT_NE(line(r2.reading("again"), "string LOC:PasswordState"), "");
    EXPECT_NE(r2.reading("again").find("A password is set"), std::string::npos) << r2.reading("again");
    EXPECT_EQ(r2.reading("again").find(password), std::string::npos);
    // No file of the company's or the settings folder holds it.
    EXPECT_TRUE(crv::test::filesHolding(company_->path(), password).empty());
    EXPECT_TRUE(crv::test::filesHolding(std::string(INIPATH.clip()), password).empty());
    EXPECT_EQ(crv::IniFile(ini()).find("Email", "AuthPassword"), std::nullopt);
    struct stat st {};
    ASSERT_EQ(::stat(crv::secret::storeFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The mailer reads it from the store when it sends.
    const crv::mail::MailSettings m = crv::mail::stationMailSettings(ini());
    EXPECT_EQ(m.server, "smtp.harbor.test");
    EXPECT_EQ(m.port, 587);
    EXPECT_EQ(m.authUser, "office@harbor.test");
    EXPECT_EQ(m.authPassword, password);
}

TEST_F(Misc, APlainPasswordLeftInTheSettingsFileMovesToTheStoreOnTheFirstSave)
{
    settings(0);
    {
        crv::IniFile f(ini());
        ASSERT_TRUE(f.put("Email", "Server", "smtp.harbor.test"));
        ASSERT_TRUE(f.put("Email", "AuthUser", "office@harbor.test"));
        ASSERT_TRUE(f.put("Email", "AuthPassword", "Old-Plain-991"));
    }
    crv::Script s;
    s.window("SetupOptionsMisc").read("open").press("&OK");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsMisc, s);
    EXPECT_NE(r.reading("open").find("A password is set"), std::string::npos);
    EXPECT_EQ(r.reading("open").find("Old-Plain-991"), std::string::npos);
    EXPECT_TRUE(crv::test::filesHolding(company_->path(), "Old-Plain-991").empty());
    EXPECT_EQ(crv::mail::stationMailSettings(ini()).authPassword, "Old-Plain-991");
}

TEST_F(Misc, ChangingTheCountrySetsTheGlobalsAndAsksTheHostOnceForANewMenu)
{
    settings(2);
    crv::Script s;
    s.window("SetupOptionsMisc").press("Canada").press("French").press("&OK");
    setuptest::run(crvm2::SetupOptionsMisc, s);
    EXPECT_EQ(COUNTRY.clip(), "Canada");
    EXPECT_EQ(REPORTFILTER.clip(), "ReSeT ThE MeNu NoW!");
    EXPECT_EQ(DECIMALVARIABLE.number(), crv::Number::parse("9898989.99").value());
    EXPECT_EQ(TIMERBYTE, 1);
    EXPECT_EQ(crv::IniFile(ini()).get("Wexmoor Corvana", "Check Language"), "French");
    EXPECT_EQ(logTexts(), std::vector<std::string>{"Changed Country to Canada"});

    REPORTFILTER = "";
    TIMERBYTE = 0;
    crv::Script again;
    again.window("SetupOptionsMisc").press("&OK");
    setuptest::run(crvm2::SetupOptionsMisc, again);
    EXPECT_EQ(TIMERBYTE, 0);
    EXPECT_EQ(REPORTFILTER.clip(), "");
    EXPECT_EQ(crv::IniFile(ini()).get("Email", "Port"), "0");
}

class Hub : public setuptest::Company {};

TEST_F(Hub, TheRightsEnableTheLedgerButtonsAndPayrollApart)
{
    settings(0);
    addUser("PRO", 0, 1);
    addUser("NON", 0, 0);
    struct Case {
        const char* user;
        bool ledgers, payroll;
    };
    for (const Case& c : {Case{"ADM", true, true}, Case{"PRO", false, true}, Case{"NON", false, false},
                          Case{"ZZZ", false, false}}) {
        SCOPED_TRACE(c.user);
        USERID = c.user;
        crv::Script s;
        s.window("SetupOptions").read("hub").press("Close");
        const setuptest::Run r = setuptest::run(crvm2::SetupOptions, s);
        const std::string hub = r.reading("hub");
        for (const char* label : {"?GL", "?SO", "?PO", "?MISC", "?CC"}) {
            const std::string l = line(hub, std::string("button ") + label + " ");
            ASSERT_NE(l, "") << label << "\n" << hub;
            EXPECT_EQ(l.find("[disabled]") == std::string::npos, c.ledgers) << l;
        }
        const std::string pr = line(hub, "button ?PR ");
        EXPECT_EQ(pr.find("[disabled]") == std::string::npos, c.payroll) << pr;
        EXPECT_EQ(line(hub, "button ?CLOSE").find("[disabled]"), std::string::npos);
        EXPECT_EQ(line(hub, "focus"), "focus button ?CLOSE \"Close\"");
    }
}

TEST_F(Hub, ButtonsOpenTheirWindowsOrNameTheOnesStillToCome)
{
    settings(0);
    crv::Script s;
    s.window("SetupOptions")
        .press("Sales Order Setup")
        .press("General Ledger Setup")
        .answer("OK", "General Ledger Setup Options")
        .press("Payroll Setup")
        .press("Close");
    s.window("SetupOptionsSO").press("&Cancel");
    s.window("SetupOptionsPR").read("payroll").press("Postings && Paychecks").press("Close");
    s.window("UpdatePRPostings").press("&Cancel");
    setuptest::run(crvm2::SetupOptions, s);
}

// Each list the payroll hub opens is there, and its Insert opens the form of one record.
TEST_F(Hub, PayrollSetupListsOpenWithTheirForms)
{
    settings(0);
    struct Case {
        const char* button;
        const char* browse;
        const char* form;
    };
    const Case cases[] = {
        {"Standard Deductions", "BrowsePRDed", "UpdatePRDed"},
        {"State && Local Taxes", "BrowsePRState", "UpdatePRState"},
        {"Fringe Benefit Dictionary", "BrowsePRFringe", "UpdatePRFringe"},
        {"Unions", "BrowsePRUnHd", "UpdatePRUnHd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        crv::Script s;
        s.window("SetupOptionsPR").press(c.button).press("Close");
        s.window(c.browse).read("list").press("&Insert").press("&Close");
        s.window(c.form).read("form").press("&Cancel");
        const setuptest::Run r = setuptest::run(crvm2::SetupOptionsPR, s);
        EXPECT_EQ(r.transcript().find("not available yet"), std::string::npos) << r.transcript();
        EXPECT_NE(r.reading("list"), "");
        EXPECT_NE(r.reading("form").find("Adding a "), std::string::npos) << r.reading("form");
    }
}

TEST_F(Hub, PayrollSetupNamesProvincialTaxesForCanada)
{
    for (uint8_t country : {0, 1}) {
        settings(0, [&](SYSTEMS_Record& r) { r.COUNTRY = country; });
        crv::Script s;
        s.window("SetupOptionsPR").read("payroll").press("Close");
        const setuptest::Run r = setuptest::run(crvm2::SetupOptionsPR, s);
        EXPECT_NE(r.reading("payroll").find(country ? "Provincial Taxes" : "State && Local Taxes"), std::string::npos)
            << r.reading("payroll");
    }
}

class Checks : public setuptest::Company {};

TEST_F(Checks, ThePickerOffersTheStockOfTheKindAndAnswersTheChosenCode)
{
    struct Case {
        const char* request;
        const char* highlighted; // row text, "" none
        const char* choose;      // "" cancel
        const char* answer;
    };
    const Case cases[] = {
        {"AP9039", "9039", "9085(b)", "9085(b)"},
        {"PR9999", "", "", ""},
        {"XX9000", "9000", "9000M", "9000M"}, // neither prefix: payroll stock
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        FULLNAME = c.request;
        crv::Script s;
        crv::WindowScript& w = s.window("SelectCheckFormat").read("open");
        if (*c.choose)
            w.choose("?LIST", c.choose).press("&Select");
        else
            w.press("&Cancel");
        const setuptest::Run r = setuptest::run(crvm2::SelectCheckFormat, s);
        const std::string open = r.reading("open");
        const size_t star = open.find("* ");
        if (*c.highlighted) {
            ASSERT_NE(star, std::string::npos) << open;
            EXPECT_EQ(open.substr(star + 2, std::strlen(c.highlighted) + 1), std::string(c.highlighted) + " ");
        } else {
            EXPECT_EQ(star, std::string::npos) << open;
        }
        EXPECT_EQ(FULLNAME.clip(), c.answer);
    }
}

// The picker shows a picture of the highlighted stock's layout, drawn by the module; custom and
// designed formats have none. The copies window shows the order copies come out in.
TEST_F(Checks, ThePickerAndTheCopiesWindowShowPicturesOfTheirChoice)
{
    auto fileOf = [](const std::string& reading, const char* label) {
        const std::string l = line(reading, std::string("image ") + label);
        const size_t at = l.find("file \"");
        return at == std::string::npos ? std::string() : l.substr(at + 6, l.rfind('"') - at - 6);
    };
    auto isPng = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        char magic[8] = {};
        in.read(magic, 8);
        return std::string(magic + 1, 3) == "PNG";
    };
    FULLNAME = "AP9039";
    crv::Script s;
    s.window("SelectCheckFormat").read("laser").choose("?LIST", "9020").read("dot matrix").choose("?LIST", "Custom").read("custom").press("&Cancel");
    const setuptest::Run r = setuptest::run(crvm2::SelectCheckFormat, s);
    const std::string laser = fileOf(r.reading("laser"), "?PICTURE"), dot = fileOf(r.reading("dot matrix"), "?PICTURE");
    EXPECT_TRUE(isPng(laser)) << r.reading("laser");
    EXPECT_TRUE(isPng(dot)) << r.reading("dot matrix");
    EXPECT_NE(laser, dot);
    EXPECT_EQ(line(r.reading("custom"), "image ?PICTURE"), "") << "a custom format has no picture: " << r.reading("custom");

    for (const uint8_t collate : {0, 1}) {
        SYS.APCheckCollate = collate; // as the payables options hold it when they open the window
        crv::Script c;
        c.window("SetupCopies").read("copies").press("OK");
        const setuptest::Run copies = setuptest::run(crvm2::SetupCopies, c);
        const std::string drawing = fileOf(copies.reading("copies"), "?DRAWING");
        EXPECT_TRUE(isPng(drawing)) << copies.reading("copies");
        EXPECT_EQ(drawing.find("uncollated") == std::string::npos, collate == 1) << drawing;
    }
    const std::filesystem::path shots = std::filesystem::path(CRV_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(shots);
    std::filesystem::copy_file(laser, shots / "check_stock_9039.png", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(dot, shots / "check_stock_9020.png", std::filesystem::copy_options::overwrite_existing);
}

TEST_F(Checks, APayrollFormatThatCannotPrintCopiesResetsThem)
{
    settings(0, [](SYSTEMS_Record& r) {
        r.PRCHECKFORMAT = "9039M";
        r.PRCheckCopies = 3;
        r.PRCheckCollate = 1;
    });
    crv::Script s;
    s.window("UpdatePRPostings").read("open").press("?SELECTCHECKFORMAT").read("picked").press("&OK");
    s.window("SelectCheckFormat").choose("?LIST", "9001").press("&Select");
    const setuptest::Run r = setuptest::run(crvm2::UpdatePRPostings, s);
    EXPECT_EQ(line(r.reading("open"), "button ?COLLATE"), "button ?COLLATE \"Copies/Collation\"");
    EXPECT_NE(line(r.reading("picked"), "button ?COLLATE").find("[disabled]"), std::string::npos);
    EXPECT_NE(r.reading("picked").find("Select Check Format (9001)"), std::string::npos);
    const SYSTEMS_Record rec = stored();
    EXPECT_EQ(rec.PRCHECKFORMAT.clip(), "9001");
    EXPECT_EQ(rec.PRCheckCopies, 1);
    EXPECT_EQ(rec.PRCheckCollate, 0);
}

} // namespace
