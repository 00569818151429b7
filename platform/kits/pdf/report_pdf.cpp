#include "platform/kits/pdf/report_pdf.h"

#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <mutex>

#include "platform/kits/pdf/draw_page.h"
#include "platform/kits/pdf/gui_app.h"
#include "platform/runtime/files/safe_write.h"
#include "platform/runtime/report/page.h"
#include "platform/runtime/window/dialogs.h"

namespace crv::pdf {
namespace {

using report::Page;

std::mutex hookLock;
OpenDocumentHook openHook;

// The PDF writer's output into a safe write; the first failure is kept with its reason and
// every later write refused.
class SafeWriteDevice : public QIODevice {
public:
    explicit SafeWriteDevice(SafeWrite& out) : out_(out) {}
    bool isSequential() const override { return true; }
    const IoResult& result() const { return result_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        if (result_)
            result_ = out_.write(std::string_view(data, size_t(len)));
        if (!result_) {
            setErrorString(QString::fromStdString(reasonOf(result_)));
            return -1;
        }
        return len;
    }

private:
    SafeWrite& out_;
    IoResult result_;
};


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

    auto failed = [&](const std::string& why) { return "Cannot write the PDF file " + file.string() + ": " + why + "."; };
    // Written to a temporary beside the target and renamed only when every page is on the disk,
    // so a full disk leaves no broken PDF under the target's name.
    const bool confidential = std::any_of(loaded.begin(), loaded.end(), [](const Page& p) { return p.confidential; });
    SafeWrite out;
    if (IoResult r = out.begin(file, confidential ? NewFileMode::Confidential : NewFileMode::Shared); !r)
        return failed(reasonOf(r));
    {
        SafeWriteDevice device(out);
        device.open(QIODevice::WriteOnly);
        auto deviceFault = [&]() -> std::string { return device.result() ? std::string() : reasonOf(device.result()); };
        QPdfWriter writer(&device);
        writer.setResolution(1000); // painter units are thousandths of an inch, as on the pages
        if (!info.title.empty())
            writer.setTitle(QString::fromStdString(info.title));
        if (!info.creator.empty())
            writer.setCreator(QString::fromStdString(info.creator));
        if (!writer.setPageLayout(pageLayout(loaded.front())))
            return failed("the page size cannot be set");
        QPainter painter;
        if (!painter.begin(&writer)) {
            const std::string why = deviceFault();
            return failed(why.empty() ? "the PDF writer cannot start" : why);
        }
        painter.setRenderHint(QPainter::Antialiasing);
        for (size_t i = 0; i < loaded.size(); ++i) {
            if (i > 0) {
                writer.setPageLayout(pageLayout(loaded[i]));
                if (!writer.newPage()) {
                    painter.end();
                    const std::string why = deviceFault();
                    return failed(why.empty() ? "page " + std::to_string(i + 1) + " cannot be started" : why);
                }
            }
            drawPage(painter, loaded[i]);
            // A device that failed stays failed: no point drawing the rest.
            if (std::string why = deviceFault(); !why.empty()) {
                painter.end();
                return failed(why);
            }
        }
        const bool ended = painter.end();
        if (std::string why = deviceFault(); !why.empty())
            return failed(why);
        if (!ended)
            return failed("the PDF writer could not finish the file");
    }
    if (IoResult r = out.commit(); !r)
        return failed(reasonOf(r));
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
