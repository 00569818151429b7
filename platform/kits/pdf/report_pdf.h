#pragma once
// Page files into a PDF document: one PDF page per page file, in queue order, each at the
// page file's paper size and orientation.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/runtime/report/page_queue.h"

namespace crv::pdf {

struct PdfInfo {
    std::string title, creator; // blank: none
};

// Opens a finished PDF with its program. Unset (or set empty), the display opens it
// (crv::openDocument), as every document of the module is opened.
using OpenDocumentHook = std::function<void(const std::filesystem::path&)>;
void setOpenDocumentHook(OpenDocumentHook hook);

// Writes the PDF (through a temporary file beside it, so a failed run leaves no half file
// and an earlier file of that name stays); opens it afterwards when asked. Returns an empty
// text on success, else what went wrong.
std::string writeReportPdf(const report::PageQueue& pages, const std::filesystem::path& file,
                           const PdfInfo& info = {}, bool openAfterwards = false);

// The installed font family that prints a report face ("Arial Narrow" -> "Liberation Sans
// Narrow" ...): the one the report engine measured the text in.
std::string pdfFontFamily(const std::string& face);

} // namespace crv::pdf
