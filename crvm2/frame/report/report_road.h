#pragma once
// The road every report of the module prints along: a progress window whose timer drives the
// record loop over the process file, the report engine writing page files, the previewer (or
// the printer directly), then the tail that writes a PDF, e-mails it, or exports the report's
// lines. A report procedure derives from ReportRoad, gives its bands and texts, and calls run():
//
//     struct MissingListing : crvm2::ReportRoad {
//         MissingListing() : ReportRoad("PrintAutoGLMissing", report, GLLIMITS) {
//             exports = true; ledgerTextFile = "~CRVGL.TXT";
//             defaultPdfName = "Missing Transaction Listing.pdf";
//         }
//         void body() override { ... report.print(detail); exportLine({...}); }
//         crv::report::Report report;
//     };
#include <functional>
#include <string>
#include <vector>

#include "crvm2/frame/report/report_page_files.h"
#include "platform/kits/previewer/print_preview.h"
#include "platform/runtime/data/view.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/window/codes.h"

namespace crv {
class ReportProgress;
}

namespace crvm2 {

class ReportRoad {
public:
    ReportRoad(std::string procedure, crv::report::Report& report, crv::data::File& processFile);
    virtual ~ReportRoad();
    ReportRoad(const ReportRoad&) = delete;
    ReportRoad& operator=(const ReportRoad&) = delete;

    // What differs between reports.
    bool alwaysPreview = false;   // previews even when GLO:PRINTPREVIEW asks to print directly
    bool exports = false;         // offers Export; the report's lines go to RXQUEUE
    std::string ledgerTextFile;   // handed to the previewer ("~CRVGL.TXT"); blank: none
    std::string defaultPdfName;   // the PDF's name in DATAPATH ("Report.pdf")
    std::string nothingTitle, nothingText; // own "nothing to preview/print" texts; blank: the standard
    crv::Icon nothingIcon = crv::Icon::Exclamation; // of the "nothing to preview/print" box
    bool confirmUnprintedPdf = false; // a PDF of pages that were not printed asks "Create PDF?" first
    // The response is the previewer's answer (1: printed), and 2 when no previewer answered,
    // instead of 1 for every run that reached the tail.
    bool answerFromPreviewer = false;

    // The whole run; leaves GLOBALRESPONSE (1 when the tail was reached) and returns it.
    int run();

    // For the bands: when the run started.
    crv::Date runDate;
    crv::Time runTime;

protected:
    // The report's own parts.
    virtual int openFiles() { return 0; } // its data files besides the process file; 0 or an error
    virtual void closeFiles() {}
    virtual void defineView(crv::data::View& view) { (void)view; } // order, ranges, joins
    virtual void body() = 0;                                    // prints the current record
    virtual void reportOpened() {}                              // graphs and the like
    // Export reports: the title line and the column headings that head RXQUEUE, and the
    // parameter lines that end it (up to nine, blank ones left out).
    virtual std::string exportTitle() { return report.jobName; }
    virtual std::vector<std::string> exportColumns() { return {}; }
    virtual std::vector<std::string> parameterLines() { return {}; }
    // The previewer's buttons: e-mail, PDF and, in export reports, export.
    virtual std::vector<crv::previewer::PreviewButton> previewButtons();

    // A line of RXQUEUE: the cells separated by tabs.
    void exportLine(const std::vector<std::string>& cells);

    crv::report::Report& report;
    crv::data::File& processFile;
    crv::data::View& view() { return view_; }
    bool previewing() const { return preview_; }

private:
    bool firstRecord();
    bool nextRecord();
    bool processRecord();
    void openReport();
    void preview();
    void printDirect();
    void printCopies(int copies);
    void pdfAndEmailTail();
    void closeDown();
    void nothingMessage(bool toPreview);

    std::string procedure_;
    crv::data::View view_;
    crv::report::PageQueue pages_;
    crv::ReportProgress* progress_ = nullptr; // while the record loop runs
    std::string pdfFile_;
    int status_ = 2;
    int previewerAnswer_ = 0;
    int savedCopies_ = 1;
    bool preview_ = true, reportOpened_ = false, namesHanded_ = false, firstDone_ = false;
    bool processOpen_ = false, filesOpen_ = false, printed_ = false;
    ReportPageFiles pageFiles_;
};

// The signed-on user's e-mail text (USERFILE under USERID), the body of a mailed report;
// blank when the user has no record.
std::string userEmailText();

// Runs a report procedure; a print-direct request (GLO:PRINTPREVIEW 0) holds for that one print.
void callReport(const std::function<void()>& proc);

} // namespace crvm2
