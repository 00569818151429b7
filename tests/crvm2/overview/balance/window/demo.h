#pragma once
// One demo company for the whole test program (generated once, removed at exit), with the
// globals reset to it for each test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "crvdata/SYSTEMS.h"
#include "crvdata/catalog.h"
#include "crvm2/frame/clipboard_menu.h"
#include "crvm2/frame/report/report_flags.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "platform/crvdata/company_open.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/kits/graph/draw.h"
#include "platform/runtime/data/company.h"
#include "platform/runtime/report/page_queue.h"
#include "tests/platform/crvdata/generated_demo.h"
#ifdef CRV_WITH_QT_DISPLAY
#include "platform/display/qt/layout_check.h"
#endif

namespace balwtest {

namespace fs = std::filesystem;

class DemoCompany {
public:
    static const std::string& folder()
    {
        static DemoCompany c;
        return c.folder_;
    }
    ~DemoCompany()
    {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

private:
    DemoCompany()
    {
        crvdata::registerAllFiles();
        char tmpl[] = "/tmp/crv-balwindow-XXXXXX";
        if (!mkdtemp(tmpl))
            std::abort();
        root_ = tmpl;
        demo::Options o;
        o.folder = (root_ / "medium").string();
        o.size = demo::Size::Medium;
        std::string error;
        if (crv::test::generateDemo(o, error) != 0) {
            ADD_FAILURE() << error;
        }
        folder_ = o.folder;
    }
    fs::path root_;
    std::string folder_;
};

class DemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
#ifdef CRV_WITH_QT_DISPLAY
        crv::qt::useOffscreenScreen(1280, 800); // the smallest screen the windows are made for
#endif
        crv::graph::ensureGraphApplication();
        const std::string folder = DemoCompany::folder();
        crvdata::resetGlobals();
        ASSERT_EQ(crvdata::openCompanyFolder(folder, folder), "");
        crvdata::USERID = "ADM";
        crvdata::CLOSEALL = 0;
        crvm2::CloseAllThread = 0;
        crvm2::ReportPdfWanted = crvm2::ReportViewPdf = 0;
        crv::report::setReportTempFolder(fs::path(folder) / "pages");
        crvm2::installClipboardMenu();
    }
    void TearDown() override { crvm2::removeClipboardMenu(); }
};

} // namespace balwtest
