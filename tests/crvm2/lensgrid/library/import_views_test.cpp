// Views imported from another company folder: read from its database as it stands, copied
// under new ids in one transaction, and replaced only within their own report type.
#include <filesystem>

#include "crvm2/lensgrid/library/library.h"
#include "harness.h"
#include "platform/runtime/data/company.h"
#include "platform/runtime/files/byte_file.h"
#include "tests/platform/crvdata/open_company.h"

using namespace crvdata;
using namespace crvm2::lensgrid;
using lgtest::run;
using lgtest::sql;

namespace {

namespace fs = std::filesystem;

class ImportFromCompany : public lgtest::Library {
protected:
    void SetUp() override
    {
        Library::SetUp(); // the source company, current for now
        source_ = company_->path();
        sourceDb_ = company_->database();
        addView("Trial Balance", "TB One", 2, "BKP", 1);
        addView("Job Listing", "Jobs", 3, "BKP");
        addView("Vendor Lists", "Vendors", 1, "BKP");
        addView("Notes", "Note view", 1, "BKP");          // a type the import does not list
        addView("Job Listing", "Shared Title", 2, "BKP");
        // The current company, with views of its own.
        current_ = std::make_unique<crv::test::TempCompany>();
        crv::test::openAsProgram(current_->path());
        addUser("ADM", true);
        addView("Trial Balance", "Shared Title", 1);
        jobsHere_ = addView("Job Listing", "Jobs", 1);
        // Nothing of this process holds the source open any more.
        crv::data::threadStorage();
    }
    void TearDown() override
    {
        closeAll();
        current_.reset();
        Library::TearDown();
    }
    // The source as bytes and as rows with their versions.
    std::string sourceState()
    {
        std::string bytes;
        crv::readBytes(sourceDb_, bytes);
        for (const std::string& r : sql(sourceDb_, "SELECT _id||'.'||_ver FROM CRHEADER UNION ALL SELECT _id||'.'||_ver FROM CRDETAIL"))
            bytes += r;
        return bytes;
    }
    std::string db() const { return current_->database(); }

