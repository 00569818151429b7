// A view filtered by a standard limit window, moved to another company as its users move it
// (an ".lgx" file, the import from another company's folder) and built there: its limits come
// with it and it shows the rows it showed where it was made.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "crvdata/CRDETAIL.h"
#include "crvdata/CRHEADER.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/JCLIMITS.h"
#include "crvm2/lensgrid/catalog/build_available_queue.h"
#include "crvm2/lensgrid/engine/view_report.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "crvm2/lensgrid/library/library.h"
#include "crvm2/lensgrid/library/view_export.h"
#include "crvm2/lensgrid/library/view_records.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/platform/crvdata/generated_demo.h"

namespace {

using namespace crvdata;
using namespace crvm2::lensgrid;
namespace fs = std::filesystem;

constexpr const char* kType = "Job Cost Detail Listing";
constexpr const char* kTitle = "Lines of One Job";

class StandardLimitsTravel : public ::testing::Test {
protected:
    void SetUp() override { crv::setTestClock(crv::date(12, 15, 2026), 1); }
    void TearDown() override { crv::clearTestClock(); }

    static void openDemo(const std::string& name)
    {
        crv::test::openGeneratedDemo(name, "small");
        USERID = "ADM";
    }

    // In the open company: a job detail view limited to one job through its standard limits.
    static void makeLimitedView()
    {
        crv::runMain([] {
            JCHEADER.open();
            JCHEADER.set(JCHEADER.KeyJobID);
            ASSERT_EQ(JCHEADER.next(), 0);
            const std::string job(JCH.JobID.clip());
            JCHEADER.close();
            JCLIMITS.open();
            JCLIMITS.clear();
            ASSERT_EQ(JCLIMITS.primeAutoInc(), 0);
            JCL.Report = "Lensgrid Job Cost Detail Listing";
            JCL.SELECTEDJOBS = 1;
            JCL.JobFrom = job;
            JCL.JobTo = job;
            ASSERT_EQ(JCLIMITS.add(), 0);
            const uint32_t limits = JCL.LimitID;
            JCLIMITS.close();
            CRHEADER.open();
            CRHEADER.clear();
            ASSERT_EQ(CRHEADER.primeAutoInc(), 0);
            CRH.ReportType = kType;
            CRH.ReportTitle = kTitle;
            CRH.UserID = "ADM";
            CRH.Typeface = "MS Sans Serif";
            CRH.FontSize = 8;
            CRH.FontStyle = 400;
            CRH.FILTERTYPE = 2;
            CRH.LimitID = limits;
            ASSERT_EQ(CRHEADER.add(), 0);
            const uint32_t id = CRH.ReportID;
            CRHEADER.close();
            CRDETAIL.open();
            int order = 0;
            for (auto [caption, slot, picture] : {std::tuple{"Job Number", 1, "@s10"}, {"Journal ID", 2, "@s3"},
                                                  std::tuple{"Transaction Date", 21, "@d1b"}}) {
                CRDETAIL.clear();
                ASSERT_EQ(CRDETAIL.primeAutoInc(), 0);
                CRD.ReportID = id;
                CRD.ColumnName = caption;
                CRD.FieldName = caption;
                CRD.Order = uint8_t(++order);
                CRD.Picture = picture;
                CRD.UserPicture = picture;
                CRD.Justification = "Left";
                CRD.Width = 60;
                CRD.CharCase = "Mixed";
                CRD.DataQPointer = uint8_t(slot);
                ASSERT_EQ(CRDETAIL.add(), 0);
            }
            CRDETAIL.close();
        });
    }

    // The view of that title built in the open company, as the library opens it; its rows.
    // Unlimited: the same view without its limits, every job line of the company.
    static size_t builtRows(bool unlimited = false)
    {
        size_t rows = 0;
        crv::Script s;
        s.window(std::string("Lensgrid - ") + kTitle + " (" + kType + ")").press("&Close");
        crv::HeadlessDisplay d(std::move(s));
        crv::runMain([&] {
            CRHEADER.open();
            CRHEADER.clear();
            CRH.ReportTitle = kTitle;
            CRHEADER.set(CRHEADER.KeyReportTitle, CRHEADER.KeyReportTitle);
            ASSERT_EQ(CRHEADER.next(), 0);
            CRHEADER.close();
            if (unlimited)
                CRH.FILTERTYPE = 0;
            REPORTFILTER = kType;
            BuildAvailableQueue();
            ViewRequest = "V";
            DataQueue.free();
            ViewReport();
            rows = DataQueue.records();
        });
        d.check();
        return rows;
    }
};

TEST_F(StandardLimitsTravel, AViewMovedByFileOrByImportShowsTheSameRowsInTheOtherCompany)
{
    openDemo("limits-travel-made");
    const fs::path made = crvdata::DATAPATH.str();
    makeLimitedView();
    const size_t here = builtRows();
    const size_t every = builtRows(true);
    ASSERT_GT(here, 0u);
    ASSERT_LT(here, every) << "the limits keep other jobs' lines out";

    // Written to a file where it was made...
    const std::string file = (made.parent_path() / "limited.lgx").string();
    {
        crv::Script s;
        s.outside.file(file).answer("&No", "Do you wish to send this exported View");
        crv::HeadlessDisplay d(std::move(s));
        crv::runMain([] {
            CRHEADER.open();
            CRHEADER.clear();
            CRH.ReportTitle = kTitle;
            CRHEADER.set(CRHEADER.KeyReportTitle, CRHEADER.KeyReportTitle);
            ASSERT_EQ(CRHEADER.next(), 0);
            CRHEADER.close();
            REPORTFILTER = kType;
            ExportView();
        });
        d.check();
    }
    // ...and read into another company: the same rows.
    openDemo("limits-travel-file");
    {
        crv::Script none;
        crv::HeadlessDisplay d(std::move(none));
        bool imported = false;
        crv::runMain([&] {
            PDFFILENAME = file;
            REPORTFILTER = kType;
            imported = ReadViewExportFile();
        });
        d.check();
        ASSERT_TRUE(imported);
    }
    EXPECT_EQ(builtRows(), here);

    // Imported straight from the company it was made in: the same rows again.
    openDemo("limits-travel-import");
    crv::Script s;
    s.window("Import Views")
        .press("Select Source...")
        .file(made.string())
        .choose("?LIST2", kTitle)
        .press("?ADD")
        .press("&Close");
    {
        crv::HeadlessDisplay d(std::move(s));
        crv::runMain(ImportViews);
        d.check();
    }
    EXPECT_EQ(builtRows(), here);
}

} // namespace
