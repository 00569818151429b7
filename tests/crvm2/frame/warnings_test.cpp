// The standard warnings as the user sees them, and the other module routines of the frame.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "crvdata/POSTLOG.h"
#include "crvm2/frame/blob_to_file.h"
#include "crvm2/frame/graph_defaults.h"
#include "crvm2/frame/open_document.h"
#include "crvm2/frame/stock_warning.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/files/byte_file.h"
#include "platform/runtime/window/headless.h"

namespace fs = std::filesystem;
using namespace crvm2;

namespace {

// One box answered with `button`; the transcript line of the box.
std::string shown(std::function<void()> call, const char* button = "OK")
{
    crv::Script s;
    s.outside.answer(button);
    crv::HeadlessDisplay d(s);
    call();
    return d.transcript().empty() ? "" : d.transcript().back();
}

TEST(StockWarning, EachStandardTextExactly)
{
    crv::data::setError(crv::data::RecordNotFoundErr);
    const std::string E = lastErrorText();
    ASSERT_EQ(E, std::string(crv::data::errorText(35)) + " (35)");
    struct Case {
        int number;
        const char* t1;
        const char* t2;
        std::string line; // title, icon, text and buttons as the box shows them
    } cases[] = {
        {1, "GLTrans", "", "\"Invalid File\" exclamation \"Error: (" + E + ") accessing GLTrans.  Press OK to end this application.\""},
        {2, "GLTrans", "", "\"Invalid Key\" question \"GLTrans key file is invalid.  Do you want to rebuild the key?\""},
        {3, "GLTrans", "", "\"Key Rebuild Error\" exclamation \"Error: (" + E + ") repairing key for GLTrans.  Press OK to end this application.\""},
        {4, "GLTrans", "", "\"File Creation Error\" exclamation \"Error: (" + E + ") creating GLTrans.  Press OK to end this application.\""},
        {5, "GLTrans", "", "\"File Creation Error\" exclamation \"Error: (" + E + ") opening created file:GLTrans.  Press OK to end this application.\""},
        {6, "BrowseX", "", "\"Procedure not defined\" exclamation \"The Procedure BrowseX has not been defined.\""},
        {8, "Amount", "100", "\"Range Error\" exclamation \"The value of Amount must be lower than 100.\""},
        {9, "Amount", "0", "\"Range Error\" exclamation \"The value of Amount must be higher than 0.\""},
        {10, "Amount", "1 and 9", "\"Range Error\" exclamation \"The value of Amount must be between 1 and 9.\""},
        {11, "Vendor", "APVendor", "\"Field Contents Error\" exclamation \"The value for Vendor must be found in the APVendor file.\""},
        {12, "JCCost", "", "\"Referential Integrity Update Error\" exclamation \"This record is referenced from the file JCCost.  Linking field(s) have been restricted from change and have been reset to original values.\""},
        {13, "JCCost", "", "\"Referential Integrity Delete Error\" exclamation \"This record is referenced from the file JCCost.  This record cannot be deleted while these references exist.\""},
        {14, "", "", "\"Record Insert Error\" exclamation \"An error was experienced during the update of record.  Error: " + E + ".\""},
        {15, "Locked", "", "\"Update Operation Error\" exclamation \"An error (" + E + ") was experienced when attempting to update a record from the file.  Probable Cause: Locked.\""},
        {16, "", "", "\"Record Update Error\" exclamation \"An error was experienced changing this record.  Do you want to try to save again?\""},
        {17, "GLTrans", "", "\"Delete Operation Error\" exclamation \"An error (" + E + ") was experienced when attempting to delete a record from the file GLTrans.\""},
        {18, "", "", "\"Record Update Error\" exclamation \"An error was experienced deleting this record.  Do you want to try to save again?\""},
        {19, "", "", "\"Invalid Request\" exclamation \"This procedure was called to insert a record, however inserts are not allowed for this procedure.  Press OK to return to the calling procedure\""},
        {20, "", "", "\"Invalid Request\" exclamation \"This procedure was called to change a record, however changes are not allowed for this procedure.  Press OK to return to the calling procedure\""},
        {21, "", "", "\"Invalid Request\" exclamation \"This procedure was called to delete a record, however deletions are not allowed for this procedure.  Press OK to return to the calling procedure\""},
        {22, "GLTrans", "", "\"File Creation Not Allowed\" exclamation \"The File GLTrans was not found, and creation of the file is not allowed.  Press OK to end this application.\""},
        {23, "", "", "\"Update Cancelled\" question \"Are you sure you want to cancel?\""},
        {24, "GLT:KeyID", "", "\"Duplicate Key Error\" exclamation \"Adding this record creates a duplicate entry for the key:GLT:KeyID\""},
        {25, "", "", "\"Auto Increment Error\" exclamation \"Attempts to automatically number this record have failed.  Error: " + E + ".\""},
        {26, "Notes", "", "\"File Load Error\" exclamation \"Notes File Load Error.  Error: " + E + ".\""},
        {27, "Notes", "", "\"Cancel Request\" question \"Are you certain you want to stop loading Notes?\""},
        {28, "Notes", "", "\"File Load Error\" exclamation \"Notes File Load Error.  The file you've requested contains no text.\""},
        {29, "Down", "", "\"End of File Error\" question \"The end of the viewed file was encountered.  Do you want to start again from the beginning?\""},
        {29, "Up", "", "\"Beginning of File Error\" question \"The beginning of the viewed file was encountered.  Do you want to start again from the end of the file?\""},
        {30, "GLTrans", "", "\"File Access Error\" exclamation \"File (GLTrans) could not be opened.  Error: " + E + ".\""},
        {31, "Put", "GLTrans", "\"Process PUT Error\" exclamation \"An error was experienced when making changes to the GLTrans file.  Error: " + E + "\""},
        {31, "Delete", "GLTrans", "\"Process DELETE Error\" exclamation \"An error was experienced when deleting a record from the GLTrans file.  Error: " + E + "\""},
        {32, "", "", "\"Confirm Delete\" question \"You've selected to delete the highlighted record.  Press OK to confirm deletion of this record.\""},
        {33, "", "", "\"Update Cancelled\" question \"Do you want to save the changes to this record?\""},
        {34, "Logout", "GLTrans", "\"Transaction Framing Error\" exclamation \"Error: (" + E + ") attempting to frame the logout transaction on GLTrans.  Logout transaction cancelled.\""},
        {35, "GLLimits", "", "\"Record Retrieval Error\" exclamation \"Error: (" + E + ") attempting to access a record from the GLLimits file.  Returning to previous window.\""},
        {36, "", "", "\"View Open Error\" exclamation \"Error: (" + E + ") attempting to open the current VIEW. Filter and Range Limits ignored.\""},
        {37, "", "", "\"Record Added\" question \"This record has been added to the file. Do you want to add another record?\""},
        {38, "", "", "\"Record Was Not Updated\" exclamation \"This record was changed by another station. Those changes will now be displayed. Use the Ditto Button or Ctrl+' to recall your changes.\""},
    };
    std::vector<std::string> halts;
    setHaltHandler([&](int code, const std::string& text) { halts.push_back(std::to_string(code) + " " + text); });
    for (const Case& c : cases) {
        const char* buttons[] = {"OK", "Yes", "Retry"};
        std::string got;
        for (const char* b : buttons) {
            try {
                got = shown([&] {
                    crv::data::setError(crv::data::RecordNotFoundErr);
                    StockWarning(c.number, c.t1, c.t2);
                }, b);
                break;
            } catch (const std::exception&) {
            }
        }
        EXPECT_EQ(got.substr(0, got.find(" [")), "message " + c.line) << "warning " << c.number;
    }
    setHaltHandler({});
    EXPECT_EQ(halts, (std::vector<std::string>{"0 Invalid File!", "0 Error Rebuilding Key!", "0 File Creation Error!",
                                               "0 File Creation Error!", "0 File Creation Error!"}));
}

TEST(StockWarning, DriverErrorsShowTheDriversTextAndCode)
{
    crv::data::setDriverError(19, "disk I/O error");
    const std::string line = shown([] { StockWarning1(35, "GLLimits  "); });
    EXPECT_NE(line.find("\"Error: (disk I/O error (19)) attempting to access a record from the GLLimits file."), std::string::npos) << line;
}

TEST(StockWarning, ChangedByAnotherStationAndNumbersWithoutAWarning)
{
    crv::data::setError(0);
    EXPECT_NE(shown([] { StockWarning1(15, "x"); }).find("\"This record was changed by another station.\""), std::string::npos);
    crv::data::setError(crv::data::RecordChangedWatchErr);
    EXPECT_NE(shown([] { StockWarning1(15, "x"); }).find("\"This record was changed by another station.\""), std::string::npos);
    crv::Script s;
    crv::HeadlessDisplay d(s);
    EXPECT_EQ(StockWarning(0), 0);
    EXPECT_EQ(StockWarning(39), 0);
    EXPECT_TRUE(d.transcript().empty());
}

TEST(StockWarning, InvalidKeyEndsTheProgramOnlyOnNo)
{
    std::vector<std::string> halts;
    setHaltHandler([&](int, const std::string& text) { halts.push_back(text); });
    int answer = 0;
    shown([&] { answer = StockWarning1(2, "GLTrans"); }, "Yes");
    EXPECT_EQ(answer, 2);
    EXPECT_TRUE(halts.empty());
    shown([&] { StockWarning1(2, "GLTrans"); }, "No");
    EXPECT_EQ(halts, std::vector<std::string>{"Invalid Key!"});
    setHaltHandler({});
}

// ---- Opening documents ----

class Documents : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("frame-docs-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        recordedDocuments().clear();
    }
    void TearDown() override
    {
        setDocumentOpener({});
        fs::remove_all(dir);
    }
    fs::path write(const std::string& name, const std::string& bytes, bool executable = false)
    {
        fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << bytes;
        if (executable) fs::permissions(p, fs::perms::owner_exec, fs::perm_options::add);
        return p;
    }
    fs::path dir;
};

