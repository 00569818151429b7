#pragma once
// The sibling modules' reports in their least form: lines in fixed columns under the company's
// name, the report's title, the run date and the column headings, with section headings, total
// lines and a page number; previewed with e-mail and PDF (or printed when GLO:PRINTPREVIEW is 0).
#include <cctype>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/crvdata/globals/globals.h"
#include "platform/kits/previewer/pdf_emailer.h"
#include "platform/kits/previewer/print_preview.h"
#include "platform/kits/pdf/report_pdf.h"
#include "platform/runtime/files/temp_name.h"
#include "platform/kits/previewer/printing.h"
#include "platform/runtime/data/file.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"

namespace crvar {

using namespace crvdata;

// How a report's pages go out: a file name of its title, a PDF of its pages written with the
// reason said on failure.
namespace detail {
inline std::string reportFileName(const std::string& title)
{
    std::string name;
    for (char c : title)
        name += std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' ? c : '_';
    return name;
}
inline bool reportPdfTo(const crv::report::PageQueue& pages, const std::filesystem::path& file, const std::string& title)
{
    if (const std::string error = crv::pdf::writeReportPdf(pages, file, {title, "Corvana"}); !error.empty()) {
        crv::message("The report could not be written as a PDF: " + error, title, crv::Icon::Exclamation);
        return false;
    }
    return true;
}
inline void printReportPages(const crv::report::PageQueue& pages, const std::string& title)
{
    if (const std::string error = crv::previewer::printPages(pages, title); !error.empty())
        crv::message("The report could not be printed: " + error, title, crv::Icon::Exclamation);
}
// To a file the user names, the company folder first offered.
inline void saveReportPdf(const crv::report::PageQueue& pages, const std::string& title)
{
    std::string name = (std::filesystem::path(crv::clip(DATAPATH)) / (reportFileName(title) + ".pdf")).string();
    if (!crv::fileDialog("PDF File Name and Location", name, "PDF Files|*.pdf|All Files|*.*", crv::FileMode::Save))
        return;
    if (reportPdfTo(pages, name, title))
        PDFFILENAME = name;
}
// As a PDF in a work folder of the user's own, gone once the mail window ends.
inline void emailReportPdf(const crv::report::PageQueue& pages, const std::string& title)
{
    std::filesystem::path folder;
    if (const crv::IoResult r = crv::privateWorkFolder(folder); !r) {
        crv::message("The report could not be written as a PDF: " + r.message, title, crv::Icon::Exclamation);
        return;
    }
    const std::filesystem::path file = folder / (reportFileName(title) + ".pdf");
    if (!reportPdfTo(pages, file, title))
        return;
    crv::previewer::CPCSPDFEmailer(2, file.string(), crv::clip(MM_TOADDRESS), crv::clip(MM_TONAME), title, "");
    std::error_code ec;
    std::filesystem::remove(file, ec);
}
// The universal job report gathers each report as a PDF of its own in the temporary folder.
inline void writeUniversalPdf(const crv::report::PageQueue& pages, const std::string& title)
{
    static int made = 0;
    PDFFILENAME = "";
    std::filesystem::path folder;
    if (!GLO_TEMPPATH.blank()) {
        folder = GLO_TEMPPATH.str();
    } else if (const crv::IoResult r = crv::privateWorkFolder(folder); !r) {
        crv::message("The report could not be written as a PDF: " + r.message, title, crv::Icon::Exclamation);
        return;
    }
    std::string name = reportFileName(title);
    for (char& c : name)
        if (c == ' ')
            c = '_';
    const std::filesystem::path file = folder / (name + "-" + std::to_string(++made) + ".pdf");
    if (reportPdfTo(pages, file, title))
        PDFFILENAME = file.string();
}
} // namespace detail

// The end of a printed report: its pages previewed (with e-mail and PDF), printed or (for the
// universal report) written as a PDF, as the print settings say; a failure is said, never passed over.
inline void finishReport(crv::report::Report& report, const std::string& title)
{
    try {
        report.close();
    } catch (const std::exception& e) {
        crv::message(std::string("The report could not be written: ") + e.what(), title, crv::Icon::Exclamation);
        return;
    }
    // The page files are work files: gone once printed or previewed, whichever way it ends.
    struct Done {
        crv::report::PageQueue pages;
        ~Done() { crv::report::deletePageFiles(pages); }
    } done{report.pages()};
    if (UNIVERSALREPORT == 1) {
        detail::writeUniversalPdf(done.pages, title);
        return;
    }
    if (GLO_PRINTPREVIEW == 0) {
        detail::printReportPages(done.pages, title);
        return;
    }
    uint8_t email = 0, pdf = 0;
    crv::previewer::PreviewOptions o;
    o.buttons = {{"eml.ico", "Email Report (pdf)", &email}, {"pdf.ico", "Generate PDF File", &pdf}};
    if (crv::previewer::PRINTPREVIEW(done.pages, &report, o) == 1)
        detail::printReportPages(done.pages, title);
    else if (pdf == 1)
        detail::saveReportPdf(done.pages, title);
    else if (email == 1)
        detail::emailReportPdf(done.pages, title);
}

struct Column {
    Column(std::string name, int width, bool right = false) : name(std::move(name)), width(width), right(right) {}
    std::string name;
    int width;
    bool right; // figures: heading and cells to the right edge
};

class Listing {
public:
    // The columns' widths add up to at most 7500 (portrait) or 10000 (landscape).
    explicit Listing(const std::string& title, std::vector<Column> columns, bool landscape = false)
        : columns_(std::move(columns))
    {
        using namespace crv::report;
        report_.jobName = title;
        title_ = title;
        const int width = landscape ? 10000 : 7500;
        const int pageHeight = landscape ? 8500 : 11000;
        if (landscape)
            report_.orientation = Orientation::Landscape;
        report_.font = Font{"Arial", 9};
        report_.detailArea = {500, 1350, width, pageHeight - 2000};
        company_ = COMPANYNAME;
        runDate_ = crv::today();
        auto& h = report_.header;
        h.x = 500, h.y = 400, h.w = width, h.h = 950;
        h.field("?COMPANY", 0, 0, width - 1600, 220, crv::ref(company_), "s40").font = Font{"Arial", 12, Black, 700};
        h.text("?TITLE", 0, 240, width - 1600, 220, title).font = Font{"Arial", 11, Black, 700};
        h.field("?DATE", width - 1500, 0, 1500, 180, crv::ref(runDate_), "@D02", Align::Right);
        int x = 0;
        for (size_t i = 0; i < columns_.size(); ++i) {
            const Column& c = columns_[i];
            h.text("?HEAD" + std::to_string(i), x, 650, cellWidth(c), 170, c.name, c.right ? Align::Right : Align::Left)
                .font = Font{"Arial", 9, Black, 700};
            x += c.width;
        }
        h.add(Control({}, ControlType::Line, 0, 860, width, 0));
        auto& f = report_.footer;
        f.x = 500, f.y = pageHeight - 550, f.w = width, f.h = 200;
        f.text({}, width - 1500, 0, 900, 170, "Page:", Align::Right);
        f.add(Control({}, ControlType::PageNo, width - 550, 0, 550, 170)).picture = "n4";

        cells_.resize(columns_.size());
        row("?DETAIL", false, false);
        row("?BOLD", true, false);
        row("?TOTAL", true, true);
        auto& s = report_.addDetail("?HEADING", 260);
        s.field({}, 0, 60, width, 180, crv::ref(heading_), "s100").font = Font{"Arial", 10, Black, 700};
        report_.addDetail("?NOTE", 180).field({}, 0, 0, width, 170, crv::ref(heading_), "s100");
    }
    void line(const std::vector<std::string>& cells) { print("?DETAIL", cells); }
    // The listing holds pay or bank numbers: every file made of it is the user's alone.
    void confidential() { report_.confidential = true; }
    // A line in bold: a group's own figures, a customer's name.
    void bold(const std::vector<std::string>& cells) { print("?BOLD", cells); }
    // A bold line under a rule over the figure columns: a group's or the report's total.
    void total(const std::vector<std::string>& cells) { print("?TOTAL", cells); }
    // A section's heading across the page ("Assets", a job's id and name).
    void heading(const std::string& text)
    {
        heading_ = text;
        open();
        report_.print("?HEADING");
    }
    // A line of text across the page (an address line).
    void note(const std::string& text)
    {
        heading_ = text;
        open();
        report_.print("?NOTE");
        ++lines_;
    }
    // An address under its heading, a line each, indented: the street lines, then the city with
    // its state and postal code; blank parts are left out.
    void address(std::initializer_list<std::string_view> streets, std::string_view city, std::string_view state,
                 std::string_view zip)
    {
        for (std::string_view line : streets)
            if (!crv::trimView(line).empty())
                note("    " + std::string(crv::trimView(line)));
        if (!crv::trimView(city).empty())
            note("    " + std::string(crv::trimView(city)) + ", " + std::string(crv::trimView(state)) + " " +
                 std::string(crv::trimView(zip)));
    }
    // The lines after this start a page of their own (a statement per customer).
    void newPage()
    {
        if (opened_ && lines_)
            report_.endPage();
    }
    int lines() const { return lines_; }