    std::string source_, sourceDb_;
    std::unique_ptr<crv::test::TempCompany> current_;
    uint32_t jobsHere_ = 0;
};

TEST_F(ImportFromCompany, ChosenViewsArriveAsCopiesAndTheSourceIsUntouched)
{
    const std::string before = sourceState();
    crv::Script s;
    s.window("Import Views")
        .press("Select Source...")
        .file(source_)
        .read("listed")
        .choose("?LIST2", "TB One")
        .press("?ADD")
        .choose("?LIST2", "Vendors")
        .press("?ADD")
        .press("&Close");
    const lgtest::Run r = run(ImportViews, s);
    const std::string listed = r.reading("listed");
    EXPECT_EQ(listed.find("Note view"), std::string::npos);
    EXPECT_NE(listed.find("Employee Listing"), std::string::npos); // the current list's own first payroll type

    EXPECT_EQ(sourceState(), before);
    EXPECT_EQ(sql(db(), "SELECT COUNT(*) FROM CRHEADER")[0], "4");
    // Copies under new ids, owned by the importing user and unlocked, columns with them.
    const auto tb = sql(db(), "SELECT ReportID||'|'||UserID||'|'||LOCKED||'|'||Filter FROM CRHEADER WHERE ReportTitle='TB One'");
    ASSERT_EQ(tb.size(), 1u);
    EXPECT_EQ(tb[0], "3|ADM|0|{Job ID} = 'J-1'");
    EXPECT_EQ(sql(db(), "SELECT COUNT(*) FROM CRDETAIL WHERE ReportID=3")[0], "2");
    EXPECT_EQ(sql(db(), "SELECT COUNT(*) FROM CRDETAIL d JOIN CRHEADER h ON h.ReportID=d.ReportID WHERE h.ReportTitle='Vendors'")[0],
              "1");
}

TEST_F(ImportFromCompany, ATitleIsReplacedOnlyWithinItsOwnReportType)
{
    crv::Script s;
    s.window("Import Views")
        .press("Select Source...")
        .file(source_)
        .choose("?LIST2", "Shared Title") // a Job Listing view; the current one is a Trial Balance view
        .press("?ADD")
        .choose("?LIST2", "Jobs")
        .press("?ADD")
        .answer("&Yes", "A View called Jobs already exists, do you wish to overwrite it?")
        .press("&Close");
    run(ImportViews, s);
    EXPECT_EQ(sql(db(), "SELECT ReportType FROM CRHEADER WHERE ReportTitle='Shared Title' ORDER BY ReportType"),
              (std::vector<std::string>{"Job Listing", "Trial Balance"}));
    const auto jobs = sql(db(), "SELECT ReportID FROM CRHEADER WHERE ReportTitle='Jobs'");
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(sql(db(), "SELECT COUNT(*) FROM CRDETAIL WHERE ReportID=" + jobs[0])[0], "3");
}

TEST_F(ImportFromCompany, AFailureHalfwayLeavesTheCurrentViewsAsTheyWere)
{
    sql(db(), "CREATE TRIGGER boom BEFORE INSERT ON CRDETAIL WHEN NEW.ColumnName LIKE 'Vendors%' "
              "BEGIN SELECT RAISE(ABORT, 'injected'); END");
    const std::string before = dumpViews(db());
    crv::Script s;
    s.window("Import Views")
        .press("Select Source...")
        .file(source_)
        .press("?ADDALL")
        .answer("&Yes", "Do you wish to import ALL Views ?")
        .answer("&Yes", "A View called Jobs already exists")
        .answer("OK", "No view was imported")
        .read("after")
        .press("&Close");
    const lgtest::Run r = run(ImportViews, s);
    EXPECT_EQ(dumpViews(db()), before);
    EXPECT_NE(r.reading("after").find("Existing Views Displayed in Green"), std::string::npos);
}

TEST_F(ImportFromCompany, ARowDraggedOntoTheCurrentViewsImportsIt)
{
    crv::Script s;
    s.window("Import Views")
        .press("Select Source...")
        .file(source_)
        .choose("?LIST2", "Vendors")
        .drag("?LIST2", "?LIST1")
        .read("after")
        .press("&Close");
    const std::string after = run(ImportViews, s).reading("after");
    EXPECT_EQ(sql(db(), "SELECT COUNT(*) FROM CRHEADER WHERE ReportTitle='Vendors'")[0], "1");
    // The copy is listed and selected among the current views.
    EXPECT_NE(after.find("* Vendors"), std::string::npos) << after;
}

TEST_F(ImportFromCompany, AFolderWithoutViewsOrTheCurrentCompanyOffersNone)
{
    const fs::path empty = fs::path(current_->path()) / "empty";
    fs::create_directories(empty);
    for (const std::string& folder : {empty.string(), current_->path()}) {
        SCOPED_TRACE(folder);
        crv::Script s;
        s.window("Import Views")
            .press("Select Source...")
            .file(folder)
            .answer("OK", "The selected directory does not contain any View descriptions.")
            .press("&Close");
        run(ImportViews, s);
    }
    EXPECT_FALSE(fs::exists(empty / "company.db"));
}

TEST_F(ImportFromCompany, ACategoryWithoutViewsSaysSo)
{
    crv::Script s;
    s.window("Import Views")
        .press("Select Source...")
        .file(source_)
        .choose("?LIST2", "Inventory")
        .press("?ADD")
        .answer("&Yes", "Do you wish to import all Views in the Inventory Category?")
        .answer("OK", "No Views exist in the Inventory category.")
        .press("&Close");
    run(ImportViews, s);
    EXPECT_EQ(sql(db(), "SELECT COUNT(*) FROM CRHEADER")[0], "2");
}

} // namespace
