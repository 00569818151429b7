// Attachment documents in their "Doc" archives: the names every caller shares, a document
// stored, viewed, edited and put back, a put-back that cannot be written, two processes writing
// one archive, and an archive whose member names point outside the folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "archive_harness.h"
#include "crvm2/filecabinet/attachments.h"
#include "platform/kits/zip/zip_archive.h"
#include "platform/siblings/crvmisc/image_files.h"

namespace {

using namespace crvdata;
namespace fs = std::filesystem;
using cabtest::Company;
using cabtest::python;
using cabtest::readAll;
using cabtest::writeAll;

TEST(AttachmentNames, CopyArchiveAndCommentByTheAttachmentId)
{
    const struct {
        int64_t id;
        const char* copy;
        const char* archive;
        const char* comment;
    } cases[] = {
        {1234, "00001234.pdf", "Doc000012.cvd", "Attached Images 1200 to 1299"},
        {99, "00000099.pdf", "Doc000000.cvd", "Attached Images 0 to 99"},
        {100, "00000100.pdf", "Doc000001.cvd", "Attached Images 100 to 199"},
        {12345678, "12345678.pdf", "Doc123456.cvd", "Attached Images 12345600 to 12345699"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(crvmisc::copyName(c.id, "pdf"), c.copy);
        EXPECT_EQ(crvmisc::archiveName(c.id), c.archive);
        EXPECT_EQ(crvmisc::archiveComment(c.id), c.comment);
    }
}

TEST(AttachmentKinds, CabinetRuleAndPrefixRule)
{
    const struct {
        const char* path;
        const char* cabinet;
        const char* prefix;
        const char* extension;
    } cases[] = {
        {"C:\\Plans\\Plan.tiff", "Bitmap", "Bitmap", "TIFF"},
        {"/jobs/Budget.xlsx", "XL", "XL", "XLSX"},
        {"Notes.htm", "Other", "WebPage", "HTM"},
        {"README", "Other", "Other", "EADME"},
        {"memo.docx", "DOC", "DOC", "DOCX"},
        {"site.JPEG", "JPEG", "JPEG", "JPEG"},
        {"C:\\Photos\\roof.jpg", "JPEG", "JPEG", "JPG"},
        {"deck.pptx", "PPT", "PPT", "PPTX"},
        {"bid.pdf", "PDF", "PDF", "PDF"},
        {"scan.gif", "Bitmap", "Bitmap", "GIF"},
        {"read.txt", "TXT", "TXT", "TXT"},
        {"plan", "Other", "Other", "PLAN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(crvm2::cabinetFileKind(c.path), c.cabinet) << c.path;
        EXPECT_EQ(crvm2::attachmentType(c.path), c.prefix) << c.path;
        EXPECT_EQ(crvm2::cabinetExtension(c.path), c.extension) << c.path;
    }
    for (const char* picture : {"Bitmap", "JPEG", "Employee"})
        EXPECT_TRUE(crvm2::isPictureKind(picture));
    for (const char* document : {"PDF", "DOC", "XL", "PPT", "TXT", "WebPage", "Other"})
        EXPECT_FALSE(crvm2::isPictureKind(document));
}

class Archive : public Company {
protected:
    // A text document attached to vendor 7 through the working copy the cabinet makes.
    int32_t attach(const std::string& body)
    {
        const fs::path source = folder() / "Lien waiver, May.txt";
        writeAll(source, body);
        std::string why;
        int32_t id = 0;
        crv::runMain([&] {
            crvm2::NewAttachment a;
            a.owner = {"APVendor", 7, ""};
            a.path = source.string();
            a.caption = "Lien waiver";
            a.fileKind = crvm2::cabinetFileKind(a.path);
            a.workingCopy = true;
            id = crvm2::addAttachment(a, why);
        });
        EXPECT_NE(id, 0) << why;
        return id;
    }
    // Extracts the document as the cabinet does when the user opens it.
    fs::path view(int32_t id)
    {
        fs::path copy;
        crv::runMain([&] {
            ASSERT_EQ(IMAGES.open(), 0);
            IMG.RecordID = id;
            ASSERT_EQ(IMAGES.fetch(IMAGES.KeyRecordID), 0);
            ASSERT_TRUE(crvmisc::extractImage().ok());
            copy = std::string(PDFFILENAME.clip());
            crvm2::addViewedCopy(uint32_t(id), copy);
            IMAGES.close();
        });
        return copy;
    }
    std::string member(int32_t id, const std::string& name)
    {
        return python("import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1])\nsys.stdout.write(z.read(sys.argv[2]).decode())",
                      {crvmisc::archivePath(id).string(), name});
    }
};

TEST_F(Archive, AnEditedCopyGoesBackIntoItsArchiveAndIsDeleted)
{
    const int32_t id = attach("waiver as signed");
    EXPECT_TRUE(fs::exists(folder() / "Doc000000.cvd"));
    ASSERT_TRUE(fs::exists(std::string(PDFFILENAME.clip()))); // the drop's working copy
    fs::remove(std::string(PDFFILENAME.clip()));
    const fs::path copy = view(id);
    EXPECT_EQ(copy.filename().string(), crvmisc::copyName(id, "TXT"));
    EXPECT_EQ(readAll(copy), "waiver as signed");
    writeAll(copy, "waiver as signed, with the notary's stamp");

    bool back = false;
    crv::runMain([&] { back = crvm2::archiveViewedAttachments(); });
    EXPECT_TRUE(back);
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_EQ(member(id, copy.filename().string()), "waiver as signed, with the notary's stamp");
    EXPECT_EQ(std::system(("unzip -tq " + crvmisc::archivePath(id).string() + " >/dev/null").c_str()), 0);
    // A second pass finds no copy and touches nothing.
    crv::runMain([&] { back = crvm2::archiveViewedAttachments(); });
    EXPECT_TRUE(back);
}

TEST_F(Archive, ACopyThatCannotGoBackIsKeptAndTheUserIsTold)
{
    const int32_t id = attach("certificate 2026");
    const fs::path copy = view(id);
    writeAll(copy, "certificate 2027");
    ASSERT_EQ(::chmod(crvmisc::archivePath(id).c_str(), 0444), 0);

    crv::Script s;
    s.outside.answer("OK", "could not be put back");
    crv::HeadlessDisplay d(s);
    bool back = true;
    crv::runMain([&] { back = crvm2::archiveViewedAttachments(); });
    d.check();
    EXPECT_FALSE(back);
    EXPECT_EQ(readAll(copy), "certificate 2027");
    EXPECT_EQ(member(id, copy.filename().string()), "certificate 2026");
    ASSERT_EQ(crvm2::viewedFilesQueue().size(), 1u);

    // Once the archive takes changes again the next pass puts the edit back.
    ASSERT_EQ(::chmod(crvmisc::archivePath(id).c_str(), 0644), 0);
    crv::runMain([&] { back = crvm2::archiveViewedAttachments(); });
    EXPECT_TRUE(back);
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_EQ(member(id, copy.filename().string()), "certificate 2027");
}

// Two stations put their copies of attachments 1 and 2 back into Doc000000.cvd 200 times each.
TEST_F(Archive, TwoProcessesRearchivingIntoOneArchiveLoseNothing)
{
    const fs::path archive = folder() / "Doc000000.cvd";
    auto station = [&](int64_t id, const char* tag) -> pid_t {
        const pid_t pid = fork();
        if (pid != 0)
            return pid;
        const fs::path own = folder() / tag;
        fs::create_directories(own);
        const fs::path copy = own / crvmisc::copyName(id, "TXT");
        for (int i = 0; i < 200; ++i) {
            std::ofstream(copy, std::ios::binary | std::ios::trunc) << tag << " version " << i;
            if (!crvmisc::putBackCopy(id, copy).ok())
                _exit(1);
        }
        _exit(0);
    };
    const pid_t a = station(1, "a"), b = station(2, "b");
    int sa = 0, sb = 0;
    ASSERT_EQ(waitpid(a, &sa, 0), a);
    ASSERT_EQ(waitpid(b, &sb, 0), b);
    EXPECT_TRUE(WIFEXITED(sa) && WEXITSTATUS(sa) == 0);
    EXPECT_TRUE(WIFEXITED(sb) && WEXITSTATUS(sb) == 0);
    EXPECT_EQ(std::system(("unzip -tq " + archive.string() + " >/dev/null").c_str()), 0);
    EXPECT_EQ(python("import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1])\nassert z.testzip() is None\n"
                     "print(sorted(z.namelist()), z.read('00000001.TXT').decode(), z.read('00000002.TXT').decode())",
                     {archive.string()}),
              "['00000001.TXT', '00000002.TXT'] a version 199 b version 199\n");
}

TEST_F(Archive, AHostileArchiveExtractsNothingOutsideItsFolder)
{
    const fs::path archive = folder() / "Doc000000.cvd";
    python("import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1],'w')\n"
           "for n in ['../x', '/abs', 'C:\\\\x', '..\\\\y', '00000003.TXT/../../z']: z.writestr(n, 'bad')\n"
           "z.writestr('00000004.TXT', 'good')\nz.close()",
           {archive.string()});
    const fs::path into = folder() / "into";
    fs::create_directories(into);
    crv::ZipArchive zip;
    ASSERT_TRUE(zip.open(archive, crv::ZipArchive::Read));
    EXPECT_FALSE(zip.extractAll(into));
    for (const char* name : {"../x", "/abs", "C:\\x", "..\\y", "00000003.TXT/../../z"})
        EXPECT_FALSE(zip.extract(name, into)) << name;
    zip.close();
    EXPECT_TRUE(fs::is_empty(into));
    EXPECT_FALSE(fs::exists(folder() / "x"));
    EXPECT_FALSE(fs::exists(folder() / "z"));
    EXPECT_FALSE(fs::exists("/abs"));

    // The attachment's own member comes out into the copy folder and nothing else does.
    crv::runMain([&] {
        IMG.RecordID = 3;
        EXPECT_FALSE(crvmisc::extractImage().ok());
        EXPECT_TRUE(PDFFILENAME.blank());
        IMG.RecordID = 4;
        ASSERT_TRUE(crvmisc::extractImage().ok());
        EXPECT_EQ(readAll(std::string(PDFFILENAME.clip())), "good");
    });
}

} // namespace
