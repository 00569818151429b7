// What keeps a user's documents: a copy that could not go back into its archive is opened again,
// never replaced; working copies of two companies keep apart; two stations attaching at once
// each get their own numbers; a run killed while attaching leaves the record and its document
// both or neither, and the next opening clears what it left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "cabinet_harness.h"
#include "crvm2/frame/open_document.h"
#include "platform/kits/zip/zip_archive.h"
#include "platform/siblings/crvmisc/image_files.h"
#include "tests/platform/runtime/data/child_process.h"

namespace {

using namespace crvdata;
namespace fs = std::filesystem;
using cabtest::Cabinet;
using cabtest::runCabinet;
using cabtest::readAll;
using cabtest::writeAll;

// The user's program for documents: it writes what the user typed into the file it is given.
struct Editor {
    std::vector<std::string> opened, shown; // the paths, and what each held when it opened
    std::string typing;
    std::function<void()> meanwhile; // what else happens while the document is open
    Editor()
    {
        crvm2::setDocumentOpener([this](const std::string& name) {
            opened.push_back(name);
            shown.push_back(readAll(name));
            if (!typing.empty())
                writeAll(name, typing);
            typing.clear(); // the user types once; later openings only show
            if (meanwhile)
                meanwhile();
            return 42;
        });
    }
    ~Editor() { crvm2::setDocumentOpener({}); }
};

// Every record's member is there and every member has its record.
std::string membersAndRecords(const fs::path& folder, const std::set<int64_t>& records)
{
    std::set<int64_t> members;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("Doc", 0) != 0)
            continue;
        if (name.size() != 13)
            return "stray " + name;
        crv::ZipArchive zip;
        if (!zip.open(it->path(), crv::ZipArchive::Read))
            return zip.error();
        for (const crv::ZipMember& m : zip.members())
            members.insert(std::stoll(m.name.substr(0, 8)));
    }
    return members == records ? "" : std::to_string(members.size()) + " members, " + std::to_string(records.size()) + " records";
}

class Documents : public Cabinet {
protected:
    std::set<int64_t> records()
    {
        std::set<int64_t> ids;
        crv::runMain([&] {
            IMAGES.open();
            IMAGES.set();
            while (IMAGES.next() == 0)
                ids.insert(IMG.RecordID);
            IMAGES.close();
        });
        return ids;
    }
};

TEST_F(Documents, AKeptCopyIsOpenedAgainAndNeverReplacedByTheArchive)
{
    const fs::path waiver = folder() / "waiver.txt";
    writeAll(waiver, "as signed");
    Editor editor;
    crv::Script s;
    auto& cab = s.window("File Cabinet");
    cab.expand("?RELTREE", 1).choose("?RELTREE", 2).drop("?IMAGELIST", {waiver.string()});
    cab.mouse("?REGION1", "up", 5, 5).press("Close");
    runCabinet(s);
    ASSERT_EQ(editor.opened.size(), 1u);
    const fs::path copy = editor.opened[0];
    const int64_t id = *records().begin();

    // The archive will not take the copy back: it is kept, the user told once.
    ASSERT_EQ(::chmod(crvmisc::archivePath(id).c_str(), 0444), 0);
    fs::remove(waiver); // nothing to fall back on but the archive
    editor.typing = "as signed, with the notary's stamp";
    crv::Script again;
    auto& c2 = again.window("File Cabinet");
    c2.expand("?RELTREE", 1).choose("?RELTREE", 2).mouse("?REGION1", "up", 5, 5);
    c2.mouse("?REGION1", "up", 5, 5).answer("OK", "The copy is kept, with any changes made to it.");
    c2.mouse("?REGION1", "up", 5, 5).read("third"); // no second box: the copy is simply opened again
    c2.press("Close");
    runCabinet(again);
    ASSERT_EQ(editor.opened.size(), 4u);
    for (const std::string& o : editor.opened)
        EXPECT_EQ(o, copy.string());
    EXPECT_EQ(readAll(copy), "as signed, with the notary's stamp");

    // A later run, once the archive takes changes, puts the edit back before anything else.
    ASSERT_EQ(::chmod(crvmisc::archivePath(id).c_str(), 0644), 0);
    editor.typing.clear();
    crv::Script later;
    later.window("File Cabinet").press("Close");
    runCabinet(later);
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_EQ(cabtest::python("import zipfile,sys\nsys.stdout.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]).decode())",
                              {crvmisc::archivePath(id).string(), copy.filename().string()}),
              "as signed, with the notary's stamp");
}

