#pragma once
// The sibling modules' reports in their least form: a listing of text lines in fixed columns
// under a title, previewed (or printed when GLO:PRINTPREVIEW is 0).
#include <cctype>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/crvdata/globals/globals.h"
#include "platform/kits/previewer/print_preview.h"
#include "platform/kits/pdf/report_pdf.h"
#include "platform/runtime/files/temp_name.h"
#include "platform/kits/previewer/printing.h"
#include "platform/runtime/data/file.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/window/dialogs.h"

namespace crvar {

using namespace crvdata;

// The universal job report gathers each report as a PDF of its own in the temporary folder.
inline void writeReportPdf(const crv::report::PageQueue& pages, const std::string& title)
{
    static int made = 0;
    std::string name;
    for (char c : title)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    PDFFILENAME = "";
    std::filesystem::path folder;
    if (!GLO_TEMPPATH.blank()) {
        folder = GLO_TEMPPATH.str();
    } else if (const crv::IoResult r = crv::privateWorkFolder(folder); !r) {
        crv::message("The report could not be written as a PDF: " + r.message, title, crv::Icon::Exclamation);
        return;
    }
    const std::filesystem::path file = folder / (name + "-" + std::to_string(++made) + ".pdf");
    if (const std::string error = crv::pdf::writeReportPdf(pages, file); !error.empty()) {
        crv::message("The report could not be written as a PDF: " + error, title, crv::Icon::Exclamation);
        return;
    }
    PDFFILENAME = file.string();
}

// The end of a printed report: its pages previewed, printed or (for the universal report)
// written as a PDF, as the print settings say; a failure is said, never passed over.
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
        writeReportPdf(done.pages, title);
        return;
    }
    if (GLO_PRINTPREVIEW == 0) {
        if (const std::string error = crv::previewer::printPages(done.pages, title); !error.empty())
            crv::message("The report could not be printed: " + error, title, crv::Icon::Exclamation);
        return;
    }
    crv::previewer::PreviewOptions o;
    if (crv::previewer::PRINTPREVIEW(done.pages, &report, o) == 1)
        if (const std::string error = crv::previewer::printPages(done.pages, title); !error.empty())
            crv::message("The report could not be printed: " + error, title, crv::Icon::Exclamation);
}

// One listing: a title line, a header line and text lines in fixed columns.
class Listing {
public:
    explicit Listing(const std::string& title, std::vector<std::pair<std::string, int>> columns)
        : columns_(std::move(columns))
    {
        report_.jobName = title;
        title_ = title;
        auto& h = report_.header;
        h.x = 500, h.y = 400, h.w = 7500, h.h = 500;
        h.add({"?TITLE", crv::report::ControlType::String, 0, 0, 7500, 200}).text = title;
        h.back().font = crv::report::Font{"Arial", 12, crv::report::Black, 700};
        int x = 0;
        for (size_t i = 0; i < columns_.size(); ++i) {
            h.add({"?HEAD" + std::to_string(i), crv::report::ControlType::String, x, 300, columns_[i].second, 160})
                .text = columns_[i].first;
            x += columns_[i].second;
        }
        cells_.resize(columns_.size());
        auto& d = report_.addDetail("?DETAIL", 180);
        x = 0;
        for (size_t i = 0; i < columns_.size(); ++i) {
            d.add({"?CELL" + std::to_string(i), crv::report::ControlType::String, x, 0, columns_[i].second, 160}).use =
                crv::ref(cells_[i]);
            x += columns_[i].second;
        }
    }
    void line(const std::vector<std::string>& cells)
    {
        for (size_t i = 0; i < cells_.size(); ++i)
            cells_[i] = i < cells.size() ? cells[i] : std::string();
        if (!opened_) {
            report_.open();
            opened_ = true;
        }
        report_.print("?DETAIL");
        ++lines_;
    }
    // Previews or prints; a listing without lines says so.
    void finish()
    {
        if (!lines_) {
            crv::message("There is nothing to print for these limits.", title_, crv::Icon::Information);
            return;
        }
        finishReport(report_, title_);
    }

private:
    std::string title_;
    std::vector<std::pair<std::string, int>> columns_;
    std::vector<crv::Str<60>> cells_;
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
