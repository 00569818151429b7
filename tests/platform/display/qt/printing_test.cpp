// Reports printed through the Qt display: a PDF printer stands in for the system's printer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "driven.h"
#include "platform/display/qt/qt_display.h"
#include "platform/kits/previewer/printing.h"
#include "platform/runtime/report/page.h"

namespace {

namespace fs = std::filesystem;
using namespace crv;

std::string output(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished();
    return p.readAllStandardOutput().toStdString();
}

// pdfinfo's lines with their runs of spaces made one.
std::string pdfInfo(const std::string& pdf)
{
    std::string out;
    for (char c : output("pdfinfo", {"-f", "1", "-l", "9", QString::fromStdString(pdf)}))
        if (c != ' ' || out.empty() || out.back() != ' ')
            out += c;
    return out;
}

report::Page page(report::Paper paper, report::Orientation o, const std::string& text)
{
    report::Page p;
    p.paper = paper;
    p.orientation = o;
    p.size = report::pageSize(paper, o);
    report::PageOp t(report::PageOp::Text, 500, 500, 4000, 250);
    t.font.size = 12;
    t.text = text;
    p.ops.push_back(t);
    p.ops.push_back(report::PageOp(report::PageOp::Line, 500, 800, 4000, 0));
    return p;
}

// Prints from a second thread, as a report procedure does, while this one runs Qt.
std::string printFromARuntimeThread(const report::PageQueue& pages)
{
    std::string result = "not printed";
    std::atomic<bool> done{false};
    std::thread t([&] {
        result = previewer::printPages(pages, "Aging Report");
        done = true;
    });
    while (!done)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    t.join();
    return result;
}

TEST(QtPrinting, EachPageFilePrintsAtItsPaperAndOrientation)
{
    crvtest::app();
    const fs::path dir = fs::temp_directory_path() / ("display_qt_printing_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    report::PageQueue pages;
    const std::pair<report::Page, const char*> sheets[] = {
        {page(report::Paper::Letter, report::Orientation::Portrait, "Receivables page one"), "612 x 792"},
        {page(report::Paper::Legal, report::Orientation::Landscape, "Payables page two"), "1008 x 612"},
        {page(report::Paper::A4, report::Orientation::Portrait, "Totals page three"), "595"},
    };
    for (const auto& [p, size] : sheets) {
        pages.push_back((dir / ("p" + std::to_string(pages.size() + 1) + ".page")).string());
        report::writePageFile(pages.back(), p);
    }
    const fs::path pdf = dir / "printed.pdf";
    {
        qt::QtDisplay display;
        display.printToPdf = pdf.string();
        EXPECT_EQ(printFromARuntimeThread(pages), "");
    }
    ASSERT_TRUE(fs::exists(pdf));
    const std::string info = pdfInfo(pdf.string());
    EXPECT_NE(info.find("Pages: 3"), std::string::npos) << info;
    EXPECT_NE(info.find("Title: Aging Report"), std::string::npos) << info;
    for (int n = 1; n <= 3; ++n) {
        const QString page = QString::number(n);
        const std::string text = output("pdftotext", {"-f", page, "-l", page, QString::fromStdString(pdf.string()), "-"});
        const std::string& wanted = sheets[n - 1].first.ops[0].text;
        EXPECT_NE(text.find(wanted), std::string::npos) << "page " << n << ": " << text;
        const std::string sizeLine = "Page " + std::to_string(n) + " size: " + sheets[n - 1].second;
        EXPECT_NE(info.find(sizeLine), std::string::npos) << sizeLine << "\n" << info;
    }

    // Without the Qt display printing is only noted, as headless runs expect.
    previewer::clearPrintLog();
    EXPECT_EQ(previewer::printPages(pages, "Aging Report"), "");
    EXPECT_EQ(previewer::printLog(), std::vector<std::string>{"printed 3 pages of Aging Report"});

    // A page file that is not one: the reason, and nothing printed.
    {
        qt::QtDisplay display;
        display.printToPdf = (dir / "broken.pdf").string();
        std::FILE* f = std::fopen((dir / "p2.page").string().c_str(), "w");
        std::fputs("not a page\n", f);
        std::fclose(f);
        EXPECT_NE(printFromARuntimeThread(pages), "");
        EXPECT_FALSE(fs::exists(dir / "broken.pdf"));
    }
    fs::remove_all(dir);
}

} // namespace
