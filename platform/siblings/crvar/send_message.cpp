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
    std::vector<std::string> files;
    int toEntry = 0, send = 0, cancel = 0;

    explicit SendWindow(std::vector<std::string> attach) : WindowManager("SendMessage", "Send Message"), files(std::move(attach))
    {
        crv::Window& win = window();
        const std::string file = files.empty() ? std::string() : files.front();
        subject = std::filesystem::path(file).filename().string();
        // Without a file the caller names the recipient: "Email to Name <address>".
        if (file.empty())
            to = recipientOf(std::string(crvdata::REPORTFILTER.clip()));
        toEntry = entry("&To:", {crv::ref(to), "To"}, "@s60");
        entry("&Subject:", {crv::ref(subject), "Subject"}, "@s60");
        win.prompt("&Message:");
        win.textBox({crv::ref(body), "Message"});
        for (const std::string& f : files) {
            win.prompt(files.size() > 1 ? "Attachments:" : "Attachment:");
            win.string(std::filesystem::path(f).filename().string());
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
        msg.attachments.assign(files.begin(), files.end());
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
    const std::string file = crvdata::PDFFILENAME.str();
    SendWindow w(file.empty() ? std::vector<std::string>{} : std::vector<std::string>{file});
    w.run();
}

std::vector<std::string> attachmentsOfLine(const std::string& line)
{
    const size_t bar = line.find('|');
    if (bar == std::string::npos)
        return line.empty() ? std::vector<std::string>{} : std::vector<std::string>{line};
    std::vector<std::string> files;
    const std::filesystem::path folder = line.substr(0, bar);
    for (size_t from = bar + 1;;) {
        const size_t to = line.find('|', from);
        const std::string name = line.substr(from, to == std::string::npos ? std::string::npos : to - from);
        // Only names inside the folder: the line says folder, then file names.
        if (!name.empty() && name.find_first_of("/\\") == std::string::npos && name != "..")
            files.push_back((folder / name).string());
        if (to == std::string::npos)
            return files;
        from = to + 1;
    }
}

void SENDEMAILMESSAGE()
{
    std::vector<std::string> files;
    for (size_t i = 0; i < crvdata::RXQUEUE.size(); ++i)
        for (std::string& f : attachmentsOfLine(crvdata::RXQUEUE[i]))
            files.push_back(std::move(f));
    SendWindow w(std::move(files));
    w.run();
}

} // namespace crvar