TEST_F(Documents, ADocumentGoesToTheDesktopsHandler)
{
    const fs::path pdf = write("Report.pdf", "%PDF-1.4");
    crv::Script s;
    crv::HeadlessDisplay d(s);
    OpenDocument(0, pdf.string() + "   ");
    OpenDocument(0, "https://example.com/plans");
    EXPECT_EQ(recordedDocuments(), (std::vector<std::string>{pdf.string(), "https://example.com/plans"}));
    EXPECT_EQ(d.documents(), (std::vector<std::string>{pdf.string(), "https://example.com/plans"}));
    EXPECT_TRUE(d.transcript().empty());
}

TEST_F(Documents, TheDisplayAnswersForTheDesktopAndARefusalSaysWhy)
{
    const fs::path plan = write("Plan.dwg", "drawing");
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    crv::Script s;
    s.outside.document("Plan.dwg").refuseDocument().answer("&OK", "No program associated with this file|Plan.dwg");
    crv::HeadlessDisplay d(s);
    OpenDocument(0, "Plan.dwg");
    OpenDocument(0, "Plan.dwg");
    fs::current_path(before);
    d.check();
    // A name relative to the current folder reaches the desktop as a full path.
    EXPECT_EQ(d.documents(), (std::vector<std::string>{plan.string(), plan.string()}));
    ASSERT_EQ(d.transcript().size(), 1u);
}