// One user, two companies, each with its attachment 1. Company X's copy holds an edit that its
// archive does not take yet; company Y's document opens as Y's, and X's edit stays.
TEST_F(Documents, TwoCompaniesOfOneUserKeepTheirWorkingCopiesApart)
{
    const fs::path mine = folder() / "x.txt";
    writeAll(mine, "company X's drawing");
    Editor editor;
    editor.typing = "company X's drawing, revised";
    editor.meanwhile = [&] { ::chmod((folder() / "Doc000000.cvd").c_str(), 0444); };
    crv::Script x;
    x.window("File Cabinet")
        .expand("?RELTREE", 1)
        .choose("?RELTREE", 2)
        .drop("?IMAGELIST", {mine.string()})
        .mouse("?REGION1", "up", 5, 5)
        .press("Close");
    x.outside.answer("OK", "The copy is kept");
    runCabinet(x);
    ASSERT_EQ(editor.opened.size(), 1u);

    crv::test::TempCompany other;
    crv::test::openAsProgram(other.path());
    crv::test::writeSettings([](SYSTEMS_Record& r) { r.CompanyName = "Other Books"; });
    add(USERFILE, [] {
        USR.UserID = "ANN";
        USR.APVendorListing = 1;
    });
    vendor(7, "Acme Supply", 1);
    const fs::path theirs = fs::path(other.path()) / "y.txt";
    writeAll(theirs, "company Y's confidential bid");
    editor.typing.clear();
    editor.meanwhile = {};
    crv::Script y;
    y.window("File Cabinet")
        .expand("?RELTREE", 1)
        .choose("?RELTREE", 2)
        .drop("?IMAGELIST", {theirs.string()})
        .mouse("?REGION1", "up", 5, 5)
        .press("Close");
    runCabinet(y);
    ASSERT_EQ(editor.opened.size(), 2u);
    EXPECT_EQ(fs::path(editor.opened[0]).filename(), fs::path(editor.opened[1]).filename()) << "both are attachment 1";
    EXPECT_NE(fs::path(editor.opened[0]).parent_path(), fs::path(editor.opened[1]).parent_path());
    EXPECT_EQ(editor.shown[1], "company Y's confidential bid");
    EXPECT_EQ(readAll(editor.opened[0]), "company X's drawing, revised");
    crv::test::openAsProgram(folder().string());
    ::chmod((folder() / "Doc000000.cvd").c_str(), 0644);
}

// The child: a station attaching CRV_ATTACH_COUNT files to vendor 7, as fast as it can.
TEST(DISABLED_Child, Attach)
{
    const char* folder = crv::test::childFolder();
    ASSERT_NE(folder, nullptr);
    crvdata::registerAllFiles();
    crvdata::resetGlobals();
    crv::test::openAsProgram(folder);
    USERID = "ANN";
    const int count = std::atoi(std::getenv("CRV_ATTACH_COUNT"));
    const std::string tag = std::getenv("CRV_ATTACH_TAG");
    char ready = 'r';
    (void)!write(crv::test::childFd(), &ready, 1);
    crv::runMain([&] {
        for (int i = 0; count == 0 || i < count; ++i) {
            const fs::path source = fs::path(folder) / (tag + "-" + std::to_string(i % 50) + ".txt");
            writeAll(source, tag + " document " + std::to_string(i));
            crvm2::NewAttachment a;
            a.owner = {"APVendor", 7, ""};
            a.path = source.string();
            a.fileKind = "TXT";
            a.workingCopy = true;
            std::string why;
            if (crvm2::addAttachment(a, why) == 0) {
                std::fprintf(stderr, "%s\n", why.c_str());
                _exit(1);
            }
        }
    });
}

pid_t station(const fs::path& folder, const std::string& tag, int count)
{
    setenv("CRV_ATTACH_COUNT", std::to_string(count).c_str(), 1);
    setenv("CRV_ATTACH_TAG", tag.c_str(), 1);
    return crv::test::startAndWait("DISABLED_Child.Attach", folder.string());
}

TEST_F(Documents, TwoStationsAttachingAtOnceEachGetTheirOwnNumbers)
{
    const pid_t a = station(folder(), "a", 40), b = station(folder(), "b", 40);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    int sa = 0, sb = 0;
    ASSERT_EQ(waitpid(a, &sa, 0), a);
    ASSERT_EQ(waitpid(b, &sb, 0), b);
    EXPECT_TRUE(WIFEXITED(sa) && WEXITSTATUS(sa) == 0) << sa;
    EXPECT_TRUE(WIFEXITED(sb) && WEXITSTATUS(sb) == 0) << sb;
    crv::test::reopenAsProgram();
    EXPECT_EQ(q("SELECT COUNT(*) FROM IMAGES"), 80);
    EXPECT_EQ(q("SELECT COUNT(DISTINCT RecordID) FROM IMAGES"), 80);
    EXPECT_EQ(membersAndRecords(folder(), records()), "");
    EXPECT_EQ(std::system(("unzip -tq " + (folder() / "Doc000000.cvd").string() + " >/dev/null").c_str()), 0);
}

