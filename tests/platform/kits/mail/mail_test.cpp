#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "platform/kits/mail/mail.h"
#include "platform/kits/mail/report_email.h"
#include "tests/platform/kits/mail/smtp_sink.h"
#include "tests/platform/kits/mail/tls_sink.h"
#include "tests/platform/runtime/report/job_report_fixture.h"

using namespace crv;
using namespace crv::mail;
using Sink = crv::mail::testing::SmtpSink;
namespace fs = std::filesystem;

namespace {

const int offscreen = setenv("QT_QPA_PLATFORM", "offscreen", 1);

std::string decode64(const std::string& in)
{
    static const std::string abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned v = 0;
    int bits = 0;
    for (char c : in) {
        size_t i = abc.find(c);
        if (i == std::string::npos)
            continue; // line breaks and padding
        v = (v << 6) | unsigned(i);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char((v >> bits) & 0xff);
        }
    }
    return out;
}

// The decoded body of the MIME part whose headers contain marker.
std::string part(const std::string& data, const std::string& marker)
{
    const size_t at = data.find(marker);
    if (at == std::string::npos)
        return "<no part " + marker + ">";
    const size_t start = data.find("\r\n\r\n", at) + 4;
    const size_t end = data.find("\r\n--", start);
    return decode64(data.substr(start, end - start));
}

std::vector<std::string> headerLines(const std::string& data)
{
    std::vector<std::string> lines;
    std::istringstream in(data.substr(0, data.find("\r\n\r\n")));
    for (std::string l; std::getline(in, l);)
        lines.push_back(l.substr(0, l.size() - (l.empty() || l.back() != '\r' ? 0 : 1)));
    return lines;
}

MailSettings sinkSettings(int port)
{
    MailSettings s;
    s.server = "127.0.0.1";
    s.port = port;
    s.from = "office@harborbuilders.test";
    s.timeoutSeconds = 20;
    return s;
}

} // namespace

TEST(Mail, SinkReceivesTheMessageWithItsAttachmentIntact)
{
    Sink sink;
    const fs::path file = fs::path(::testing::TempDir()) / "Statement.pdf";
    std::string bytes;
    for (int rep = 0; rep < 40; ++rep)
        for (int b = 0; b < 256; ++b)
            bytes += char(b);
    std::ofstream(file, std::ios::binary) << bytes;

    MailMessage m;
    m.fromName = "Harbor Office";
    m.to = {"pat@example.com"};
    m.toName = "Pat Jones";
    m.cc = {"ap@example.com"};
    m.bcc = {"files@example.com"};
    m.subject = "Statement for March";
    m.body = "Hello Pat,\r\n.\r\nThe statement is attached.";
    m.attachments = {file};
    ASSERT_EQ(sendMail(sinkSettings(sink.port()), m), "");

    const auto mails = sink.mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].from, "<office@harborbuilders.test>");
    EXPECT_EQ(mails[0].recipients,
              (std::vector<std::string>{"<pat@example.com>", "<ap@example.com>", "<files@example.com>"}));
    const auto headers = headerLines(mails[0].data);
    auto has = [&](const std::string& h) { return std::find(headers.begin(), headers.end(), h) != headers.end(); };
    EXPECT_TRUE(has("From: \"Harbor Office\" <office@harborbuilders.test>"));
    EXPECT_TRUE(has("To: \"Pat Jones\" <pat@example.com>"));
    EXPECT_TRUE(has("Cc: <ap@example.com>"));
    EXPECT_TRUE(has("Subject: Statement for March"));
    for (const auto& h : headers)
        EXPECT_NE(h.rfind("Bcc", 0), 0u) << "blind copies stay out of the headers";
    EXPECT_EQ(part(mails[0].data, "text/plain"), m.body);
    EXPECT_NE(mails[0].data.find("Content-Type: application/pdf"), std::string::npos);
    EXPECT_EQ(part(mails[0].data, "filename=\"Statement.pdf\""), bytes);
}

