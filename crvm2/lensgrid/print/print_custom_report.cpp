#include <filesystem>

#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/frame/report/make_report_pdf.h"
#include "crvm2/frame/report/page_file_name.h"
#include "crvm2/frame/report/preview_strings.h"
#include "crvm2/frame/report/report_flags.h"
#include "crvm2/frame/report/report_page_files.h"
#include "crvm2/frame/report/report_road.h"
#include "crvm2/frame/stock_warning.h"
#include "crvm2/lensgrid/binding/bind_variables.h"
#include "crvm2/lensgrid/print/custom_report.h"
#include "crvm2/lensgrid/print/print.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/data/file_manager.h"
#include "platform/framework/report/report_progress.h"
#include "platform/framework/window/procedure_name.h"
#include "platform/kits/previewer/pdf_emailer.h"
#include "platform/kits/previewer/print_preview.h"
#include "platform/kits/previewer/printing.h"
#include "platform/runtime/files/file_ops.h"
#include "platform/runtime/files/temp_name.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/threads.h"
#include "platform/siblings/crvmisc/report_export.h"

namespace crvm2::lensgrid {

using namespace crvdata;
namespace fs = std::filesystem;

namespace {

constexpr int kRowsPerTick = 200;

// One run: the settings record read when the progress window opens, then the rows 200 a tick.
class CustomReportRun {
public:
    CustomReport layout;

    int run()
    {
        crv::pushProcedureName("PrintCustomReport");
        LoadPreviewStrings("Do you wish to PREVIEW this Report?", "Preview", "", "CPCSRPTS.INI");
        std::error_code ec;
        const fs::path folder = fs::current_path(ec);
        crv::previewer::setPrinterCopies(1);
        GLOBALREQUEST = 0;
        GLOBALRESPONSE = 0;
        files_.Init();
        try {
            runProgress();
            output();
        } catch (const crv::ScriptError&) {
            cleanUp();
            throw;
        } catch (const std::runtime_error& e) {
            crv::message(std::string("The report could not be printed.||") + e.what(), "PrintCustomReport",
                         crv::Icon::Exclamation);
        }
        cleanUp();
        if (!folder.empty() && fs::current_path(ec) != folder)
            fs::current_path(folder, ec);
        crv::popProcedureName();
        GLOBALRESPONSE = 1;
        return 1;
    }

private:
    void runProgress()
    {
        const PreviewStrings& s = previewStrings();
        crv::ReportProgressTexts texts;
        texts.title = s.ProgWinTitlePrvw;
        texts.percentText = s.ProgWinPctText;
        texts.userText = s.ProgWinUsrText;
        texts.cancelTitle = s.CancelAreYouSureTitle;
        texts.cancelText = s.CancelAreYouSureText;
        texts.yesNo = s.ButtonYesNo;
        texts.partialTitle = s.CancelPrvwPartialTitle;
        texts.partialText = s.CancelPrvwPartialText;
        texts.yesNoIgnore = s.ButtonYesNoIgnore;
        crv::ReportProgress progress("PrintCustomReport", texts);
        progress.recordsPerTick = 1; // each step prints a batch of rows
        progress.first = [this] { return settingsRecord(); };
        progress.step = [this, &progress] { return step(progress); };
        progress.hasPages = [this] { return layout.report.pageCount() > 0; };
        progress_ = &progress;
        // The percentage line counts the records read, as this report's progress has always shown.
        for (crv::Control& c : progress.window().controls())
            if (c.use.name == "PctText")
                c.use = {crv::ref(recordsText_), "PctText"};
        const int status = progress.run();
        progress_ = nullptr;
        if (status == crv::ReportProgress::Ended && opened_) {
            if (progress.partialPreview() && !finished_) {
                layout.finish(); // the closing footers of the rows done so far
                finished_ = true;
            }
            layout.report.close();
            files_.CopyPages(pages_);
            completed_ = true;
        }
    }

    // The one settings record of SYSTEMS: no record, or one that cannot be read, prints nothing.
    bool settingsRecord()
    {
        systems_ = moduleFile("SYSTEMS");
        if (!systems_ || systems_->open() != 0) {
            StockWarning0(36);
            systems_ = nullptr;
            return false;
        }
        SYSTEMS.clear();
        SYSTEMS.set();
        const int err = SYSTEMS.next();
        if (err != 0) {
            if (err != crv::data::NoRecordErr)
                StockWarning1(35, "Systems");
            return false;
        }
        layout.report.previewQueue = &pages_;
        layout.report.open();
        if (layout.report.copies != crv::previewer::printerCopies())
            layout.report.copies = crv::previewer::printerCopies();
        savedCopies_ = layout.report.copies;
        if (layout.report.jobName.empty())
            layout.report.jobName = "PrintCustomReport";
        // A view that shows a payroll amount holds pay: its PDF, mail copy and export are the user's alone.
        for (size_t c = 1; c <= UsedQueue.records(); ++c)
            if (IsPayrollAmount(DataSourceNo, crv::clip(UsedQueue.entry(c).UQFIELDNAME)))
                layout.report.confidential = true;
        opened_ = true;
        return true;
    }

