// The per-user secret store as a machine without a desktop session has it (a 0600 file), and the
// station's mail settings over it: the password never stays in "CNSetup.ini".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "platform/kits/mail/station_mail.h"
#include "platform/kits/secret/secret_store.h"
#include "tests/platform/kits/secret/files_holding.h"
#include "platform/runtime/files/ini_file.h"
#include "tests/platform/kits/mail/smtp_sink.h"
#include "tests/platform/kits/secret/tls_smtp_sink.h"
#include "tests/platform/runtime/data/fixture.h"

namespace fs = std::filesystem;

namespace {

mode_t modeOf(const fs::path& p)
{
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
}

class SecretStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No desktop session: the file store is the one in use, in a private folder of the test's.
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        ASSERT_EQ(::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1), 0);
    }
    crv::test::TempFolder config_{"crv-config-"};
    crv::test::TempFolder settings_{"crv-settings-"};
    fs::path ini() const { return fs::path(settings_.path()) / "CNSetup.ini"; }
};

TEST_F(SecretStore, KeepsSecretsByNameInAFileOnlyTheUserCanRead)
{
    EXPECT_EQ(crv::secret::get("mail"), std::nullopt);
    ASSERT_TRUE(crv::secret::put("mail", "s3cret pass\nword=x"));
    ASSERT_TRUE(crv::secret::put("other", "second"));
    EXPECT_EQ(crv::secret::get("mail"), "s3cret pass\nword=x");
    EXPECT_EQ(crv::secret::get("other"), "second");
    ASSERT_TRUE(crv::secret::put("mail", "changed"));
    EXPECT_EQ(crv::secret::get("mail"), "changed");

    const fs::path file = crv::secret::storeFile();
    EXPECT_EQ(file, fs::path(config_.path()) / "corvana" / "secrets");
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(modeOf(file.parent_path()), 0700u);
    EXPECT_EQ(crv::test::readAll(file).find("changed"), std::string::npos) << "stored as typed";

    ASSERT_TRUE(crv::secret::erase("mail"));
    EXPECT_EQ(crv::secret::get("mail"), std::nullopt);
    EXPECT_EQ(crv::secret::get("other"), "second");
    EXPECT_TRUE(crv::secret::erase("never stored"));
}

TEST_F(SecretStore, AStoreFileOthersCouldReadIsMadePrivateAtTheNextWrite)
{
    ASSERT_TRUE(crv::secret::put("a", "1"));
    ASSERT_EQ(::chmod(crv::secret::storeFile().c_str(), 0644), 0);
    ASSERT_TRUE(crv::secret::put("b", "2"));
    EXPECT_EQ(modeOf(crv::secret::storeFile()), 0600u);
    EXPECT_EQ(crv::secret::get("a"), "1");
}

TEST_F(SecretStore, SavingMailSettingsMovesAPlainPasswordOutOfTheSettingsFile)
{
    {
        crv::IniFile f(ini());
        ASSERT_TRUE(f.put("Email", "Server", "old.example.test"));
        ASSERT_TRUE(f.put("Email", "AuthPassword", "Plain-Old-Pass"));
    }
    // Until the settings are saved the old password still serves.
    EXPECT_EQ(crv::mail::stationMailSettings(ini()).authPassword, "Plain-Old-Pass");
    EXPECT_TRUE(crv::mail::stationPasswordSet(ini()));

    ASSERT_TRUE(crv::mail::saveStationMailSettings(ini(), "mail.example.test", 587, "office@example.test", std::nullopt));
    EXPECT_EQ(crv::IniFile(ini()).find("Email", "AuthPassword"), std::nullopt);
    EXPECT_TRUE(crv::test::filesHolding(settings_.path(), "Plain-Old-Pass").empty());
    const crv::mail::MailSettings s = crv::mail::stationMailSettings(ini());
    EXPECT_EQ(s.server, "mail.example.test");
    EXPECT_EQ(s.port, 587);
    EXPECT_EQ(s.authUser, "office@example.test");
    EXPECT_EQ(s.authPassword, "Plain-Old-Pass");

    // A new password replaces it; an empty one removes it.
    ASSERT_TRUE(crv::mail::saveStationMailSettings(ini(), "mail.example.test", 587, "office@example.test",
                                                   std::string("Brand-New-Pass")));
    EXPECT_EQ(crv::mail::stationMailSettings(ini()).authPassword, "Brand-New-Pass");
    EXPECT_TRUE(crv::test::filesHolding(settings_.path(), "Brand-New-Pass").empty());
    ASSERT_TRUE(crv::mail::saveStationMailSettings(ini(), "mail.example.test", 587, "office@example.test", std::string()));
    EXPECT_FALSE(crv::mail::stationPasswordSet(ini()));
    EXPECT_EQ(crv::mail::stationMailSettings(ini()).authPassword, "");
}

TEST_F(SecretStore, EachSettingsFolderKeepsItsOwnPassword)
{
    crv::test::TempFolder other{"crv-settings-"};
    const fs::path otherIni = fs::path(other.path()) / "CNSetup.ini";
    ASSERT_TRUE(crv::mail::saveStationMailSettings(ini(), "a.test", 25, "a@a.test", std::string("first")));
    ASSERT_TRUE(crv::mail::saveStationMailSettings(otherIni, "b.test", 25, "b@b.test", std::string("second")));
    EXPECT_EQ(crv::mail::stationMailSettings(ini()).authPassword, "first");
    EXPECT_EQ(crv::mail::stationMailSettings(otherIni).authPassword, "second");
}

TEST_F(SecretStore, TheMailerTakesTheStoredPasswordAndNeverLogsInOverAPlainConnection)
{
    crv::mail::testing::SmtpSink sink;
    ASSERT_TRUE(crv::mail::saveStationMailSettings(ini(), "127.0.0.1", unsigned(sink.port()), "office@example.test",
                                                   std::string("Sink-Pass-1")));
    const crv::mail::MailSettings s = crv::mail::stationMailSettings(ini());
    ASSERT_EQ(s.authPassword, "Sink-Pass-1");
    crv::mail::MailMessage m;
    m.to = {"office@example.test"};
    m.subject = "Test Email";
    m.body = "test";
    // The sink offers no encryption: the login is refused rather than sent in the clear, and the
    // reason does not quote the password.
    const std::string error = crv::mail::sendMail(s, m);
    EXPECT_NE(error, "");
    EXPECT_EQ(error.find("Sink-Pass-1"), std::string::npos);
    for (const std::string& c : sink.commands())
        EXPECT_NE(c.rfind("AUTH", 0), 0u) << c;
}

} // namespace

namespace {

TEST_F(SecretStore, AMailToALocalServerLogsInWithTheStoredPassword)
{
    crv::mail::testing::TlsSmtpSink sink(config_.path() + "/sink-ca.pem");
    ASSERT_TRUE(crv::mail::saveStationMailSettings(ini(), "127.0.0.1", unsigned(sink.port()), "office@example.test",
                                                   std::string("Tls-Pass-42")));
    // The settings as the mailer reads them when it sends; the test's server is trusted by its own certificate.
    crv::mail::MailSettings s = crv::mail::stationMailSettings(ini());
    s.caFile = sink.caFile();
    crv::mail::MailMessage m;
    m.to = {"office@example.test"};
    m.subject = "Test Email";
    m.body = "test";
    EXPECT_EQ(crv::mail::sendMail(s, m), "");
    EXPECT_EQ(sink.login(), (std::pair<std::string, std::string>{"office@example.test", "Tls-Pass-42"}));
    EXPECT_EQ(sink.mails(), 1u);
}

} // namespace
