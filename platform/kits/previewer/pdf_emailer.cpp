#include "platform/kits/previewer/pdf_emailer.h"

#include <filesystem>

#include "platform/crvdata/globals/globals.h"
#include "platform/kits/mail/report_email.h"
#include "platform/kits/mail/station_mail.h"
#include "platform/runtime/files/ini_file.h"
#include "platform/runtime/files/safe_path.h"
#include "platform/runtime/values/str.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace crv::previewer {

mail::MailSettings setupMailSettings()
{
    const InsidePath ini = joinInside(std::string(crvdata::INIPATH.clip()), "CNSetup.ini");
    if (!ini)
        return {};
    return mail::stationMailSettings(ini.path);
}

namespace {

constexpr const char* kCancelled = "The e-mail was cancelled.";

// The send window: the recipient, name, subject and text as the caller prefilled them, for the
// user to complete and send; what was typed stays after a refusal or a failed send.
std::string sendWindow(const std::filesystem::path& file, const std::string& toAddress, const std::string& toName,
                       const std::string& subject, const std::string& text)
{
    Str<250> to(toAddress), name(toName), title(subject.empty() ? file.filename().string() : subject);
    std::string body = text;
    Window w("CPCSPDFEmailer", "Email Report");
    w.prompt("&To:");
    const int toEntry = w.entry({ref(to), "To"}, "@s60");
    w.prompt("&Name:");
    w.entry({ref(name), "Name"}, "@s60");
    w.prompt("&Subject:");
    w.entry({ref(title), "Subject"}, "@s60");
    w.prompt("&Message:");
    const int bodyBox = w.textBox({ref(body), "Message"});
    w.ctl(bodyBox).singleLine = false;
    Str<250> attached(file.filename().string());
    w.prompt("Attachment:");
    w.string({ref(attached), "Attachment"}, "@s60");
    const int send = w.button("&Send");
    w.ctl(send).isDefault = true;
    const int cancel = w.button("&Cancel");
    w.ctl(cancel).isCancel = true;

    std::string outcome = kCancelled;
    w.open();
    w.select(toEntry);
    while (w.accept()) {
        if (w.event() != event::Accepted || w.field() != send) {
            if (w.event() == event::Accepted && w.field() == cancel)
                w.post(event::CloseWindow);
            continue;
        }
        w.update();
        const std::string address(to.clip());
        if (!mail::validAddress(address)) {
            message(address.empty() ? std::string("Please enter the address to send the report to.")
                                    : "The address \"" + address + "\" is not valid.||Please enter the address to send the report to.",
                    "Email Report", Icon::Exclamation);
            w.select(toEntry);
            continue;
        }
        w.cursor = "busy";
        w.display();
        const std::string error = mail::emailPdf(setupMailSettings(), file, {address, std::string(name.clip()),
                                                                             std::string(title.clip()), body});
        w.cursor = "";
        if (!error.empty()) {
            message("The report was not e-mailed.||" + error, "E-mail", Icon::Exclamation);
            continue;
        }
        outcome.clear();
        w.post(event::CloseWindow);
    }
    return outcome;
}

} // namespace

std::string CPCSPDFEmailer(int mode, const std::string& file, const std::string& toAddress,
                           const std::string& toName, const std::string& subject, const std::string& text)
{
    (void)mode;
    if (!std::filesystem::is_regular_file(file)) {
        const std::string error = "The PDF file " + file + " was not found.";
        message("The report was not e-mailed.||" + error, "E-mail", Icon::Exclamation);
        return error;
    }
    return sendWindow(file, toAddress, toName, subject, text);
}

} // namespace crv::previewer
