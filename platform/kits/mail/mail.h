#pragma once
// E-mail over SMTP: a message with text and file attachments, sent through the company's
// mail server. The password goes to the server only (never into a message or error text)
// and only over an encrypted connection.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace crv::mail {

// What sending needs: the "Email" section of the station's setup file and the password.
struct MailSettings {
    std::string server;
    int port = 25;             // 465: TLS from the start; others: STARTTLS where it is asked for
    std::string authUser;      // the login name; a login is sent only with a password
    std::string authPassword;
    std::string from;          // sender address; blank: the login name
    bool requireTls = false;   // encrypted even without a login (a login always is)
    int timeoutSeconds = 120;
    std::string caFile;        // certificates to trust in place of the system's; blank: the system's
};

struct MailMessage {
    std::string from, fromName; // from blank: the settings' sender
    std::vector<std::string> to, cc, bcc;
    std::string toName;         // shown with a single recipient
    std::string subject;
    std::string body;           // plain text, UTF-8
    std::vector<std::filesystem::path> attachments;
};

// An address as the message can carry it: local@domain, no blanks, brackets or controls.
bool validAddress(const std::string& address);
// A part boundary that no attachment's base64 text can contain.
std::string newBoundary();

// The message as sent (headers and MIME body), with the given part boundary. Returns an
// empty text and sets error when the message cannot be sent as given.
std::string buildMime(const MailMessage& message, std::string_view boundary, std::string& error);

// Sends the message. Returns an empty text on success, else what went wrong.
std::string sendMail(const MailSettings& settings, const MailMessage& message);

} // namespace crv::mail
