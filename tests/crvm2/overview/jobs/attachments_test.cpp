// The job overview's attachments tab headless: dropped files are attached whole, commas and
// all; a removal takes the record and its stored document together or neither; a window opened
// to view changes no attachment.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "crvdata/IMAGES.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/catalog.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/overview/jobs/attachments_tab.h"
#include "crvm2/overview/jobs/job_overview.h"
#include "job_company_test.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "platform/siblings/crvmisc/image_files.h"
#include "sql.h"
#include "tests/platform/runtime/data/fixture.h"

namespace {

using namespace crvdata;
using jobtest::line;
namespace fs = std::filesystem;

class Attachments : public jobtest::JobCompanyTest {
protected:
    void SetUp() override
    {
        JobCompanyTest::SetUp();
        file_ = fs::path(company_->path()) / "Smith, Jones & Co bid.pdf";
        std::ofstream(file_) << "%PDF-1.4 bid";
    }
    void open(crv::Script s, int request = 2)
    {
        crv::HeadlessDisplay d(std::move(s));
        crv::runMain([&] {
            JCHEADER.open();
            JCH.JobID = jobtest::kJob;
            JCHEADER.fetch(JCHEADER.KeyJobID);
            JCHEADER.close();
            GLOBALREQUEST = uint8_t(request);
            crvm2::OVViewJCHeader();
        });
        d.check();
    }
    fs::path file_;
};

TEST(AttachmentKinds, ByTheFirstLettersOfTheLastExtension)
{
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Jobs\\Smith.Co\\bid.pdf", "PDF"}, {"/jobs/noextension", "Other"}, {"plan.jpeg", "JPEG"},
        {"notes.htm", "WebPage"}, {"page.html", "WebPage"}, {"sheet.xlsx", "XL"}, {"memo.docx", "DOC"},
        {"image.png", "Other"}, {"deck.ppt", "PPT"}, {"read.txt", "TXT"}};
    for (const auto& [path, kind] : cases)
        EXPECT_EQ(crvm2::attachmentType(path), kind) << path;
    EXPECT_EQ(crvm2::attachmentFileName("C:\\Scans\\a.pdf"), "a.pdf");
}

TEST_F(Attachments, DroppedFileWithACommaIsAttachedWholeAndStored)
{
    crv::Script s;
    s.window("OVViewJCHeader").tab("Attachments").drop("", {file_.string()}).answer("&Yes", "this file").read("after")
        .press("Close");
    open(s);
    EXPECT_EQ(q("SELECT COUNT(*) FROM IMAGES"), 1);
    EXPECT_EQ(q("SELECT COUNT(*) FROM IMAGES WHERE TRIM(Filename) = '" + file_.string() + "' AND TRIM(Type) = "
                "'JCHeader' AND TRIM(StringID) = 'O''BRIEN' AND TRIM(ImageType) = 'PDF'"), 1);
    const int64_t id = q("SELECT RecordID FROM IMAGES");
    EXPECT_TRUE(crvmisc::hasStoredImage(id));
}

TEST_F(Attachments, ViewOnlyWindowAttachesNothing)
{
    crv::Script s;
    s.window("OVViewJCHeader").tab("Attachments").drop("", {file_.string()}).read("after").press("Close");
    open(s, 6);
    EXPECT_EQ(q("SELECT COUNT(*) FROM IMAGES"), 0);
}

class AttachedOne : public Attachments {
protected:
    void SetUp() override
    {
        Attachments::SetUp();
        crv::Script s;
        s.window("OVViewJCHeader").tab("Attachments").drop("", {file_.string()}).answer("&Yes").press("Close");
        open(s);
        id_ = q("SELECT RecordID FROM IMAGES");
        ASSERT_TRUE(crvmisc::hasStoredImage(id_));
    }
    int64_t id_ = 0;
};

TEST_F(AttachedOne, DeleteRemovesTheRecordAndTheDocument)
{
    crv::Script s;
    s.window("OVViewJCHeader").tab("Attachments").choose("?IMAGELIST", 1).press("&Delete").answer("&Yes", "delete the highlighted")
        .press("Close");
    open(s);
    EXPECT_EQ(q("SELECT COUNT(*) FROM IMAGES"), 0);
    EXPECT_FALSE(crvmisc::hasStoredImage(id_));
}

TEST_F(AttachedOne, DeleteThatCannotRemoveTheRecordKeepsTheDocument)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(company_->database().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER kept BEFORE DELETE ON IMAGES BEGIN SELECT RAISE(ABORT, 'locked'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    crv::Script s;
    s.window("OVViewJCHeader").tab("Attachments").choose("?IMAGELIST", 1).press("&Delete").answer("&Yes")
        .answer("OK", "could not be deleted").press("Close");
    open(s);
    EXPECT_EQ(q("SELECT COUNT(*) FROM IMAGES"), 1);
    EXPECT_TRUE(crvmisc::hasStoredImage(id_));
}

TEST_F(AttachedOne, ViewOnlyWindowDeletesNothing)
{
    crv::Script s;
    s.window("OVViewJCHeader").tab("Attachments").read("tab").press("Close");
    open(s, 6);
    EXPECT_EQ(q("SELECT COUNT(*) FROM IMAGES"), 1);
}

} // namespace
