// Notes of the job overview's owners: a cost line's notes are its own even when its job id and
// code together run past fifteen characters; a job's notes are entered from its Notes tab.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "crvdata/JCHEADER.h"
#include "crvdata/catalog.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/overview/jobs/job_overview.h"
#include "job_company_test.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "platform/siblings/crvmisc/notes.h"
#include "sql.h"
#include "tests/platform/runtime/data/fixture.h"

namespace {

using namespace crvdata;
using jobtest::line;

class Notes : public jobtest::JobCompanyTest {
protected:
};

TEST_F(Notes, LongCostLineKeysKeepTheirNotesApart)
{
    const std::string a = std::string(crv::Str<10>("LONGJOB123").view()) + std::string(crv::Str<14>("0100-0001-99L").view());
    const std::string b = std::string(crv::Str<10>("LONGJOB123").view()) + std::string(crv::Str<14>("0100-0001-98L").view());
    crv::Script s;
    s.window("BrowseNote").press("&Insert");
    s.window("UpdateNotes").type("NOTE:Heading", "Pour delayed").press("&OK");
    s.windows[0].read("a").press("&Close");
    s.window("BrowseNote").read("b").press("&Close");
    crv::HeadlessDisplay d(s);
    crv::runMain([&] {
        JOBFIELD = "JCCost";
        REPORTFILTER = a + "Notes for Cost Code 0100-0001-99L on Job LONGJOB123";
        crvmisc::BROWSENOTE();
        JOBFIELD = "JCCost";
        REPORTFILTER = b + "Notes for Cost Code 0100-0001-98L on Job LONGJOB123";
        crvmisc::BROWSENOTE();
    });
    d.check();
    EXPECT_NE(d.reading("a").find("Pour delayed"), std::string::npos) << d.reading("a");
    EXPECT_EQ(d.reading("b").find("Pour delayed"), std::string::npos) << d.reading("b");
    EXPECT_EQ(q("SELECT COUNT(*) FROM NOTES WHERE TRIM(FileName) = 'JCCost' AND TRIM(JobID) = 'LONGJOB123' AND "
                "TRIM(EntityID) = '0100-0001-99L'"), 1);
}

TEST_F(Notes, JobNoteEnteredFromTheNotesTabBelongsToTheJob)
{
    crv::Script s;
    s.window("OVViewJCHeader").tab("Notes").press("&Insert");
    s.window("UpdateNotes").type("NOTE:Heading", "Owner visit").press("&OK");
    s.windows[0].read("notes").press("Close");
    crv::HeadlessDisplay d(s);
    crv::runMain([] {
        JCHEADER.open();
        JCH.JobID = jobtest::kJob;
        JCHEADER.fetch(JCHEADER.KeyJobID);
        JCHEADER.close();
        GLOBALREQUEST = 2;
        crvm2::OVViewJCHeader();
    });
    d.check();
    EXPECT_NE(d.reading("notes").find("Owner visit"), std::string::npos) << d.reading("notes");
    EXPECT_EQ(q("SELECT COUNT(*) FROM NOTES WHERE TRIM(FileName) = 'JCHeader' AND TRIM(EntityID) = 'O''BRIEN'"), 1);
}

} // namespace
