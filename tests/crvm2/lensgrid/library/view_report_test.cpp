// The report view as the library opens it: a saved view loads into the working data and
// saves back to the same columns, sort levels and settings; a new view stays only when saved.
#include "crvm2/lensgrid/engine/view_report.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "harness.h"

using namespace crvdata;
using namespace crvm2::lensgrid;
using lgtest::run;
using lgtest::sql;

namespace {

class ReportView : public lgtest::Library {};

TEST_F(ReportView, ASavedViewLoadsAndSavesBackItsColumnsAndSortLevels)
{
    const uint32_t id = addView("Job Listing", "Jobs", 3);
    const std::string formula(300, 'F');
    sql(company_->database(), "UPDATE CRDETAIL SET SortID='-12', Heading=1, Subtotal=1 WHERE \"Order\"=2");
    sql(company_->database(), "UPDATE CRDETAIL SET SortID='+1', FieldName='Calculated Field', Formula='" +
                                  formula.substr(0, 255) + "' WHERE \"Order\"=3");
    const auto before = sql(company_->database(), "SELECT ColumnName||'|'||FieldName||'|'||\"Order\"||'|'||SortID||'|'||"
                                                  "Heading||'|'||Subtotal||'|'||Width||'|'||length(Formula) FROM CRDETAIL "
                                                  "ORDER BY \"Order\"");
    AvailableQueue.free();
    AvailableQueue.AVFIELDNAME = "Job ID";
    AvailableQueue.add();
    AvailableQueue.AVFIELDNAME = "Job Name";
    AvailableQueue.add();
    crv::Script s;
    s.window("Lensgrid - Jobs").read("shown").press("&Save");
    const lgtest::Run r = run(
        [&] {
            CRHEADER.open();
            CRHEADER.clear();
            CRH.ReportID = id;
            CRHEADER.fetch(CRHEADER.KeyReportID);
            CRHEADER.close();
            ViewRequest = "V";
            ViewReport();
        },
        s);
    EXPECT_NE(r.reading("shown").find("Filter: {Job ID} = 'J-1'"), std::string::npos) << r.reading("shown");
    ASSERT_EQ(UsedQueue.records(), 3u);
    ASSERT_EQ(SortQueue.records(), 2u);
    EXPECT_EQ(SortQueue.entry(1).SQSORT, 1);
    EXPECT_EQ(SortQueue.entry(2).SQSIGN.str() + std::to_string(SortQueue.entry(2).SQSORT), "-12");
    EXPECT_EQ(SortQueue.entry(2).SQHEADING.str() + SortQueue.entry(2).SQSUBTOTAL.str(), "HS");
    // The loaded column's field left the catalog; the calculated one took nothing from it.
    ASSERT_EQ(AvailableQueue.records(), 1u);
    EXPECT_EQ(AvailableQueue.entry(1).AVFIELDNAME.str(), "Job Name");

    const auto after = sql(company_->database(), "SELECT ColumnName||'|'||FieldName||'|'||\"Order\"||'|'||SortID||'|'||"
                                                 "Heading||'|'||Subtotal||'|'||Width||'|'||length(Formula) FROM CRDETAIL "
                                                 "ORDER BY \"Order\"");
    EXPECT_EQ(after, before);
    EXPECT_EQ(sql(company_->database(), "SELECT COUNT(*) FROM CRHEADER")[0], "1");
}

TEST_F(ReportView, ANewViewNeedsATitleAndGoesWhenClosedUnsaved)
{
    crv::Script s;
    s.window("Lensgrid - Trial Balance").press("&Save").answer("OK", "Please enter a title for the view.").press("&Close");
    run(
        [] {
            REPORTFILTER = "Trial Balance";
            ViewRequest = "II";
            ViewReport();
        },
        s);
    EXPECT_EQ(count(CRHEADER), 0);
}

} // namespace