    // Previews or prints; a listing without lines says so.
    void finish()
    {
        if (!lines_) {
            if (UNIVERSALREPORT == 1) { // a pack goes on without this job's report
                PDFFILENAME = "";
                return;
            }
            crv::message("There is nothing to print for these limits.", title_, crv::Icon::Information);
            return;
        }
        finishReport(report_, title_);
    }

private:
    static int cellWidth(const Column& c) { return c.right ? c.width - 80 : c.width - 20; }

    void row(const char* name, bool boldFont, bool rule)
    {
        using namespace crv::report;
        auto& d = report_.addDetail(name, rule ? 240 : 180);
        int x = 0;
        const int top = rule ? 60 : 0;
        for (size_t i = 0; i < columns_.size(); ++i) {
            const Column& c = columns_[i];
            auto& cell = d.add({{}, ControlType::String, x, top, cellWidth(c), 170});
            cell.use = crv::ref(cells_[i]);
            cell.align = c.right ? Align::Right : Align::Left;
            if (boldFont)
                cell.font = Font{"Arial", 9, Black, 700};
            if (rule && c.right)
                d.add(Control("?RULE" + std::to_string(i), ControlType::Line, x, 20, c.width - 60, 0));
            x += c.width;
        }
    }
    void open()
    {
        if (!opened_) {
            report_.open();
            opened_ = true;
        }
    }
    void print(const char* band, const std::vector<std::string>& cells)
    {
        for (size_t i = 0; i < cells_.size(); ++i)
            cells_[i] = i < cells.size() ? cells[i] : std::string();
        // A total's rule stands only over the figures it totals.
        if (crv::report::Band* b = report_.band(band))
            for (size_t i = 0; i < cells_.size(); ++i)
                if (crv::report::Control* r = b->find("?RULE" + std::to_string(i)))
                    r->hidden = cells_[i].blank();
        open();
        report_.print(band);
        ++lines_;
    }

    std::string title_;
    std::vector<Column> columns_;
    std::vector<crv::Str<60>> cells_;
    crv::Str<40> company_;
    crv::Date runDate_;
    crv::Str<100> heading_;
    crv::report::Report report_;
    bool opened_ = false;
    int lines_ = 0;
};

// Files opened for a report's life.
struct Opened {
    std::vector<crv::data::File*> files;
    explicit Opened(std::initializer_list<crv::data::File*> fs)
    {
        for (auto* f : fs)
            if (f->open() == 0)
                files.push_back(f);
    }
    ~Opened()
    {
        for (auto* f : files)
            f->close();
    }
};

} // namespace crvar