TEST_F(Documents, FailuresShowTheirTextAndTheName)
{
    struct Case {
        int code;
        const char* text; // "" when nothing is shown
    } cases[] = {{0, "Out of memory or file is corrupt when running program"}, {2, "File not found"},
                 {3, "Path not found"}, {5, "Sharing violation"}, {31, "No program associated with this file"},
                 {21, "This program requires 32bit extension for Windows"}, {4, ""}, {32, ""}};
    const fs::path doc = write("Plan.dwg", "drawing");
    for (const Case& c : cases) {
        setDocumentOpener([&](const std::string&) { return c.code; });
        const std::string line = *c.text ? shown([&] { OpenDocument(0, doc.string()); }) : "";
        if (*c.text)
            EXPECT_NE(line.find("\"" + std::string(c.text) + "|" + doc.string() + "\""), std::string::npos) << line;
        else {
            crv::Script s;
            crv::HeadlessDisplay d(s);
            OpenDocument(0, doc.string());
            EXPECT_TRUE(d.transcript().empty()) << c.code;
        }
    }
}

TEST_F(Documents, MissingFilesAndFoldersWithoutAHandler)
{
    EXPECT_NE(shown([&] { OpenDocument(0, (dir / "gone.pdf").string()); }).find("\"File not found|"), std::string::npos);
    EXPECT_NE(shown([&] { OpenDocument(0, (dir / "no" / "gone.pdf").string()); }).find("\"Path not found|"), std::string::npos);
}

TEST_F(Documents, ANameIsCutTo255Characters)
{
    std::string seen;
    setDocumentOpener([&](const std::string& n) {
        seen = n;
        return 33;
    });
    OpenDocument(0, "/" + std::string(300, 'a'));
    EXPECT_EQ(seen.size(), 255u);
}

