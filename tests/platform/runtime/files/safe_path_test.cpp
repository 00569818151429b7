#include "platform/runtime/files/safe_path.h"

#include "temp_dir.h"

namespace {

using SafePathTest = TempDir;

TEST_F(SafePathTest, NamesThatLeaveTheFolderAreRefused)
{
    std::filesystem::create_directory(dir / "inner");
    std::filesystem::create_directory_symlink("/etc", dir / "inner" / "out");

    struct Case {
        std::string name;
        bool accepted;
    };
    const Case cases[] = {
        {"Doc000012.cvd", true},
        {"sub/report.pdf", true},
        {"./a.txt", true},
        {"a..b.txt", true},
        {"Export.txt   ", true}, // a clipped field
        {"", false},
        {"   ", false},
        {".", false},
        {"..", false},
        {"../x", false},
        {"a/../../x", false},
        {"a/../b", false},
        {"..\\x", false},
        {"sub\\..\\..\\x", false},
        {"/etc/passwd", false},
        {"\\\\server\\share\\x", false},
        {"C:\\Windows\\x", false},
        {"c:x", false},
        {std::string("a\0b", 3), false},
        {"inner/out/passwd", false}, // through a link that points outside
    };
    for (const Case& c : cases) {
        const crv::InsidePath p = crv::joinInside(dir, c.name);
        EXPECT_EQ(bool(p), c.accepted) << '"' << c.name << "\" " << p.refusal;
        if (!c.accepted) {
            EXPECT_NE(p.refusal.find("file name"), std::string::npos);
        }
    }
    EXPECT_EQ(crv::joinInside(dir, "sub\\report.pdf").path, dir / "sub" / "report.pdf");
}

} // namespace