TEST(Mail, OutsideTextCannotAddHeadersOrRecipients)
{
    MailMessage m;
    m.from = "office@harborbuilders.test";
    m.to = {"pat@example.com"};
    m.toName = "Pat \"PJ\" Jones";
    m.subject = "Invoice\r\nBcc: thief@example.com";
    std::string error;
    const std::string mime = buildMime(m, "b", error);
    ASSERT_EQ(error, "");
    const auto headers = headerLines(mime);
    EXPECT_NE(std::find(headers.begin(), headers.end(), "Subject: Invoice  Bcc: thief@example.com"), headers.end());
    EXPECT_NE(std::find(headers.begin(), headers.end(), "To: \"Pat \\\"PJ\\\" Jones\" <pat@example.com>"), headers.end());

    m.subject = "Caf\xc3\xa9";
    EXPECT_NE(buildMime(m, "b", error).find("Subject: =?UTF-8?B?Q2Fmw6k=?="), std::string::npos);

    for (const std::string bad : {"pat@example.com\r\nRCPT TO:<x@y.z>", "pat", "<pat@example.com>", "a b@c.d", ""}) {
        MailMessage b = m;
        b.to = {bad};
        EXPECT_EQ(buildMime(b, "b", error), "");
        EXPECT_FALSE(error.empty()) << bad;
    }
    MailMessage none = m;
    none.to.clear();
    buildMime(none, "b", error);
    EXPECT_EQ(error, "The message has no recipient.");
    MailMessage missing = m;
    missing.attachments = {"/nonexistent/file.pdf"};
    buildMime(missing, "b", error);
    EXPECT_NE(error.find("/nonexistent/file.pdf"), std::string::npos);
}

TEST(Mail, FailuresComeBackAsTextAndThePasswordNeverTravelsInClear)
{
    const std::string password = "S3cret-Pa55";
    MailMessage m;
    m.to = {"pat@example.com"};
    m.subject = "x";

    MailSettings s = sinkSettings(25);
    s.server = "mail.example.com/evil";
    EXPECT_NE(sendMail(s, m).find("is not valid"), std::string::npos);

    // A port nobody listens on.
    int closedPort;
    {
        Sink gone;
        closedPort = gone.port();
    }
    s = sinkSettings(closedPort);
    s.authUser = "office@harborbuilders.test";
    s.authPassword = password;
    std::string error = sendMail(s, m);
    EXPECT_EQ(error.rfind("The e-mail could not be sent: ", 0), 0u) << error;
    EXPECT_EQ(error.find(password), std::string::npos);

    // A server without encryption gets no login and no message.
    Sink plain;
    s.port = plain.port();
    error = sendMail(s, m);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find(password), std::string::npos);
    EXPECT_TRUE(plain.mails().empty());
    for (const auto& c : plain.commands())
        EXPECT_NE(c.rfind("AUTH", 0), 0u) << c;

    MailSettings noSender = sinkSettings(plain.port());
    noSender.from.clear();
    EXPECT_NE(sendMail(noSender, m).find("sender address"), std::string::npos);
}

TEST(Mail, ReportPagesAreMailedAsAPdfThatIsRemovedAfterwards)
{
    ASSERT_EQ(offscreen, 0);
    const fs::path pages = fs::path(::testing::TempDir()) / "mail-pages";
    fs::remove_all(pages);
    report::setReportTempFolder(pages);
    report::testing::JobReport fixture;
    fixture.run(report::testing::jobRows(40));
    report::PageQueue queue = fixture.report.pages();

    Sink sink;
    const std::string error = emailReportPdf(sinkSettings(sink.port()), queue,
                                             {"pat@example.com", "Pat Jones", "Job Cost Listing", "Attached."},
                                             "../../Job Listing.pdf");
    ASSERT_EQ(error, "");
    const auto mails = sink.mails();
    ASSERT_EQ(mails.size(), 1u);
    const std::string pdf = part(mails[0].data, "filename=\"Job Listing.pdf\"");
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
    EXPECT_EQ(part(mails[0].data, "text/plain"), "Attached.");
    // Only the page files are left in the temporary folder.
    size_t left = 0;
    for (const auto& e : fs::recursive_directory_iterator(pages)) {
        EXPECT_EQ(e.path().extension(), ".crvp") << e.path();
        ++left;
    }
    EXPECT_EQ(left, queue.size());
    report::deletePageFiles(queue);
}

