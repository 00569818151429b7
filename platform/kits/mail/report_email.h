#pragma once
// E-mailing a report as a PDF: the previewer's e-mail button and the report road's tail.
#include <filesystem>
#include <string>

#include "platform/kits/mail/mail.h"
#include "platform/runtime/report/page_queue.h"

namespace crv::mail {

struct ReportEmail {
    std::string toAddress, toName, subject, text;
};

// Sends an existing PDF file as the attachment of a message to one recipient.
std::string emailPdf(const MailSettings& settings, const std::filesystem::path& pdf, const ReportEmail& email);

// Writes the pages into a PDF in the report temporary folder (named pdfName, "Report.pdf"
// when blank; only its file name is used), sends it, and removes it. Returns an empty text
// on success, else what went wrong.
std::string emailReportPdf(const MailSettings& settings, const report::PageQueue& pages, const ReportEmail& email,
                           const std::string& pdfName = {});

} // namespace crv::mail
