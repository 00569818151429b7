// The mouse and keys on the cabinet's lists, and what happens to a document on its way out: the
// database refused under any name, a view that fails keeps the stored document, a station's
// copies go with their attachment and only ever return to the document they were taken from,
// and a note inserted from the cabinet keeps its owner.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "cabinet_harness.h"
#include "crvdata/PREMP.h"
#include "crvm2/frame/open_document.h"
#include "platform/runtime/files/folder_lock.h"
#include "platform/siblings/crvmisc/image_files.h"

namespace {

using namespace crvdata;
namespace fs = std::filesystem;
using cabtest::Cabinet;
using cabtest::readAll;
using cabtest::runCabinet;
using cabtest::writeAll;

// The user's program for documents: what it was asked to open, and an edit typed into it.
struct Viewer {
    std::vector<std::string> opened;
    std::string typing;
    Viewer()
    {
        crvm2::setDocumentOpener([this](const std::string& name) {
            opened.push_back(name);
            if (!typing.empty())
                writeAll(name, typing);
            typing.clear();
            return 42;
        });
    }
    ~Viewer() { crvm2::setDocumentOpener({}); }
};

fs::path copyFolder()
{
    fs::path f;
    crv::runMain([&] { EXPECT_TRUE(crvmisc::copyFolder(f).ok()); });
    return f;
}

std::string stored(int64_t id)
{
    return cabtest::python("import zipfile,sys\nsys.stdout.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]).decode())",
                           {crvmisc::archivePath(id).string(), crvmisc::storedMemberName(id)});
}

// A click opens a database (no ">>" needed); a double click on an attachment opens its document,
// and the Delete key deletes the highlighted one, taking this station's copy of it along.
TEST_F(Cabinet, AClickOpensADatabaseADoubleClickTheDocumentAndDeleteDeletes)
{
    const fs::path plan = folder() / "plan.txt", salary = folder() / "salary.txt";
    writeAll(plan, "floor plan");
    writeAll(salary, "salary letter");
    Viewer viewer;
    crv::Script s;
    s.window("File Cabinet")
        .click("?RELTREE", 1)
        .read("opened")
        .choose("?RELTREE", 2)
        .drop("?IMAGELIST", {plan.string(), salary.string()})
        .doubleClick("?IMAGELIST", 1, 3)
        .choose("?IMAGELIST", 2)
        .key("Delete")
        .answer("&Yes", "delete the highlighted attachment")
        .press("Close");
    const auto d = runCabinet(s);
    EXPECT_NE(d->reading("opened").find("Acme Supply"), std::string::npos) << "the vendors are shown\n"
                                                                          << d->reading("opened");
    ASSERT_EQ(viewer.opened.size(), 1u) << "the document, not the attachment form";
    EXPECT_EQ(fs::path(viewer.opened[0]).filename(), crvmisc::copyName(1, "TXT"));
    EXPECT_EQ(text("SELECT TRIM(Caption) FROM IMAGES"), "plan.txt");
    EXPECT_FALSE(fs::exists(copyFolder() / crvmisc::copyName(2, "TXT"))) << "a deleted document leaves no copy";
}

// The company's database is refused by what it is, under any name; a pipe is no document.
TEST_F(Cabinet, TheDatabaseUnderAnotherNameAndAPipeAreRefusedWithTheirReason)
{
    fs::create_directories(folder() / "letters");
    const fs::path link = folder() / "letters" / "ledger copy.pdf", pipe = folder() / "letters" / "feed.txt";
    ASSERT_EQ(::link(company_->database().c_str(), link.c_str()), 0);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    crv::Script s;
    s.window("File Cabinet")
        .expand("?RELTREE", 1)
        .choose("?RELTREE", 2)
        .drop("?IMAGELIST", {link.string()})
        .answer("OK", "is the company's database: it cannot be attached")
        .drop("?IMAGELIST", {pipe.string()})
        .answer("OK", "is not a regular file")
        .press("Close");
    runCabinet(s);
    EXPECT_EQ(q("SELECT COUNT(*) FROM IMAGES"), 0);
    EXPECT_FALSE(fs::exists(folder() / "Doc000000.cvd"));
}

// An edit that went back into the archive survives a view that cannot extract: the source is
// not stored over it, and the message says why the view failed.
TEST_F(Cabinet, AFailingViewKeepsTheStoredEditAndSaysWhy)
{
    const fs::path plan = folder() / "plan.txt";
    writeAll(plan, "floor plan");
    Viewer viewer;
    crv::Script s;
    auto& cab = s.window("File Cabinet");
    cab.expand("?RELTREE", 1).choose("?RELTREE", 2).drop("?IMAGELIST", {plan.string()});
    cab.mouse("?REGION1", "up", 5, 5).press("Close");
    viewer.typing = "floor plan, revised";
    runCabinet(s);
    const int64_t id = q("SELECT RecordID FROM IMAGES");
    ASSERT_EQ(stored(id), "floor plan, revised");

    const fs::path copies = copyFolder();
    fs::remove_all(copies);
    writeAll(copies, "a file where the folder should be"); // no copy can be made
    crv::Script again;
    again.window("File Cabinet")
        .expand("?RELTREE", 1)
        .choose("?RELTREE", 2)
        .mouse("?REGION1", "up", 5, 5)
        .answer("OK", "Unable to view this file.|")
        .press("Close");
    runCabinet(again);
    fs::remove(copies);
    EXPECT_EQ(stored(id), "floor plan, revised");
}

// A copy kept at this station goes back only to the document it came from: once another
// station deleted that one and the id went to another vendor's document, the copy is dropped
// and the other document stays as it was. Copies without a record are cleared at opening.
TEST_F(Cabinet, AKeptCopyNeverReachesTheDocumentThatTookItsId)
{
    const fs::path letter = folder() / "letter.txt", invoice = folder() / "invoice.txt";
    writeAll(letter, "Acme's letter");
    writeAll(invoice, "Old Lumber's invoice");
    Viewer viewer;
    crv::Script s;
    s.window("File Cabinet").expand("?RELTREE", 1).choose("?RELTREE", 2).drop("?IMAGELIST", {letter.string()}).press("Close");
    runCabinet(s);
    const int64_t id = 1;
    ASSERT_EQ(q("SELECT RecordID FROM IMAGES"), id);
    // The edit cannot go back into a read-only archive: the copy is kept, marked.
    ASSERT_EQ(::chmod(crvmisc::archivePath(id).c_str(), 0444), 0);
    viewer.typing = "Acme's letter, annotated";
    crv::Script view;
    view.window("File Cabinet")
        .expand("?RELTREE", 1)
        .choose("?RELTREE", 2)
        .mouse("?REGION1", "up", 5, 5)
        .mouse("?REGION1", "up", 5, 5) // the edit is put back first, and cannot be
        .answer("OK", "The copy is kept")
        .press("Close");
    runCabinet(view);
    ASSERT_EQ(::chmod(crvmisc::archivePath(id).c_str(), 0644), 0);
    const fs::path copy = viewer.opened.at(0);
    ASSERT_TRUE(crvmisc::isMarkedViewed(copy));

    // Another station deletes Acme's letter; Old Lumber's invoice takes the freed id.
    std::string why;
    crv::runMain([&] {
        ASSERT_EQ(IMAGES.open(), 0);
        IMG.RecordID = int32_t(id);
        ASSERT_EQ(IMAGES.fetch(IMAGES.KeyRecordID), 0);
        ASSERT_EQ(IMAGES.remove(), 0);
        IMAGES.close();
        crvm2::NewAttachment a;
        a.owner = {"APVendor", 9, ""};
        a.path = invoice.string();
        a.fileKind = "TXT";
        EXPECT_EQ(crvm2::addAttachment(a, why), id) << why;
    });
    const fs::path stray = copy.parent_path() / "00000077.TXT";
    writeAll(stray, "a copy of nothing");
    crv::Script later;
    later.window("File Cabinet").press("Close");
    runCabinet(later);
    EXPECT_EQ(stored(id), "Old Lumber's invoice");
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_FALSE(crvmisc::isMarkedViewed(copy));
    EXPECT_FALSE(fs::exists(stray));
}

// A note inserted from the cabinet belongs to the record it was inserted on, and is there when
// the cabinet opens again.
TEST_F(Cabinet, ANoteInsertedKeepsItsOwnerAndIsListedAfterReopening)
{
    writeAll(folder() / "Corvana.ini", "[Wexmoor Corvana]\nFileCabinetRestraints=111111\n");
    crv::Script s;
    s.window("File Cabinet")
        .expand("?RELTREE", 1)
        .choose("?RELTREE", 2)
        .press("Insert")
        .answer("&Note", "Insert an Attachment or a Note?")
        .press("Close");
    s.window("Adding a Note").type("NOTE:Heading", "Call back").press("&OK");
    runCabinet(s);
    EXPECT_EQ(text("SELECT VendorID || '/' || TRIM(Heading) FROM NOTES"), "7/Call back");
    crv::Script again;
    again.window("File Cabinet").expand("?RELTREE", 1).choose("?RELTREE", 2).read("acme").press("Close");
    const auto d = runCabinet(again);
    EXPECT_NE(d->reading("acme").find("Vendor Record | Call back | Note"), std::string::npos) << d->reading("acme");
}

uint8_t employeeRequest = 0;
void recordEmployeeRequest() { employeeRequest = GLOBALREQUEST; }

// "Change Record" changes an employee only for a user who may set up payroll; the others see it.
TEST_F(Cabinet, ChangeRecordOfAnEmployeeNeedsThePayrollRight)
{
    crvm2::registerProcedure("UPDATEPREMP", recordEmployeeRequest);
    add(PREMP, [] {
        PRE.EmployeeID = 12;
        PRE.FirstName = "Rosa";
        PRE.LastName = "Diaz";
        PRE.FullName = "Rosa Diaz";
    });
    crv::test::writeSettings([&](SYSTEMS_Record& r) { r.CabinetOptions = "C"; });
    for (const uint8_t right : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE("payroll right " + std::to_string(right));
        ASSERT_EQ(USERFILE.open(), 0);
        USR.UserID = "ANN";
        ASSERT_EQ(USERFILE.fetch(USERFILE.KeyUserID), 0);
        USR.PREmployeeListing = 1;
        USR.PAYROLLSETUPACCESS = right;
        ASSERT_EQ(USERFILE.put(), 0);
        USERFILE.close();
        crvm2::CabinetSettings() = {};
        employeeRequest = 0;
        crv::Script s;
        // Vendors, Employees, Jobs: the employee under the second.
        s.window("File Cabinet").expand("?RELTREE", 2).choose("?RELTREE", 3).press("Change Record").press("Close");
        runCabinet(s);
        EXPECT_EQ(employeeRequest, right ? 2 : 6);
    }
}

// A view the archive refuses names the refusal as the archive reader knows it.
TEST_F(Cabinet, AViewTheArchiveRefusesSaysWhy)
{
    struct Case {
        const char* name;
        void (*spoil)(const fs::path& archive);
        const char* atOpening; // what the opening says of the archive first, if anything
        const char* why;
    };
    const Case cases[] = {
        {"damaged", [](const fs::path& a) { writeAll(a, "not an archive at all"); }, "the archive is damaged",
         "the archive is damaged"},
        {"not found", [](const fs::path& a) { fs::remove(a); }, nullptr, "that holds the document was not found"},
        {"member gone",
         [](const fs::path& a) {
             cabtest::python("import zipfile,sys\nzipfile.ZipFile(sys.argv[1],'w').writestr('readme.txt','other')",
                             {a.string()});
         },
         nullptr, "was not found in the archive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(copyFolder());
        for (const auto& e : fs::directory_iterator(folder()))
            if (e.path().filename().string().starts_with("Doc"))
                fs::remove(e.path());
        const fs::path plan = folder() / "plan.txt";
        writeAll(plan, "floor plan");
        crv::Script s;
        s.window("File Cabinet").expand("?RELTREE", 1).choose("?RELTREE", 2).drop("?IMAGELIST", {plan.string()}).press("Close");
        runCabinet(s);
        const int64_t id = q("SELECT MAX(RecordID) FROM IMAGES");
        ASSERT_EQ(stored(id), "floor plan");
        fs::remove(plan); // nothing to store again from
        c.spoil(crvmisc::archivePath(id));

        Viewer viewer;
        crv::Script again;
        auto& cab = again.window("File Cabinet");
        if (c.atOpening)
            cab.answer("OK", c.atOpening);
        cab.expand("?RELTREE", 1).choose("?RELTREE", 2).choose("?IMAGELIST", 1).mouse("?REGION1", "up", 5, 5);
        cab.answer("OK", c.why);
        cab.press("Close");
        runCabinet(again);
        EXPECT_TRUE(viewer.opened.empty());
    }
}

// Another station writing the archives is waited for as long as a shared file is, then the
// user may wait again or leave, and nothing opens.
TEST_F(Cabinet, AnArchiveBeingWrittenElsewhereBoundsTheWaitAndOffersRetry)
{
    const crv::FolderLock otherStation(folder() / "Doc000000.cvd"); // its own lock, as another process
    ASSERT_TRUE(otherStation.locked());
    crv::Script s;
    s.window("File Cabinet")
        .answer("&Retry", "The File Cabinet is in use at another station")
        .answer("&Cancel", "The File Cabinet is in use at another station");
    const auto started = std::chrono::steady_clock::now();
    runCabinet(s);
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, 2 * crv::FolderLock::kSharedWait);
    EXPECT_LT(waited, 4 * crv::FolderLock::kSharedWait);
    EXPECT_EQ(q("SELECT COUNT(*) FROM IMAGES"), 0);
}

} // namespace
