// The file cabinet headless: what opening stores, files dropped on a record, View Record by the
// user's rights, the settings window's write, and the tree's letter groups.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cabinet_harness.h"
#include "crvm2/filecabinet/cabinet_tree.h"
#include "crvm2/filecabinet/preview_fit.h"
#include "platform/siblings/crvar/crvar.h"
#include "platform/siblings/crvmisc/image_files.h"

namespace {

using namespace crvdata;
namespace fs = std::filesystem;
using cabtest::Cabinet;
using cabtest::highlighted;
using cabtest::runCabinet;
using cabtest::readAll;
using cabtest::writeAll;

TEST(CabinetRules, LetterGroupsAndPreviewFitting)
{
    const std::pair<char, const char*> groups[] = {{'0', "0-9"}, {'9', "0-9"}, {'a', "A-F"}, {'F', "A-F"},
                                                   {'g', "G-L"}, {'M', "M-R"}, {'r', "M-R"}, {'S', "S-Z"},
                                                   {'z', "S-Z"}, {'(', ""},    {' ', ""}};
    for (const auto& [c, g] : groups)
        EXPECT_EQ(crvm2::letterGroup(c), g) << c;
    const struct {
        int w, h, areaW, areaH;
        int outW, outH;
    } fits[] = {
        {100, 50, 272, 116, 100, 50},   // fits: kept, centred
        {200, 400, 272, 116, 58, 116},  // too tall: the area's height
        {800, 200, 272, 116, 272, 68},  // too wide after that: the area's width
        {1000, 1000, 272, 116, 116, 116},
    };
    for (const auto& f : fits) {
        const crvm2::PictureBox b = crvm2::fitPicture(f.w, f.h, f.areaW, f.areaH, 356, 76);
        EXPECT_EQ(b.width, f.outW) << f.w << "x" << f.h;
        EXPECT_EQ(b.height, f.outH) << f.w << "x" << f.h;
        EXPECT_EQ(b.x + b.width / 2, 356);
        EXPECT_EQ(b.y + b.height / 2, 76);
    }
}

// The grey icon loses one unit per step when every record counts (starting at 4 per cent), two
// per phase otherwise; a step at most per addition, and never below nothing.
TEST(CabinetRules, RebuildProgressStepsTheGreyIcon)
{
    crvm2::RebuildProgress byRecords(true, 10);
    byRecords.phaseEnded(0);
    EXPECT_EQ(byRecords.greyHeight(), 30);
    byRecords.phaseEnded(10); // ten additions of 10 per cent: one step each
    EXPECT_EQ(byRecords.steps(), 10);
    EXPECT_EQ(byRecords.greyHeight(), 20);
    crvm2::RebuildProgress tiny(true, 1000);
    tiny.phaseEnded(1); // 4.1 per cent: the first step
    EXPECT_EQ(tiny.steps(), 1);
    tiny.phaseEnded(15); // up to 5.6: short of the second at 6.66
    EXPECT_EQ(tiny.steps(), 1);

    crvm2::RebuildProgress byPhases(false, 1000);
    byPhases.phaseEnded(500); // records read do not count
    EXPECT_EQ(byPhases.greyHeight(), 28);
    for (int i = 1; i < 15; ++i)
        byPhases.phaseEnded(0);
    EXPECT_EQ(byPhases.steps(), 15);
    EXPECT_EQ(byPhases.greyHeight(), 0);
    byPhases.phaseEnded(0);
    EXPECT_EQ(byPhases.greyHeight(), 0);
}

TEST_F(Cabinet, OpeningStoresTheSortDefaultsAndClosingTheStationsSwitches)
{
    crv::Script s;
    s.window("File Cabinet").read("opened").expand("?RELTREE", 1).read("vendors").press("Close");
    const auto d = runCabinet(s);
    EXPECT_EQ(text("SELECT RTRIM(CabinetOptions) FROM SYSTEMS"), " AAANNNN");
    EXPECT_NE(readAll(folder() / "Corvana.ini").find("FileCabinetRestraints=111110"), std::string::npos);
    const std::string& opened = d->reading("opened");
    for (const char* node : {"Vendors", "Jobs", "Personal Folder"})
        EXPECT_NE(opened.find(node), std::string::npos) << opened;
    EXPECT_EQ(opened.find("Customers"), std::string::npos) << "a database with no records gets no node";
    const std::string& vendors = d->reading("vendors");
    EXPECT_NE(vendors.find("Acme Supply (7)"), std::string::npos) << vendors;
    EXPECT_NE(vendors.find("Old Lumber (9)"), std::string::npos) << "inactive vendors show with Show Inactive on";
}

TEST_F(Cabinet, FilesDroppedOnAVendorAreStoredWholeAndMarkTheVendor)
{
    const fs::path waiver = folder() / "Lien waiver, May.txt";
    const fs::path photo = folder() / "site.gif";
    writeAll(waiver, "released");
    writeAll(photo, std::string("GIF89a\x02\x00\x01\x00", 10));
    crv::Script s;
    s.window("File Cabinet")
        .drop("?IMAGELIST", {waiver.string()})
        .answer("OK", "Please first select a database item for the attachment.")
        .expand("?RELTREE", 1)
        .choose("?RELTREE", 2)
        .drop("?IMAGELIST", {waiver.string(), photo.string()})
        .read("dropped")
        .press("Close");
    const auto d = runCabinet(s);
    EXPECT_EQ(q("SELECT COUNT(*) FROM IMAGES"), 2);
    EXPECT_EQ(q("SELECT COUNT(*) FROM IMAGES WHERE TRIM(Type) = 'APVendor' AND NumericID = 7"), 2);
    EXPECT_EQ(text("SELECT TRIM(Caption) || '/' || TRIM(ImageType) FROM IMAGES ORDER BY RecordID"),
              "Lien waiver, May.txt/TXT");
    EXPECT_EQ(text("SELECT TRIM(ImageType) FROM IMAGES ORDER BY RecordID DESC"), "Bitmap");
    const int64_t first = q("SELECT MIN(RecordID) FROM IMAGES");
    EXPECT_EQ(cabtest::python("import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1])\nprint(sorted(z.namelist()))\n"
                              "print(z.read(sys.argv[2]).decode())",
                              {crvmisc::archivePath(first).string(), crvmisc::copyName(first, "TXT")}),
              "['" + crvmisc::copyName(first, "TXT") + "', '" + crvmisc::copyName(first + 1, "GIF") + "']\nreleased\n");
    EXPECT_EQ(q("SELECT HasAttachments FROM RTREE2 WHERE TRIM(Kind) = 'APVendor' AND NumericKey = 7"), 1);
    EXPECT_EQ(q("SELECT HasAttachments FROM RTREE2 WHERE TRIM(Kind) = 'APVendor' AND NumericKey = 9"), 0);
    const std::string& dropped = d->reading("dropped");
    EXPECT_NE(dropped.find("Vendor Record | Lien waiver, May.txt | TXT"), std::string::npos) << dropped;
}

// Insert goes through the attachment form, which names the owner, refuses a file that is not
// there and stores the chosen one under the record; the window lists it and marks the vendor.
TEST_F(Cabinet, InsertAttachesTheFileChosenInTheAttachmentForm)
{
    const fs::path contract = folder() / "Contract signed.pdf";
    writeAll(contract, "%PDF-1.4 signed\n%%EOF\n");
    crv::Script s;
    s.window("File Cabinet")
        .expand("?RELTREE", 1)
        .choose("?RELTREE", 2)
        .press("Insert")
        .read("listed")
        .press("Close");
    s.window("UpdateImages")
        .read("form")
        .type("IMG:Filename", (folder() / "missing.pdf").string())
        .press("&OK")
        .answer("OK", "cannot be found")
        .press("...")
        .file(contract.string())
        .press("&OK");
    const auto d = runCabinet(s);
    EXPECT_NE(d->reading("form").find("Vendor (7) Acme Supply"), std::string::npos) << d->reading("form");
    EXPECT_EQ(text("SELECT TRIM(Type) || '/' || NumericID || '/' || TRIM(Caption) || '/' || TRIM(ImageType) "
                   "FROM IMAGES"),
              "APVendor/7/Contract signed.pdf/PDF");
    const int64_t id = q("SELECT RecordID FROM IMAGES");
    EXPECT_EQ(cabtest::python("import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1])\n"
                              "sys.stdout.write(z.read(sys.argv[2]).decode())",
                              {crvmisc::archivePath(id).string(), crvmisc::storedMemberName(id)}),
              "%PDF-1.4 signed\n%%EOF\n");
    EXPECT_EQ(q("SELECT HasAttachments FROM RTREE2 WHERE TRIM(Kind) = 'APVendor' AND NumericKey = 7"), 1);
    EXPECT_NE(d->reading("listed").find("Vendor Record | Contract signed.pdf | PDF"), std::string::npos)
        << d->reading("listed");
}

// The navigation toolbar walks the tree, opening the nodes it passes.
TEST_F(Cabinet, TheNavigationButtonsWalkTheTreeOpeningNodesOnTheWay)
{
    // Rows while all is contracted: Vendors, Jobs, Personal Folder. The buttons in their order:
    // next and previous record, next and previous on the same level, next and previous parent.
    const struct {
        const char* button;
        const char* selected;
        const char* says = nullptr; // a move with nowhere to go says so
    } moves[] = {
        {"?NAVIGATE1", "Acme Supply (7)"},        // opens Vendors
        {"?NAVIGATE3", "Old Lumber (9)"},
        {"?NAVIGATE3", "J-100 - Harbor Office"}, // opens Jobs on the way
        {"?NAVIGATE6", "Jobs"},
        {"?NAVIGATE5", "Jobs", "it has no parent"}, // a database is on the top level
        {"?NAVIGATE2", "Old Lumber (9)"},
        {"?NAVIGATE4", "Acme Supply (7)"},
        {"?NAVIGATE3", "Old Lumber (9)"},
        {"?NAVIGATE3", "J-100 - Harbor Office"},  // Jobs is open now
        {"?NAVIGATE2", "Jobs"},
        {"?NAVIGATE4", "Vendors"},
        {"?NAVIGATE3", "Jobs"},
        {"?NAVIGATE3", "Personal Folder"},
        {"?NAVIGATE3", "Personal Folder", "No row on the highlighted row's level follows it."},
    };
    crv::Script s;
    auto& cab = s.window("File Cabinet");
    cab.choose("?RELTREE", 1);
    for (size_t i = 0; i < std::size(moves); ++i) {
        cab.press(moves[i].button);
        if (moves[i].says)
            cab.answer("OK", moves[i].says);
        cab.read("move" + std::to_string(i));
    }
    // From a contracted database, Previous Record goes to the last record above, opened.
    cab.contract("?RELTREE", 1).contract("?RELTREE", 2).choose("?RELTREE", 2).press("?NAVIGATE2").read("last");
    cab.press("Close");
    const auto d = runCabinet(s);
    for (size_t i = 0; i < std::size(moves); ++i)
        EXPECT_EQ(highlighted(d->reading("move" + std::to_string(i))), moves[i].selected)
            << i << " " << moves[i].button;
    EXPECT_EQ(highlighted(d->reading("last")), "Old Lumber (9)");
}

// View Record opens the vendor's form to change when the company's setting says so.
TEST_F(Cabinet, ViewRecordOpensTheVendorsFormToChangeByTheCompanysSetting)
{
    crv::test::writeSettings([&](SYSTEMS_Record& r) { r.CabinetOptions = "C"; });
    crv::Script s;
    s.window("File Cabinet").expand("?RELTREE", 1).choose("?RELTREE", 2).press("Change Record").press("Close");
    s.window("UpdateAPVendor").read("form").press("&OK");
    const auto d = runCabinet(s);
    const std::string name = cabtest::line(d->reading("form"), "entry APV:VendorName");
    EXPECT_NE(name, "");
    EXPECT_EQ(name.find("[readonly]"), std::string::npos) << name;
}

uint8_t formRequest = 0;
void recordRequest() { formRequest = GLOBALREQUEST; }

// The request a record's form is opened with, by the company's setting and, for jobs, the
// user's right to change job information.
TEST_F(Cabinet, ViewRecordAsksForAChangeOnlyWhereTheUserMayChange)
{
    crvm2::registerProcedure("UPDATEAPVENDOR", recordRequest);
    crvm2::registerProcedure("UPDATEJCHEADER", recordRequest);
    const struct {
        bool job;
        const char* access;
        uint8_t jobRight;
        uint8_t request;
    } cases[] = {
        {false, "C", 0, 2}, {false, "0", 0, 6}, {false, "", 0, 6},
        {true, "C", 1, 2},  {true, "C", 0, 6},  {true, "0", 1, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.job ? "job" : "vendor") + " '" + c.access + "' right " +
                     std::to_string(c.jobRight));
        ASSERT_EQ(USERFILE.open(), 0);
        USR.UserID = "ANN";
        ASSERT_EQ(USERFILE.fetch(USERFILE.KeyUserID), 0);
        USR.JCChangeJobs = c.jobRight;
        ASSERT_EQ(USERFILE.put(), 0);
        USERFILE.close();
        crv::test::writeSettings([&](SYSTEMS_Record& r) { r.CabinetOptions = c.access; });
        crvm2::CabinetSettings() = {};
        formRequest = 0;
        crv::Script s;
        // Vendors, then Jobs, then the personal folder.
        const size_t database = c.job ? 2 : 1;
        s.window("File Cabinet")
            .expand("?RELTREE", database)
            .choose("?RELTREE", database + 1)
            .press(std::string(c.access) == "C" ? "Change Record" : "View Record")
            .press("Close");
        runCabinet(s);
        EXPECT_EQ(formRequest, c.request);
    }
}

