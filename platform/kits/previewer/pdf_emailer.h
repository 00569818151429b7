#pragma once
// E-mailing a report's PDF file with the station's mail settings.
#include <string>

#include "platform/kits/mail/mail.h"

namespace crv::previewer {

// The "Email" section of "CNSetup.ini" in INIPATH: Server, Port (25 when absent), AuthUser,
// AuthPassword, and From (the sender; blank: AuthUser).
mail::MailSettings setupMailSettings();

// Sends the PDF file as the attachment of a message to one recipient, through the send window
// ("Email Report"): the address, name, subject (blank: the file's name) and text come in
// prefilled, the user completes them and presses Send. An address that cannot be sent to and
// a failed send are shown and leave the window open with what was typed; Cancel ends it. Every
// mode shows the window. Returns an empty text when sent, else why not (cancelled, no file).
std::string CPCSPDFEmailer(int mode, const std::string& file, const std::string& toAddress,
                           const std::string& toName, const std::string& subject, const std::string& text);

} // namespace crv::previewer
