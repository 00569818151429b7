#pragma once
// The overview windows' tests: the small company of the figure tests in a temporary data
// folder, the clock at its "today", and a headless run that keeps what the script read.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "crvdata/catalog.h"
#include "crvm2/frame/clipboard_menu.h"
#include "crvm2/frame/report/report_flags.h"
#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/kits/graph/draw.h"
#include "platform/kits/previewer/printing.h"
#include "platform/runtime/report/page_queue.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "small_company.h"
#ifdef CRV_WITH_QT_DISPLAY
#include "platform/display/qt/layout_check.h"
#endif
#include "tests/platform/crvdata/open_company.h"
#include "tests/platform/runtime/data/fixture.h"

namespace ovwtest {

namespace fs = std::filesystem;

inline std::string shell(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

// A person's click on a region: the mouse goes down and up on it.
inline crv::WindowScript& clickRegion(crv::WindowScript& w, const std::string& region)
{
    return w.mouse(region, "down", 1, 1).mouse(region, "up", 1, 1);
}

class OverviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
#ifdef CRV_WITH_QT_DISPLAY
        crv::qt::useOffscreenScreen(1280, 800); // the smallest screen the windows are made for
#endif
        crv::graph::ensureGraphApplication();
        crvdata::registerAllFiles();
        crv::setTestClock(ovtest::testToday(), 1);
        company = std::make_unique<crv::test::TempCompany>();
        crvdata::resetGlobals();
        crvdata::ACCOUNTFIELD = "O";
        crvdata::CLOSEALL = 0;
        crvm2::ReportPdfWanted = crvm2::ReportViewPdf = 0;
        crvm2::CloseAllThread = 0;
        crvm2::OvFigures = {};
        crv::report::setReportTempFolder(fs::path(company->path()) / "pages");
        crv::previewer::clearPrintLog();
        ovtest::writeSmallCompany();
        crv::test::writeSettings([](crvdata::SYSTEMS_Record& r) { r.CompanyName = "Harbor Builders"; });
        crvm2::installClipboardMenu(); // as the module's load does for every window
    }
    void TearDown() override
    {
        crvm2::removeClipboardMenu();
        crv::report::setReportTempFolder({});
        company.reset();
        crv::clearTestClock();
    }

    // Runs proc as the program under the script; the readings and the transcript stay.
    void run(crv::Script script, const std::function<void()>& proc)
    {
        crv::HeadlessDisplay hd(std::move(script));
        crv::runMain(proc);
        hd.check();
        readings = hd.readings();
        transcript = hd.transcript();
    }

    std::string reading(const std::string& name) const
    {
        for (auto& [n, text] : readings)
            if (n == name)
                return text;
        return "<no reading " + name + ">";
    }
    std::string transcriptText() const
    {
        std::string all;
        for (auto& l : transcript)
            all += l + "\n";
        return all;
    }
    // The line of a dump that shows the control with this label, "" when it is not shown.
    static std::string line(const std::string& dump, const std::string& label)
    {
        const std::string key = " " + label;
        size_t at = 0;
        while ((at = dump.find(key, at)) != std::string::npos) {
            const size_t b = dump.rfind('\n', at) + 1, e = dump.find('\n', at);
            const std::string l = dump.substr(b, e - b);
            const char after = at + key.size() < dump.size() ? dump[at + key.size()] : '\n';
            if (l.rfind("focus ", 0) != 0 && (after == ' ' || after == '\n'))
                return l;
            at = e;
        }
        return {};
    }

    std::unique_ptr<crv::test::TempCompany> company;
    std::vector<std::pair<std::string, std::string>> readings;
    std::vector<std::string> transcript;
};

} // namespace ovwtest
