#include "crvm2/frame/report/report_road.h"

#include <filesystem>

#include "crvm2/frame/report/make_report_pdf.h"
#include "crvm2/frame/report/page_file_name.h"
#include "crvm2/frame/report/preview_strings.h"
#include "crvm2/frame/report/report_flags.h"
#include "crvm2/frame/report/report_page_files.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/frame/stock_warning.h"
#include "crvdata/USERFILE.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/report/report_progress.h"
#include "platform/framework/window/procedure_name.h"
#include "platform/kits/previewer/pdf_emailer.h"
#include "platform/kits/previewer/printing.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/threads.h"
#include "platform/siblings/crvmisc/report_export.h"

namespace crvm2 {
namespace {

using namespace crvdata;
namespace fs = std::filesystem;

// The page files of a run: handed on before the previewer or printer, deleted when it ends,
// whatever way it ends.
struct RunPages {
    ReportPageFiles& files;
    crv::report::PageQueue& queue;
    RunPages(ReportPageFiles& f, crv::report::PageQueue& q) : files(f), queue(q) { files.Init(); }
    ~RunPages()
    {
        files.Kill();
        // Pages never handed on (a cancelled run) are deleted too.
        crv::report::deletePageFiles(queue);
    }
};

} // namespace

std::string userEmailText()
{
    crv::FileManager* users = moduleFile("USERFILE");
    if (!users || users->open() != 0)
        return {};
    USERFILE.clear();
    USR.UserID = USERID;
    std::string text = users->tryFetch(USERFILE.KeyUserID) == 0 ? crv::clip(USR.EmailText.str()) : std::string();
    users->close();
    return text;
}

void callReport(const std::function<void()>& proc)
{
    proc();
    if (GLO_PRINTPREVIEW == 0)
        GLO_PRINTPREVIEW = 1;
}

ReportRoad::ReportRoad(std::string procedure, crv::report::Report& report, crv::data::File& processFile)
    : report(report), processFile(processFile), procedure_(std::move(procedure)), view_(processFile)
{
}

ReportRoad::~ReportRoad() = default;

std::vector<crv::previewer::PreviewButton> ReportRoad::previewButtons()
{
    std::vector<crv::previewer::PreviewButton> b{{"eml.ico", "Email Report (pdf)", &EMAILME},
                                                 {"pdf.ico", "Generate PDF File", &ReportPdfWanted}};
    if (exports)
        b.push_back({"export.ico", "Export This Report", &EXPORTME});
    return b;
}

void ReportRoad::exportLine(const std::vector<std::string>& cells)
{
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i)
        line += (i ? "\t" : "") + cells[i];
    RXQUEUE.add(line);
}

