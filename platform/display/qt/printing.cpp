// Printing page files on the system printer: the print dialog first, then each page drawn at
// its own paper size and orientation.
#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <optional>
#include <vector>

#include "platform/display/qt/qt_display.h"
#include "platform/kits/pdf/draw_page.h"
#include "platform/kits/previewer/printer_dialog.h"
#include "platform/kits/previewer/printing.h"
#include "platform/kits/qtapp/on_qt_thread.h"
#include "platform/runtime/report/page.h"

namespace crv::qt {
void QtDisplay::installPrinting()
{
    previewer::setPrintHook([this](const report::PageQueue& pages, const std::string& jobName) {
        return print(pages, jobName);
    });
    previewer::setPrinterDialogHook([](const std::string& title, const std::string& initial) {
        return qtapp::onQt([&]() -> std::optional<std::string> {
            QPrinter printer;
            if (!initial.empty())
                printer.setPrinterName(QString::fromStdString(initial));
            QPrintDialog dialog(&printer, QApplication::activeWindow());
            dialog.setWindowTitle(QString::fromStdString(title));
            dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
            if (dialog.exec() != QDialog::Accepted)
                return std::nullopt;
            return printer.printerName().toStdString();
        });
    });
}

std::string QtDisplay::print(const report::PageQueue& pages, const std::string& jobName)
{
    // Read on the caller's thread: the Qt thread only draws.
    std::vector<report::Page> loaded;
    try {
        for (const std::string& name : pages)
            loaded.push_back(report::readPageFile(name));
    } catch (const std::exception& e) {
        return e.what();
    }
    if (loaded.empty())
        return {};
    return qtapp::onQt([&]() -> std::string {
        QPrinter printer(QPrinter::HighResolution);
        printer.setFullPage(true); // the pages place everything from the paper's corner
        printer.setDocName(QString::fromStdString(jobName.empty() ? "Report" : jobName));
        printer.setPageLayout(pdf::pageLayout(loaded.front(), QPageSize::FuzzyMatch));
        const int last = int(loaded.size());
        if (!printToPdf.empty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(printToPdf));
        } else {
            QPrintDialog dialog(&printer, QApplication::activeWindow());
            dialog.setMinMax(1, last);
            if (dialog.exec() != QDialog::Accepted)
                return previewer::kPrintCancelled;
        }
        const int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
        const int to = printer.toPage() > 0 ? std::min(printer.toPage(), last) : last;
        QPainter painter;
        if (!painter.begin(&printer))
            return "Cannot print on " + printer.printerName().toStdString() + ".";
        for (int n = from; n <= to; ++n) {
            const report::Page& page = loaded[size_t(n - 1)];
            if (n > from) {
                printer.setPageLayout(pdf::pageLayout(page, QPageSize::FuzzyMatch));
                printer.newPage();
            }
            // The page counts thousandths of an inch; the printer its own dots.
            painter.save();
            painter.scale(printer.logicalDpiX() / 1000.0, printer.logicalDpiY() / 1000.0);
            pdf::drawPage(painter, page);
            painter.restore();
        }
        painter.end();
        return printer.printerState() == QPrinter::Error ? "The printer reported an error." : std::string();
    });
}

} // namespace crv::qt
