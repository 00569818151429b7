#include "platform/kits/pdf/report_pdf.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <mutex>

#include "platform/kits/pdf/draw_page.h"
#include "platform/kits/pdf/gui_app.h"
#include "platform/runtime/report/page.h"
#include "platform/runtime/window/dialogs.h"

namespace crv::pdf {
namespace {

using report::Page;

std::mutex hookLock;
OpenDocumentHook openHook;


} // namespace

void setOpenDocumentHook(OpenDocumentHook hook)
{
    std::lock_guard lock(hookLock);
    openHook = std::move(hook);
}

std::string pdfFontFamily(const std::string& face) { return report::drawingFamily(face); }

std::string writeReportPdf(const report::PageQueue& pages, const std::filesystem::path& file, const PdfInfo& info,
                           bool openAfterwards)
{
    if (pages.empty())
        return "There are no pages to write.";
    if (std::string why = ensureGuiApplication(); !why.empty())
        return why;
    std::vector<Page> loaded;
    loaded.reserve(pages.size());
    try {
        for (const std::string& name : pages)
            loaded.push_back(report::readPageFile(name));
    } catch (const std::exception& e) {
        return e.what();
    }

    std::filesystem::path part = file;
    part += ".part";
    {
        QPdfWriter writer(QString::fromStdString(part.string()));
        writer.setResolution(1000); // painter units are thousandths of an inch, as on the pages
        if (!info.title.empty())
            writer.setTitle(QString::fromStdString(info.title));
        if (!info.creator.empty())
            writer.setCreator(QString::fromStdString(info.creator));
        writer.setPageLayout(pageLayout(loaded.front()));
        QPainter painter;
        if (!painter.begin(&writer))
            return "Cannot write the PDF file " + file.string() + ".";
        painter.setRenderHint(QPainter::Antialiasing);
        for (size_t i = 0; i < loaded.size(); ++i) {
            if (i > 0) {
                writer.setPageLayout(pageLayout(loaded[i]));
                writer.newPage();
            }
            drawPage(painter, loaded[i]);
        }
        painter.end();
    }
    std::error_code ec;
    std::filesystem::rename(part, file, ec);
    if (ec) {
        std::filesystem::remove(part, ec);
        return "Cannot write the PDF file " + file.string() + ".";
    }
    if (openAfterwards) {
        OpenDocumentHook hook;
        {
            std::lock_guard lock(hookLock);
            hook = openHook;
        }
        // A PDF the program just wrote is a document; the desktop's answer changes nothing here.
        if (hook)
            hook(file);
        else
            crv::openDocument(std::filesystem::absolute(file).string());
    }
    return {};
}

} // namespace crv::pdf