namespace {

using crv::mail::testing::TestAuthority;

bool said(Sink& sink, const std::string& command)
{
    for (const auto& c : sink.commands())
        if (c.rfind(command, 0) == 0) return true;
    return false;
}

MailMessage hello()
{
    MailMessage m;
    m.to = {"pat@example.com"};
    m.subject = "Settings check";
    m.body = "Hello.";
    return m;
}

} // namespace

// A plain office server takes mail with no log-in and no encryption; encryption is asked for
// only where a log-in is sent or the settings say so.
TEST(Mail, APlainOfficeServerGetsTheMailWithoutEncryptionUnlessALoginOrTheSettingsAskForIt)
{
    struct Case {
        const char* what;
        std::string authUser, password;
        bool requireTls;
        bool sent;
    };
    const std::vector<Case> cases = {
        {"no log-in", "", "", false, true},
        {"a log-in name without a password sends no log-in", "office", "", false, true},
        {"a log-in", "office", "S3cret-Pa55", false, false},
        {"encryption asked for", "", "", true, false},
    };
    for (const Case& c : cases) {
        Sink plain;
        MailSettings s = sinkSettings(plain.port());
        s.authUser = c.authUser;
        s.authPassword = c.password;
        s.requireTls = c.requireTls;
        const std::string error = sendMail(s, hello());
        EXPECT_EQ(error.empty(), c.sent) << c.what << ": " << error;
        EXPECT_EQ(plain.mails().size(), c.sent ? 1u : 0u) << c.what;
        EXPECT_FALSE(said(plain, "AUTH")) << c.what;
        if (!c.sent) continue;
        EXPECT_FALSE(said(plain, "STARTTLS")) << c.what;
        EXPECT_EQ(plain.mails()[0].from, "<office@harborbuilders.test>") << c.what << ": the sender, not the log-in";
    }
}

TEST(Mail, AServerWithItsOwnAuthorityIsTrustedOnlyWithItsCertificateFile)
{
    TestAuthority ca(fs::path(::testing::TempDir()) / "mail-ca");
    ASSERT_TRUE(ca.made()) << "the openssl tool made the test's authority";
    Sink office(ca.tls());
    MailSettings s = sinkSettings(office.port());
    s.authUser = "office";
    s.authPassword = "S3cret-Pa55";

    const std::string refused = sendMail(s, hello());
    EXPECT_EQ(refused.rfind("The e-mail could not be sent: ", 0), 0u) << refused;
    EXPECT_NE(refused.find("certificate"), std::string::npos) << refused;
    EXPECT_TRUE(office.mails().empty());
    EXPECT_FALSE(said(office, "AUTH")) << "no log-in to a server that is not trusted";

    s.caFile = ca.caFile().string();
    ASSERT_EQ(sendMail(s, hello()), "");
    ASSERT_EQ(office.mails().size(), 1u);
    EXPECT_TRUE(office.mails()[0].encrypted);
    EXPECT_EQ(office.mails()[0].login, "office:S3cret-Pa55") << "the log-in went over the encrypted connection";
}

TEST(Mail, ACertificateFileThatCannotServeIsNamedInTheMessage)
{
    Sink plain;
    MailSettings s = sinkSettings(plain.port());
    s.requireTls = true;
    s.caFile = (fs::path(::testing::TempDir()) / "no-such-ca.pem").string();
    EXPECT_EQ(sendMail(s, hello()), "The certificate authority file \"" + s.caFile +
                                        "\" is not there. Check the e-mail settings.");
    const fs::path company = fs::path(::testing::TempDir()) / "mail-company";
    fs::create_directories(company);
    std::ofstream(company / "company.db") << "SQLite format 3";
    s.caFile = (company / "company.db").string();
    EXPECT_NE(sendMail(s, hello()).find("company.db is the company's database"), std::string::npos);
    EXPECT_TRUE(plain.commands().empty()) << "nothing was sent";

    s.caFile.clear();
    s.from.clear();
    EXPECT_EQ(sendMail(s, hello()), "No sender address is set. Enter the \"Sender Address\" in the e-mail settings.");
}