int ReportRoad::run()
{
    crv::pushProcedureName(procedure_);
    LoadPreviewStrings("Do you wish to PREVIEW this Report?", "Preview", "", "CPCSRPTS.INI");
    const PreviewStrings& s = previewStrings();
    std::error_code ec;
    const fs::path folder = fs::current_path(ec);
    crv::previewer::setPrinterCopies(1);
    if (alwaysPreview)
        GLO_PRINTPREVIEW = 1;
    preview_ = GLO_PRINTPREVIEW != 0;
    status_ = 2;
    previewerAnswer_ = 0;
    reportOpened_ = namesHanded_ = firstDone_ = printed_ = false;
    GLOBALREQUEST = 0;
    GLOBALRESPONSE = 0;
    RunPages pages(pageFiles_, pages_);
    runDate = crv::today();
    runTime = crv::clock();

    try {
        processOpen_ = processFile.open() == 0;
        if (!processOpen_)
            StockWarning1(30, processFile.name());
        filesOpen_ = processOpen_ && openFiles() == 0;
        if (filesOpen_) {
            crv::ReportProgressTexts texts;
            texts.title = preview_ ? s.ProgWinTitlePrvw : s.ProgWinTitlePrnt;
            texts.percentText = s.ProgWinPctText;
            texts.userText = s.ProgWinUsrText;
            texts.cancelTitle = s.CancelAreYouSureTitle;
            texts.cancelText = s.CancelAreYouSureText;
            texts.yesNo = s.ButtonYesNo;
            texts.partialTitle = s.CancelPrvwPartialTitle;
            texts.partialText = s.CancelPrvwPartialText;
            texts.yesNoIgnore = s.ButtonYesNoIgnore;
            crv::ReportProgress progress(procedure_, texts);
            progress.setTotal(processFile.bytes());
            progress.previewing = preview_;
            progress.first = [this] { return firstRecord(); };
            progress.step = [this] { return processRecord(); };
            progress.hasPages = [this] { return report.pageNo() > 0; };
            progress_ = &progress;
            status_ = progress.run();
            progress_ = nullptr;
            const bool partial = progress.partialPreview();
            const bool cancelled = progress.cancelled();

            if (status_ == 1 && reportOpened_) {
                // The end of the data closes the last groups; a partial preview shows the page as it stands.
                if (partial)
                    report.endPage();
                else
                    report.close();
                pageFiles_.CopyPages(pages_);
                crv::previewer::ASSGNPGOFPG(pages_);
            }
            if (preview_)
                preview();
            else if (!cancelled)
                printDirect();
            pdfAndEmailTail();
        }
    } catch (const crv::ScriptError&) {
        progress_ = nullptr;
        throw;
    } catch (const std::runtime_error& e) {
        progress_ = nullptr;
        crv::message(std::string("The report could not be printed.||") + e.what(), procedure_, crv::Icon::Exclamation);
    }
    closeDown();
    if (fs::current_path(ec) != folder && !folder.empty())
        fs::current_path(folder, ec);
    crv::popProcedureName();
    return GLOBALRESPONSE;
}

bool ReportRoad::firstRecord()
{
    defineView(view_);
    if (view_.open() != 0)
        StockWarning0(36);
    if (!nextRecord())
        return false;
    openReport();
    return true;
}

bool ReportRoad::nextRecord()
{
    const int err = view_.next();
    if (err != 0) {
        if (err != crv::data::NoRecordErr)
            StockWarning1(35, processFile.name());
        return false;
    }
    if (progress_)
        progress_->advance(processFile.desc().recordSize);
    return true;
}

bool ReportRoad::processRecord()
{
    if (!namesHanded_ && ReportPdfWanted == 1) {
        UsePageFileNames(report);
        namesHanded_ = true;
    }
    if (!firstDone_) {
        firstDone_ = true;
        pdfFile_ = (fs::path(crv::clip(DATAPATH)) / defaultPdfName).string();
        PDFFILENAME = pdfFile_;
        EMAILME = 0;
        ReportPdfWanted = 0;
        if (exports) {
            EXPORTME = 0;
            RXQUEUE.clear();
            RXQUEUE.add(crv::clip(COMPANYNAME));
            RXQUEUE.add(exportTitle());
            RXQUEUE.add("");
            exportLine(exportColumns());
            RXQUEUE.add("");
        }
    }
    body();
    return nextRecord();
}

void ReportRoad::openReport()
{
    crv::previewer::setPrinterCopies(1);
    report.previewQueue = &pages_;
    report.open();
    if (report.copies != crv::previewer::printerCopies())
        report.copies = crv::previewer::printerCopies();
    savedCopies_ = report.copies;
    if (report.collate)
        report.copies = 1; // the copies are made by HANDLECOPIES
    reportOpened();
    if (report.jobName.empty())
        report.jobName = procedure_;
    reportOpened_ = true;
}

void ReportRoad::preview()
{
    if (status_ == 1 && reportOpened_) {
        if (pages_.empty()) {
            nothingMessage(true);
            return;
        }
        report.copies = savedCopies_;
        crv::previewer::PreviewOptions o;
        o.zoom = 100;
        o.zoomOptions = GLO_PREVIEWZOOM == 1 ? crv::previewer::ZoomPageWidth
                        : GLO_PREVIEWZOOM == 2 ? crv::previewer::ZoomWholePage : 0;
        o.settingsFile = "CPCSRPTS.INI";
        o.textFile = ledgerTextFile;
        o.buttons = previewButtons();
        const int result = crv::previewer::PRINTPREVIEW(pages_, &report, o);
        GLOBALRESPONSE = uint8_t(result);
        status_ = result;
        previewerAnswer_ = result;
        if (result == 1) {
            const int printer = crv::previewer::printerCopies();
            crv::previewer::setPrinterCopies(report.copies);
            printCopies(report.copies);
            crv::previewer::setPrinterCopies(printer);
        }
    } else if (!reportOpened_) {
        nothingMessage(true);
    }
}