TEST_F(Cabinet, TheSettingsWindowKeepsWhatAnotherStationSavedMeanwhile)
{
    crv::Script first;
    first.window("File Cabinet Settings").read("defaults").press("&Close");
    JOBFIELD = "FCSetup";
    const auto d = runCabinet(first, crvm2::FileCabinetSettings);
    EXPECT_TRUE(JOBFIELD.blank());
    const std::string& defaults = d->reading("defaults");
    EXPECT_NE(cabtest::line(defaults, "option ?CUSTSORT").find("by Customer Name"), std::string::npos) << defaults;
    EXPECT_NE(cabtest::line(defaults, "option ?JOBSORT").find("by Job ID"), std::string::npos) << defaults;

    // Another station renames the company while this one's settings window is about to save.
    ASSERT_EQ(cabtest::python("import sqlite3,sys\nc=sqlite3.connect(sys.argv[1])\n"
                              "c.execute(\"UPDATE SYSTEMS SET CompanyName='Harbor Builders LLC'\")\nc.commit()",
                              {company_->database()}),
              "");
    crv::Script change;
    change.window("File Cabinet Settings").press("Disallow Access to Source Record").press("by Vendor ID").press("&Close");
    runCabinet(change, crvm2::FileCabinetSettings);
    EXPECT_EQ(text("SELECT RTRIM(CabinetOptions) FROM SYSTEMS"), "DANANNNN");
    EXPECT_EQ(text("SELECT TRIM(CompanyName) FROM SYSTEMS"), "Harbor Builders LLC");
}