// A station killed at any moment of its attaching leaves, once the cabinet opens again, every
// record with its document and every document with its record, and no half-written archive.
TEST_F(Documents, AKillWhileAttachingLeavesBothOrNeither)
{
    for (int run = 0; run < 6; ++run) {
        SCOPED_TRACE(run);
        const pid_t p = station(folder(), "k" + std::to_string(run), 0);
        ASSERT_GT(p, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(40 + 37 * run));
        ::kill(p, SIGKILL);
        int st = 0;
        ASSERT_EQ(waitpid(p, &st, 0), p);
        // The files it attached from are gone too: nothing can be mended from them.
        for (int i = 0; i < 50; ++i)
            fs::remove(folder() / ("k" + std::to_string(run) + "-" + std::to_string(i) + ".txt"));
        crv::test::reopenAsProgram();
        crv::Script s;
        s.window("File Cabinet").press("Close");
        runCabinet(s);
        EXPECT_EQ(membersAndRecords(folder(), records()), "");
        }
    crv::test::reopenAsProgram();
}

// What a crash left, found when the cabinet opens: a half-written archive, a member whose
// record was never saved, and a record whose member is missing while its source file is there.
TEST_F(Documents, OpeningClearsWhatACrashedRunLeft)
{
    const fs::path plan = folder() / "plan.txt";
    writeAll(plan, "floor plan");
    std::string why;
    int32_t kept = 0;
    crv::runMain([&] {
        crvm2::NewAttachment a;
        a.owner = {"APVendor", 7, ""};
        a.path = plan.string();
        a.fileKind = "TXT";
        kept = crvm2::addAttachment(a, why);
    });
    ASSERT_NE(kept, 0) << why;
    const std::string member = crvmisc::storedMemberName(kept);
    ASSERT_FALSE(member.empty());
    {
        crv::ZipArchive zip;
        ASSERT_TRUE(zip.open(folder() / "Doc000000.cvd", crv::ZipArchive::Update));
        ASSERT_TRUE(zip.addBytes("00000050.TXT", "never recorded"));
        ASSERT_TRUE(zip.remove(member));
        ASSERT_TRUE(zip.close());
    }
    writeAll(folder() / "Doc000000.cvd.Ab12Cd", "half an archive");
    crv::Script s;
    s.window("File Cabinet").press("Close");
    runCabinet(s);
    EXPECT_FALSE(fs::exists(folder() / "Doc000000.cvd.Ab12Cd"));
    EXPECT_EQ(cabtest::python("import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1])\nprint(z.namelist(), "
                              "z.read(z.namelist()[0]).decode())",
                              {(folder() / "Doc000000.cvd").string()}),
              "['" + member + "'] floor plan\n");
}


// Delete takes the record and its document; an archive that takes no change refuses it first,
// and both stay.
TEST_F(Documents, DeleteTakesBothOrRefusesBeforeAnythingGoes)
{
    const fs::path a = folder() / "a.txt", b = folder() / "b.txt";
    writeAll(a, "first");
    writeAll(b, "second");
    crv::Script s;
    auto& cab = s.window("File Cabinet");
    cab.expand("?RELTREE", 1).choose("?RELTREE", 2).drop("?IMAGELIST", {a.string(), b.string()});
    cab.choose("?IMAGELIST", 1).press("Delete").answer("&Yes", "delete the highlighted attachment");
    cab.press("Close");
    runCabinet(s);
    EXPECT_EQ(q("SELECT COUNT(*) FROM IMAGES"), 1);
    EXPECT_EQ(membersAndRecords(folder(), records()), "");

    ASSERT_EQ(::chmod((folder() / "Doc000000.cvd").c_str(), 0444), 0);
    crv::Script refused;
    auto& r = refused.window("File Cabinet");
    r.expand("?RELTREE", 1).choose("?RELTREE", 2).choose("?IMAGELIST", 1).press("Delete");
    r.answer("&Yes", "delete the highlighted attachment").answer("OK", "read-only").press("Close");
    runCabinet(refused);
    ::chmod((folder() / "Doc000000.cvd").c_str(), 0644);
    EXPECT_EQ(q("SELECT COUNT(*) FROM IMAGES"), 1);
    EXPECT_EQ(membersAndRecords(folder(), records()), "");
}

} // namespace