void ReportRoad::printDirect()
{
    if (!reportOpened_ || pages_.empty()) {
        nothingMessage(false);
        return;
    }
    const int printer = crv::previewer::printerCopies();
    crv::previewer::setPrinterCopies(report.copies);
    printCopies(report.collate ? printer : report.copies);
    crv::previewer::setPrinterCopies(printer);
}

void ReportRoad::printCopies(int copies)
{
    const std::string error = crv::previewer::HANDLECOPIES(pages_, copies, report.collate, report.jobName);
    printed_ = error.empty();
    if (!error.empty() && !crv::previewer::printCancelled(error))
        crv::message("The report was not printed.||" + error, procedure_, crv::Icon::Exclamation);
}

void ReportRoad::pdfAndEmailTail()
{
    ReportViewPdf = 0;
    if (EMAILME == 1) {
        ReportPdfWanted = 1; // to the default name, without asking
    } else if (ReportPdfWanted == 1) {
        std::string name = pdfFile_.empty() ? crv::clip(PDFFILENAME) : pdfFile_;
        if (crv::fileDialog("PDF File Name and Location", name, "PDF Files|*.pdf|All Files|*.*", crv::FileMode::Save)) {
            pdfFile_ = name;
            PDFFILENAME = name;
            if (crv::message("Do you wish to view the PDF file when it is created?", "View PDF?", crv::Icon::Question,
                             "&Yes|&No", 1) == 1)
                ReportViewPdf = 1;
        } else {
            ReportPdfWanted = 0;
        }
    }
    status_ = 1;
    bool made = false;
    if (!pageFiles_.pdfPages().empty() && ReportPdfWanted == 1 &&
        (!confirmUnprintedPdf || printed_ ||
         crv::message("Report Not Printed||Create PDF anyway?", "Create PDF?", crv::Icon::Exclamation,
                      crv::button::Yes | crv::button::No, crv::button::Yes) == crv::button::Yes)) {
        const std::string error = MakeReportPdf(pageFiles_.pdfPages(), pdfFile_);
        made = error.empty();
        if (!made)
            crv::message("The PDF file was not written.||" + error, "PDF", crv::Icon::Exclamation);
    }
    if (made && EMAILME == 1)
        crv::previewer::CPCSPDFEmailer(2, pdfFile_, crv::clip(MM_TOADDRESS), crv::clip(MM_TONAME),
                                       crv::clip(MM_SUBJECT), userEmailText());
}

void ReportRoad::closeDown()
{
    view_.close();
    if (filesOpen_)
        closeFiles();
    if (processOpen_)
        processFile.close();
    filesOpen_ = processOpen_ = false;
    if (exports && EXPORTME == 1) {
        RXQUEUE.add("");
        RXQUEUE.add("Report Parameters:");
        const std::vector<std::string> lines = parameterLines();
        for (size_t i = 0; i < lines.size() && i < 9; ++i) {
            const crv::Str<100> line(lines[i]);
            if (!line.blank())
                RXQUEUE.add(line.clip());
        }
        crvmisc::REPORTEXPORT(report.confidential);
    }
    const int response = answerFromPreviewer ? previewerAnswer_ : status_;
    GLOBALRESPONSE = uint8_t(response == 0 ? 2 : response);
}

void ReportRoad::nothingMessage(bool toPreview)
{
    const PreviewStrings& s = previewStrings();
    const std::string title = !nothingTitle.empty() ? nothingTitle : toPreview ? s.NothingToPrvwTitle : s.NothingToPrntTitle;
    const std::string text = !nothingText.empty() ? nothingText : toPreview ? s.NothingToPrvwText : s.NothingToPrntText;
    crv::message(text, title, nothingIcon, s.ButtonOk, 1);
}

} // namespace crvm2
