#pragma once
// The sibling modules' reports in their least form: a listing of text lines in fixed columns
// under the company's name, a title and the print date, pages numbered, previewed (with PDF and
// e-mail) or printed when GLO:PRINTPREVIEW is 0.
#include <cctype>
#include <filesystem>
#include <unistd.h>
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
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"

namespace crvar {

using namespace crvdata;

// One listing: a title line, a header line and text lines in fixed columns.
class Listing {
public:
    explicit Listing(const std::string& title, std::vector<std::pair<std::string, int>> columns)
        : columns_(std::move(columns))
    {
        report_.jobName = title;
        title_ = title;
        printed_ = crv::format(crv::Value(crv::today()), "@d2");
        auto& h = report_.header;
        h.x = 500, h.y = 400, h.w = 7500, h.h = 700;
        using crv::report::ControlType;
        h.add({"?COMPANY", ControlType::String, 0, 0, 5500, 180}).text = std::string(COMPANYNAME.clip());
        h.back().font = crv::report::Font{"Arial", 10, crv::report::Black, 700};
        h.add({"?PRINTED", ControlType::String, 5500, 0, 2000, 180}).text = "Printed: " + crv::clip(printed_);
        h.back().align = crv::report::Align::Right;
        h.add({"?TITLE", ControlType::String, 0, 220, 7500, 220}).text = title;
        h.back().font = crv::report::Font{"Arial", 12, crv::report::Black, 700};
        int x = 0;
        for (size_t i = 0; i < columns_.size(); ++i) {
            h.add({"?HEAD" + std::to_string(i), ControlType::String, x, 500, columns_[i].second, 160}).text =
                columns_[i].first;
            x += columns_[i].second;
        }
        auto& f = report_.footer;
        f.x = 500, f.y = 10300, f.w = 7500, f.h = 200;
        f.add({"?PAGELABEL", ControlType::String, 5500, 0, 1350, 160}).text = "Page:";
        f.back().align = crv::report::Align::Right;
        f.add({"?PAGE", ControlType::PageNo, 6900, 0, 600, 160}).picture = "@n4";
        f.back().align = crv::report::Align::Right;
        report_.detailArea = {500, 1150, 7500, 9100};
        cells_.resize(columns_.size());
        auto& d = report_.addDetail("?DETAIL", 180);
        x = 0;
        for (size_t i = 0; i < columns_.size(); ++i) {
            d.add({"?CELL" + std::to_string(i), crv::report::ControlType::String, x, 0, columns_[i].second, 160}).use =
                crv::ref(cells_[i]);
            x += columns_[i].second;
        }
    }
    // The listing holds pay or bank numbers: every file made of it is the user's alone.
    void confidential() { report_.confidential = true; }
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
        try {
            report_.close();
        } catch (const std::exception& e) {
            crv::message(std::string("The report could not be written: ") + e.what(), title_, crv::Icon::Exclamation);
            return;
        }
        // The page files are work files: gone once printed or previewed, whichever way it ends.
        struct Done {
            crv::report::PageQueue pages;
            ~Done() { crv::report::deletePageFiles(pages); }
        } done{report_.pages()};
        if (UNIVERSALREPORT == 1) {
            writePdf(done.pages);
            return;
        }
        if (GLO_PRINTPREVIEW == 0) {
            if (const std::string error = crv::previewer::printPages(done.pages, title_); !error.empty())
                crv::message("The report could not be printed: " + error, title_, crv::Icon::Exclamation);
            return;
        }
        crv::previewer::PreviewOptions o;
        uint8_t email = 0, pdf = 0;
        o.buttons = {{"eml.ico", "Email Report (pdf)", &email}, {"pdf.ico", "Generate PDF File", &pdf}};
        if (crv::previewer::PRINTPREVIEW(done.pages, &report_, o) == 1)
            if (const std::string error = crv::previewer::printPages(done.pages, title_); !error.empty())
                crv::message("The report could not be printed: " + error, title_, crv::Icon::Exclamation);
        if (pdf == 1)
            savePdf(done.pages);
        if (email == 1)
            emailPdf(done.pages);
    }

private:
    std::string fileName() const
    {
        std::string name;
        for (char c : title_)
            name += std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' ? c : '_';
        return crv::clip(name) + ".pdf";
    }
    // To a file the user names, the company folder first offered.
    void savePdf(const crv::report::PageQueue& pages)
    {
        std::string name = (std::filesystem::path(DATAPATH.str()) / fileName()).string();
        if (!crv::fileDialog("PDF File Name and Location", name, "PDF Files|*.pdf|All Files|*.*", crv::FileMode::Save))
            return;
        const bool view = crv::message("Do you wish to view the PDF file when it is created?", "View PDF?",
                                       crv::Icon::Question, "&Yes|&No", 1) == 1;
        if (const std::string error = crv::pdf::writeReportPdf(pages, name, {}, view); !error.empty())
            crv::message("The PDF file was not written.||" + error, "PDF", crv::Icon::Exclamation);
    }
    // As a PDF in a work folder of the user's own, gone once the mail window ends.
    void emailPdf(const crv::report::PageQueue& pages)
    {
        std::filesystem::path folder;
        if (const crv::IoResult r = crv::privateWorkFolder(folder); !r) {
            crv::message("The report could not be written as a PDF: " + r.message, title_, crv::Icon::Exclamation);
            return;
        }
        static int sent = 0;
        const std::filesystem::path dir = folder / ("listing-mail-" + std::to_string(::getpid()) + "-" + std::to_string(++sent));
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::filesystem::path file = dir / fileName();
        if (const std::string error = ec ? ec.message() : crv::pdf::writeReportPdf(pages, file); !error.empty()) {
            crv::message("The PDF file was not written.||" + error, "PDF", crv::Icon::Exclamation);
        } else {
            (void)crv::previewer::CPCSPDFEmailer(2, file.string(), "", "", title_, "");
        }
        std::filesystem::remove_all(dir, ec);
    }

    // The universal job report gathers each report as a PDF of its own in the temporary folder.
    void writePdf(const crv::report::PageQueue& pages)
    {
        static int made = 0;
        std::string name;
        for (char c : title_)
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        PDFFILENAME = "";
        std::filesystem::path folder;
        if (!GLO_TEMPPATH.blank()) {
            folder = GLO_TEMPPATH.str();
        } else if (const crv::IoResult r = crv::privateWorkFolder(folder); !r) {
            crv::message("The report could not be written as a PDF: " + r.message, title_, crv::Icon::Exclamation);
            return;
        }
        const std::filesystem::path file = folder / (name + "-" + std::to_string(++made) + ".pdf");
        if (const std::string error = crv::pdf::writeReportPdf(pages, file); !error.empty()) {
            crv::message("The report could not be written as a PDF: " + error, title_, crv::Icon::Exclamation);
            return;
        }
        PDFFILENAME = file.string();
    }

    std::string title_;
    crv::Str<10> printed_;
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