TEST_F(Cabinet, LargeDatabasesAreGroupedByTheirFirstLetters)
{
    for (uint32_t i = 0; i < 51; ++i)
        vendor(100 + i, ("Bolt " + std::to_string(i)).c_str(), 1);
    crv::Script s;
    s.window("File Cabinet").press("Close");
    runCabinet(s);
    // 53 vendors: "A-F" for Acme and the bolts, "M-R" for Old Lumber; no empty groups.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(TRIM(Description), ',') FROM (SELECT Description FROM RTREE2 "
                   "WHERE TRIM(Kind) = '' AND Owner = 'ANN' ORDER BY RecordID)"),
              "A-F,M-R");
    EXPECT_EQ(q("SELECT COUNT(*) FROM RTREE3 WHERE TRIM(Kind) = 'APVendor'"), 53);
}

} // namespace

namespace {

// A note another program stored without an id gets a fresh one from the file's own numbering,
// and then shows under its vendor.
TEST_F(Cabinet, NotesStoredWithoutAnIdAreNumberedAndListed)
{
    writeAll(folder() / "Corvana.ini", "[Wexmoor Corvana]\nFileCabinetRestraints=111111\n");
    add(NOTES, [] {
        NOTE.RecordID = 5;
        NOTE.VendorID = 9;
        NOTE.Heading = "Numbered";
    });
    ASSERT_EQ(cabtest::python("import sqlite3,sys\nc=sqlite3.connect(sys.argv[1])\n"
                              "c.execute(\"INSERT INTO NOTES (RecordID, VendorID, Heading) VALUES (0, 7, 'First')\")\n"
                              "c.commit()",
                              {company_->database()}),
              "");
    crv::Script s;
    s.window("File Cabinet").expand("?RELTREE", 1).choose("?RELTREE", 2).read("acme").press("Close");
    const auto d = runCabinet(s);
    EXPECT_EQ(q("SELECT COUNT(*) FROM NOTES WHERE RecordID = 0"), 0);
    EXPECT_EQ(q("SELECT RecordID FROM NOTES WHERE VendorID = 7"), 6);
    const std::string& acme = d->reading("acme");
    EXPECT_NE(acme.find("Vendor Record | First | Note"), std::string::npos) << acme;
}

} // namespace

