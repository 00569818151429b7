#include "platform/kits/mail/report_email.h"

#include <atomic>
#include <chrono>
#include <unistd.h>

#include "platform/kits/pdf/report_pdf.h"

namespace crv::mail {

std::string emailPdf(const MailSettings& settings, const std::filesystem::path& pdf, const ReportEmail& email)
{
    MailMessage m;
    m.to = {email.toAddress};
    m.toName = email.toName;
    m.subject = email.subject;
    m.body = email.text;
    m.attachments = {pdf};
    return sendMail(settings, m);
}

std::string emailReportPdf(const MailSettings& settings, const report::PageQueue& pages, const ReportEmail& email,
                           const std::string& pdfName)
{
    // Only the name: a path from outside must not place the file elsewhere.
    std::filesystem::path name = std::filesystem::path(pdfName).filename();
    if (name.empty() || name == "." || name == "..")
        name = "Report.pdf";
    // A folder of its own, so the attachment keeps its plain name and two sends never meet.
    static std::atomic<unsigned> sends{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::filesystem::path folder = report::reportTempFolder() /
        ("mail-" + std::to_string(getpid()) + "-" + std::to_string(stamp) + "-" + std::to_string(sends++));
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return "Cannot create the folder " + folder.string() + ".";
    const std::filesystem::path pdf = folder / name;
    std::string error = pdf::writeReportPdf(pages, pdf);
    if (error.empty())
        error = emailPdf(settings, pdf, email);
    std::filesystem::remove_all(folder, ec);
    return error;
}

} // namespace crv::mail
