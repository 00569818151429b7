#include "platform/siblings/crvmisc/send_email_message.h"

#include "platform/crvdata/globals/globals.h"
#include "platform/kits/mail/station_mail.h"
#include "platform/runtime/files/safe_path.h"
#include "platform/runtime/window/dialogs.h"

namespace crvmisc {

void SENDEMAILMESSAGE()
{
    using namespace crvdata;
    if (REPORTFILTER.clip() != "Email")
        return;
    const crv::InsidePath ini = crv::joinInside(std::string(INIPATH.clip()), "CNSetup.ini");
    if (!ini) {
        crv::message("The settings folder cannot hold \"CNSetup.ini\": " + ini.refusal, "Send Test Email",
                     crv::Icon::Exclamation);
        return;
    }
    // The password is read from the secret store now, not kept by the caller.
    const crv::mail::MailSettings settings = crv::mail::stationMailSettings(ini.path);
    // The test goes to the sender's own address (the log-in name where no sender is set).
    const std::string to = settings.from.empty() ? settings.authUser : settings.from;
    if (to.empty()) {
        crv::message("Enter the sender address: the test message goes to it.", "Send Test Email", crv::Icon::Exclamation);
        return;
    }
    crv::mail::MailMessage m;
    m.to = {to};
    m.subject = "Test Email";
    m.body = "This is a test message sent from the e-mail server settings.\r\n";
    if (const std::string error = crv::mail::sendMail(settings, m); !error.empty()) {
        crv::message(error, "Send Test Email", crv::Icon::Exclamation);
        return;
    }
    crv::message("The test message was sent to " + to + ".", "Send Test Email", crv::Icon::Information);
}

} // namespace crvmisc
