// The station's mail settings as the miscellaneous options window shows and saves them, and its
// test message to a mail server on this machine.
#include <filesystem>

#include "crvm2/setup/options/setup_options.h"
#include "harness.h"
#include "platform/kits/mail/station_mail.h"
#include "platform/runtime/files/ini_file.h"
#include "tests/platform/display/qt/screens.h"
#include "tests/platform/kits/mail/smtp_sink.h"

using namespace crvdata;
using setuptest::line;
namespace fs = std::filesystem;

namespace {

class MailSettings : public setuptest::Company {
protected:
    fs::path ini() const { return fs::path(std::string(INIPATH.clip())) / "CNSetup.ini"; }
};

TEST_F(MailSettings, APlainOfficeServerWithNoLoginTakesTheTestMessageFromTheSenderAddress)
{
    settings(0);
    crv::mail::testing::SmtpSink office;
    crv::Script s;
    s.window("SetupOptionsMisc")
        .type("LOC:EmailServer", "127.0.0.1")
        .type("LOC:EMAILPORT", std::to_string(office.port()))
        .type("LOC:EmailFrom", "office@harbor.test")
        .press("Send Test Email")
        .answer("OK", "The test message was sent to office@harbor.test.")
        .press("&Cancel");
    setuptest::run(crvm2::SetupOptionsMisc, s);

    const auto mails = office.mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].from, "<office@harbor.test>");
    EXPECT_EQ(mails[0].recipients, std::vector<std::string>{"<office@harbor.test>"});
    EXPECT_FALSE(mails[0].encrypted);
    for (const std::string& c : office.commands()) {
        EXPECT_NE(c, "STARTTLS") << "no encryption asked of a server that was given no log-in";
        EXPECT_NE(c.rfind("AUTH", 0), 0u) << c;
    }
    // Send Test Email wrote the mail keys, and Cancel leaves them.
    crv::IniFile file(ini());
    EXPECT_EQ(file.get("Email", "From"), "office@harbor.test");
    EXPECT_EQ(file.get("Email", "AuthUser"), "");
    EXPECT_EQ(file.get("Email", "RequireTLS"), "0");
}

TEST_F(MailSettings, EveryKeyTheMailerReadsIsShownAndSavedByTheWindow)
{
    settings(0);
    const fs::path ca = fs::path(company_->path()) / "office-ca.pem";
    crv::Script s;
    s.window("SetupOptionsMisc")
        .type("LOC:EmailServer", "mail.harbor.test")
        .type("LOC:EMAILPORT", "587")
        .type("LOC:EmailFrom", "billing@harbor.test")
        .press("Require an Encrypted Connection")
        .press("?LookupCAFile")
        .file(ca.string())
        .type("LOC:EmailAuthUser", "harbor-office")
        .press("&OK");
    setuptest::run(crvm2::SetupOptionsMisc, s);

    const crv::mail::MailSettings m = crv::mail::stationMailSettings(ini());
    EXPECT_EQ(m.server, "mail.harbor.test");
    EXPECT_EQ(m.port, 587);
    EXPECT_EQ(m.from, "billing@harbor.test");
    EXPECT_TRUE(m.requireTls);
    EXPECT_EQ(m.caFile, ca.string());
    EXPECT_EQ(m.authUser, "harbor-office");

    crv::Script again;
    again.window("SetupOptionsMisc").read("again").press("&Cancel");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsMisc, again);
    const std::string shown = r.reading("again");
    EXPECT_EQ(line(shown, "entry LOC:EmailFrom"), "entry LOC:EmailFrom prompt \"Sender Address:\" = \"billing@harbor.test\"");
    EXPECT_EQ(line(shown, "check LOC:EmailRequireTLS"), "check LOC:EmailRequireTLS \"Require an Encrypted Connection\" = \"on\"");
    EXPECT_EQ(line(shown, "entry LOC:EmailCAFile"),
              "entry LOC:EmailCAFile prompt \"Certificate Authority File:\" = \"" + ca.string() + "\"");
    EXPECT_EQ(line(shown, "entry LOC:EmailAuthUser"), "entry LOC:EmailAuthUser prompt \"Email Address:\" = \"harbor-office\"");
}

TEST_F(MailSettings, TheWindowWithItsMailSettingsFitsTheSmallestScreen)
{
    settings(0);
    crvtest::Driven d(crvm2::SetupOptionsMisc);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    crvtest::look(d, "setup_misc_mail");
    crvtest::close(d, "&Cancel");
}

} // namespace