TEST_F(Documents, ProgramsAreRefusedNeverRun)
{
    int handed = 0;
    setDocumentOpener([&](const std::string&) { return ++handed, 33; });
    const fs::path programs[] = {
        write("setup.exe", "MZ\x90"), write("run.bat", "@echo off"), write("Launch.desktop", "[Desktop Entry]"),
        write("install.sh", "echo"), write("tool", "\x7f" "ELF....."), write("script.txt", "#!/bin/sh\nrm -rf ~"),
        write("drawing.pdf", "\x7f" "ELF.....", true)};
    for (const fs::path& p : programs) {
        const std::string line = shown([&] { OpenDocument(0, p.string()); });
        EXPECT_NE(line.find("This file is a program and is not opened from here|" + p.string()), std::string::npos) << line;
    }
    EXPECT_EQ(handed, 0);
    EXPECT_FALSE(isProgram(write("notes.txt", "plain words").string()));
}

TEST_F(Documents, AnExecuteBitAloneDoesNotMakeAProgram)
{
    // A shared folder that marks every file executable still opens its documents.
    const fs::path pdf = write("Plan.pdf", "%PDF-1.4", true), plain = write("notes", "plain words", true);
    crv::Script s;
    crv::HeadlessDisplay d(s);
    OpenDocument(0, pdf.string());
    OpenDocument(0, plain.string());
    EXPECT_EQ(d.documents(), (std::vector<std::string>{pdf.string(), plain.string()}));
    EXPECT_TRUE(d.transcript().empty());
}

// ---- BLOB to file ----

TEST(BlobToFile, WritesTheWholeBlobInSlices)
{
    const fs::path dir = fs::temp_directory_path() / ("frame-blob-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (size_t size : {size_t(0), size_t(4096), size_t(4097), size_t(10000)}) {
        std::string blob(size, '\0');
        for (size_t i = 0; i < size; ++i) blob[i] = char(i * 7);
        const fs::path out = dir / ("b" + std::to_string(size));
        std::ofstream(out) << "old contents that must go";
        BlobFile f;
        ASSERT_TRUE(f.BlobToFile(blob, out.string())) << size;
        std::string back;
        ASSERT_TRUE(crv::readBytes(out, back).ok());
        EXPECT_EQ(back, blob) << size;
    }
    // From a record's BLOB, by its number among the record's BLOBs.
    crvdata::PLG.PostingReport = std::string(5000, 'z');
    BlobFile f;
    ASSERT_TRUE(f.BlobToFile(crvdata::POSTLOG, 1, (dir / "report.zip").string()));
    std::string back;
    ASSERT_TRUE(crv::readBytes(dir / "report.zip", back).ok());
    EXPECT_EQ(back, crvdata::PLG.PostingReport);
    EXPECT_FALSE(f.BlobToFile(crvdata::POSTLOG, 2, (dir / "none").string()));
    EXPECT_FALSE(f.BlobToFile(std::string("x"), (dir / "missing" / "b").string()));
    EXPECT_EQ(f.LASTERROR, 3);
    fs::remove_all(dir);
}

// ---- Graph defaults ----

TEST(GraphDefaults, KitStartUpThenSmallTextsOneLargeTitleAndTheTwoStyles)
{
    struct Graph : GraphSetup {
        std::vector<std::string> calls;
        int init(long w, long c, double k) override
        {
            calls.push_back("init " + std::to_string(w) + " " + std::to_string(c) + " " + std::to_string(int(k)));
            return 7;
        }
        void setTextSize(GraphText t, int p) override { calls.push_back("size " + std::to_string(int(t)) + "=" + std::to_string(p)); }
        void setLegendAngle(int a) override { calls.push_back("angle " + std::to_string(a)); }
        void setLegendStacked(bool s) override { calls.push_back(std::string("stacked ") + (s ? "1" : "0")); }
        void setStyle(int a, int b) override { calls.push_back("style " + std::to_string(a) + "," + std::to_string(b)); }
    } g;
    EXPECT_EQ(GraphDefaults(g, 3, 4, 2.0), 7);
    EXPECT_EQ(g.calls, (std::vector<std::string>{"init 3 4 2", "size 0=8", "angle 0", "stacked 0", "style 1,1", "style 1,2",
                                                 "size 1=12", "size 2=8", "size 3=8", "size 4=8", "size 5=8", "size 6=8"}));
}

} // namespace
