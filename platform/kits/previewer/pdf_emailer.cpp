#include "platform/kits/previewer/pdf_emailer.h"

#include <filesystem>

#include "platform/crvdata/globals/globals.h"
#include "platform/kits/mail/report_email.h"
#include "platform/runtime/files/ini_file.h"
#include "platform/runtime/files/safe_path.h"
#include "platform/runtime/window/dialogs.h"

namespace crv::previewer {

mail::MailSettings setupMailSettings()
{
    mail::MailSettings s;
    const InsidePath ini = joinInside(std::string(crvdata::INIPATH.clip()), "CNSetup.ini");
    if (!ini)
        return s;
    IniFile file(ini.path);
    s.server = file.get("Email", "Server");
    const std::string port = file.get("Email", "Port");
    try {
        if (!port.empty())
            s.port = std::stoi(port);
    } catch (const std::exception&) {
        s.port = 0; // refused with a clear message when sending
    }
    s.authUser = file.get("Email", "AuthUser");
    s.authPassword = file.get("Email", "AuthPassword");
    s.from = file.get("Email", "From");
    return s;
}

std::string CPCSPDFEmailer(int mode, const std::string& file, const std::string& toAddress,
                           const std::string& toName, const std::string& subject, const std::string& text)
{
    (void)mode;
    std::string error;
    if (!std::filesystem::is_regular_file(file))
        error = "The PDF file " + file + " was not found.";
    else
        error = mail::emailPdf(setupMailSettings(), file, {toAddress, toName, subject, text});
    if (!error.empty())
        message("The report was not e-mailed.||" + error, "E-mail", Icon::Exclamation);
    return error;
}

} // namespace crv::previewer
