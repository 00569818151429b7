#include <filesystem>

#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/kits/mail/mail.h"
#include "platform/kits/previewer/pdf_emailer.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvar/crvar.h"

namespace crvar {

namespace {

// The address of "Email to Name <address>" or "Email to address".
std::string recipientOf(const std::string& heading)
{
    const std::string prefix = "Email to ";
    if (heading.rfind(prefix, 0) != 0)
        return {};
    const std::string rest = heading.substr(prefix.size());
    const size_t open = rest.rfind('<'), close = rest.rfind('>');
    if (open != std::string::npos && close != std::string::npos && close > open)
        return rest.substr(open + 1, close - open - 1);
    return rest;
}

// The message around the attachment in PDFFILENAME: the user names the recipient and may
// change the subject and write a text.
struct SendWindow : crv::WindowManager {
    crv::Str<250> to, subject;
    std::string body;
    std::string file = crvdata::PDFFILENAME.str();
    int toEntry = 0, send = 0, cancel = 0;

    SendWindow() : WindowManager("SendMessage", "Send Message")
    {
        crv::Window& win = window();
        subject = std::filesystem::path(file).filename().string();
        // Without a file the caller names the recipient: "Email to Name <address>".
        if (file.empty())
            to = recipientOf(std::string(crvdata::REPORTFILTER.clip()));
        toEntry = entry("&To:", {crv::ref(to), "To"}, "@s60");
        entry("&Subject:", {crv::ref(subject), "Subject"}, "@s60");
        win.prompt("&Message:");
        win.textBox({crv::ref(body), "Message"});
        if (!file.empty()) {
            win.prompt("Attachment:");
            win.string(std::filesystem::path(file).filename().string());
        }
        send = win.button("&Send");
        win.ctl(send).isDefault = true;
        cancel = win.button("&Cancel");
        win.ctl(cancel).isCancel = true;
    }

    int takeAccepted() override
    {
        if (field() == cancel) {
            response = crvdata::Response::Cancelled;
            close();
            return crv::level::Notify;
        }
        if (field() != send)
            return WindowManager::takeAccepted();
        window().update();
        if (!crv::mail::validAddress(to.str())) {
            crv::message("Please enter the address to send the file to.", "Send Message", crv::Icon::Exclamation);
            window().select(toEntry);
            return crv::level::Notify;
        }
        crv::mail::MailMessage msg;
        msg.to = {to.str()};
        msg.subject = subject.str();
        msg.body = body;
        if (!file.empty())
            msg.attachments = {file};
        if (const std::string error = crv::mail::sendMail(crv::previewer::setupMailSettings(), msg); !error.empty()) {
            crv::message("The message could not be sent:|" + error, "Send Message", crv::Icon::Exclamation);
            return crv::level::Notify;
        }
        response = crvdata::Response::Completed;
        close();
        return crv::level::Notify;
    }
};

} // namespace

void SENDMESSAGE()
{
    SendWindow w;
    w.run();
}

} // namespace crvar
