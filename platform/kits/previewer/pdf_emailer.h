#pragma once
// E-mailing a report's PDF file with the station's mail settings.
#include <string>

#include "platform/kits/mail/mail.h"

namespace crv::previewer {

// The "Email" section of "CNSetup.ini" in INIPATH: Server, Port (25 when absent), AuthUser,
// AuthPassword, and From (the sender; blank: AuthUser).
mail::MailSettings setupMailSettings();

// Sends the PDF file as the attachment of a message to one recipient. This e-mailer has no
// compose window, so every mode sends at once (the road asks for mode 2, "send now"). A
// failure is shown to the user and returned; an empty text means sent.
std::string CPCSPDFEmailer(int mode, const std::string& file, const std::string& toAddress,
                           const std::string& toName, const std::string& subject, const std::string& text);

} // namespace crv::previewer