namespace {

std::vector<std::string> sentLines;
std::vector<bool> sentFilesExisted;
void recordMessage()
{
    for (size_t i = 0; i < RXQUEUE.size(); ++i) {
        const std::string& l = RXQUEUE[i];
        sentLines.push_back(l + " [" + std::string(REPORTFILTER.clip()) + "]");
        // Every file the line names is there while the message is written.
        const size_t bar = l.find('|');
        if (bar == std::string::npos) {
            sentFilesExisted.push_back(fs::exists(l));
        } else {
            const std::string folder = l.substr(0, bar);
            for (size_t from = bar + 1, to; from <= l.size(); from = to + 1) {
                to = l.find('|', from);
                if (to == std::string::npos)
                    to = l.size();
                sentFilesExisted.push_back(fs::exists(fs::path(folder) / l.substr(from, to - from)));
            }
        }
    }
}

// One tagged document goes as its own path, two as the folder and their names; the copies made
// for the message are gone afterwards.
TEST_F(Cabinet, TaggedDocumentsAreSentAsOnePathOrAsAFolderAndNames)
{
    const fs::path a = folder() / "Bid.pdf", b = folder() / "Scope.txt";
    writeAll(a, "%PDF-1.4 bid");
    writeAll(b, "scope");
    crvm2::registerProcedure("SENDEMAILMESSAGE", recordMessage);
    sentLines.clear();
    sentFilesExisted.clear();
    crv::Script s;
    s.window("File Cabinet")
        .expand("?RELTREE", 1)
        .choose("?RELTREE", 2)
        .drop("?IMAGELIST", {a.string(), b.string()})
        .press("?EMAIL")
        .answer("OK", "Please tag one or more records to be attached|to your email.")
        .choose("?IMAGELIST", 1)
        .press("Tag/Untag")
        .press("?EMAIL")
        .press("Tag All")
        .press("?EMAIL")
        .press("Close");
    runCabinet(s);
    fs::path copies;
    ASSERT_TRUE(crvmisc::copyFolder(copies).ok());
    ASSERT_EQ(sentLines.size(), 2u);
    EXPECT_EQ(sentLines[0], (copies / "Bid.pdf").string() + " [Email FileCabinet]");
    EXPECT_EQ(sentLines[1], copies.string() + "|Bid.pdf|Scope.txt [Email FileCabinet]");
    EXPECT_EQ(sentFilesExisted, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(fs::exists(copies / "Bid.pdf"));
    EXPECT_FALSE(fs::exists(copies / "Scope.txt"));
}

} // namespace

namespace {

TEST(CabinetMail, TheAttachmentLineNamesOneFileOrAFolderAndItsFiles)
{
    using V = std::vector<std::string>;
    const std::pair<const char*, V> cases[] = {
        {"/home/ann/Wexmoor/Bid.pdf", V{"/home/ann/Wexmoor/Bid.pdf"}},
        {"/home/ann/Wexmoor|Bid.pdf|Scope, rev 2.txt", V{"/home/ann/Wexmoor/Bid.pdf", "/home/ann/Wexmoor/Scope, rev 2.txt"}},
        {"/home/ann/Wexmoor|../../etc/passwd|ok.txt", V{"/home/ann/Wexmoor/ok.txt"}},
        {"", V{}},
    };
    for (const auto& [line, files] : cases)
        EXPECT_EQ(crvar::attachmentsOfLine(line), files) << line;
}

} // namespace