    bool step(crv::ReportProgress& progress)
    {
        if (!prepared_) {
            if (ReportPdfWanted == 1)
                UsePageFileNames(layout.report);
            prepared_ = true;
            EMAILME = 0;
            EXPORTME = 0;
            ReportPdfWanted = 0;
            layout.REPORTRUNDATE = crv::today();
            layout.REPORTRUNTIME = crv::clock();
            layout.prepare();
            progress.setTotal(std::max(layout.rowCount(), 1));
            showRecords(0, progress);
            return true;
        }
        const int before = layout.rowsPrinted();
        const bool more = layout.printRows(kRowsPerTick);
        progress.advance(layout.rowsPrinted() - before);
        showRecords(layout.rowsPrinted(), progress);
        if (more)
            return true;
        if (layout.rowCount() == 0)
            progress.advance(1);
        layout.finish();
        layout.spaceLine();
        finished_ = true;
        return false;
    }

    void showRecords(int rows, crv::ReportProgress& progress)
    {
        recordsText_ = std::to_string(rows) + "  " + previewStrings().ProgWinRecText;
        if (progress.window().isOpen())
            progress.window().display();
    }

    void output()
    {
        const PreviewStrings& s = previewStrings();
        if (completed_ && !pages_.empty()) {
            layout.report.copies = savedCopies_;
            crv::previewer::PreviewOptions o;
            o.zoom = 100;
            o.zoomOptions = GLO_PREVIEWZOOM == 1 ? crv::previewer::ZoomPageWidth
                            : GLO_PREVIEWZOOM == 2 ? crv::previewer::ZoomWholePage : 0;
            o.settingsFile = "CPCSRPTS.INI";
            o.textFile = "~CRVGL.TXT";
            o.buttons = {{"eml.ico", "Email Report (pdf)", &EMAILME},
                         {"pdf.ico", "Generate PDF File", &ReportPdfWanted},
                         {"export.ico", "Export This Report", &EXPORTME}};
            if (crv::previewer::PRINTPREVIEW(pages_, &layout.report, o) == 1) {
                const int printer = crv::previewer::printerCopies();
                crv::previewer::setPrinterCopies(layout.report.copies);
                const std::string error = crv::previewer::HANDLECOPIES(pages_, layout.report.copies,
                                                                       layout.report.collate, layout.report.jobName);
                if (!error.empty() && !crv::previewer::printCancelled(error))
                    crv::message("The report was not printed.||" + error, "PrintCustomReport", crv::Icon::Exclamation);
                crv::previewer::setPrinterCopies(printer);
            }
        } else {
            crv::message(s.NothingToPrvwText, s.NothingToPrvwTitle, crv::Icon::Exclamation, s.ButtonOk, 1);
        }
        pdfAndEmail();
        if (opened_) {
            layout.exportTrailer();
            if (EXPORTME == 1)
                crvmisc::REPORTEXPORT(layout.report.confidential);
        }
    }

    void pdfAndEmail()
    {
        ReportViewPdf = 0;
        std::string pdf;
        fs::path mailFolder;
        if (EMAILME == 1) {
            // The PDF to mail is a work file of this user's, not a file in the shared data folder.
            const crv::IoResult r = crv::makeWorkFolder("mail-", mailFolder);
            if (!r) {
                crv::message("The report was not e-mailed.||" + r.message + (r.detail.empty() ? "" : ": " + r.detail),
                             "PrintCustomReport", crv::Icon::Exclamation);
                return;
            }
            pdf = (mailFolder / "Report.pdf").string();
            ReportPdfWanted = 1;
        } else if (ReportPdfWanted == 1) {
            std::string name = (fs::path(crv::clip(DATAPATH)) / "Report.pdf").string();
            if (crv::fileDialog("PDF File Name and Location", name, "PDF Files|*.pdf|All Files|*.*", crv::FileMode::Save)) {
                pdf = name;
                if (crv::message("Do you wish to view the PDF file when it is created?", "View PDF?",
                                 crv::Icon::Question, "&Yes|&No", 1) == 1)
                    ReportViewPdf = 1;
            } else {
                ReportPdfWanted = 0;
            }
        }
        if (files_.pdfPages().empty() || ReportPdfWanted != 1 || pdf.empty())
            return;
        if (mailFolder.empty())
            PDFFILENAME = pdf;
        const std::string error = MakeReportPdf(files_.pdfPages(), pdf);
        if (!error.empty()) {
            crv::message("The PDF file was not written.||" + error, "PDF", crv::Icon::Exclamation);
        } else if (EMAILME == 1) {
            crv::previewer::CPCSPDFEmailer(2, pdf, crv::clip(MM_TOADDRESS), crv::clip(MM_TONAME),
                                           crv::clip(MM_SUBJECT), userEmailText());
        }
        if (!mailFolder.empty()) {
            std::error_code ec;
            fs::remove_all(mailFolder, ec);
        }
    }

    void cleanUp()
    {
        if (systems_) {
            systems_->close();
            systems_ = nullptr;
        }
        files_.Kill();
        crv::report::deletePageFiles(pages_); // pages never handed on (a cancelled run)
    }

    crv::ReportProgress* progress_ = nullptr;
    crv::FileManager* systems_ = nullptr;
    crv::report::PageQueue pages_;
    ReportPageFiles files_;
    std::string recordsText_;
    int savedCopies_ = 1;
    bool opened_ = false, prepared_ = false, finished_ = false, completed_ = false;
};

} // namespace

void PrintCustomReport()
{
    CustomReportRun run;
    run.run();
}

} // namespace crvm2::lensgrid
