#include "platform/runtime/files/line_file.h"

#include "temp_dir.h"

namespace {

using LineFileTest = TempDir;

TEST_F(LineFileTest, ReadsCrLfAndLfLinesAndWritesCrLf)
{
    const auto path = dir / "BankImport.txt";
    spit(path, "OFXHEADER:100\r\nDATA:OFXSGML\n\r\n<OFX>\rx\r\n<STMTTRN>");
    std::vector<std::string> lines;
    ASSERT_TRUE(crv::readLines(path, lines).ok());
    EXPECT_EQ(lines, (std::vector<std::string>{"OFXHEADER:100", "DATA:OFXSGML", "", "<OFX>\rx", "<STMTTRN>"}));

    ASSERT_TRUE(crv::writeLines(path, {"a", "", "b"}).ok());
    EXPECT_EQ(slurp(path), "a\r\n\r\nb\r\n");
    ASSERT_TRUE(crv::appendLine(path, "c", crv::LineEnd::Lf).ok());
    EXPECT_EQ(slurp(path), "a\r\n\r\nb\r\nc\n");

    EXPECT_EQ(crv::readLines(dir / "missing.txt", lines).code, crv::kFileNotFound);
    EXPECT_EQ(crv::readLines(dir / "no" / "missing.txt", lines).code, crv::kPathNotFound);
}

TEST_F(LineFileTest, ReaderReturnsToALineByItsPosition)
{
    const auto path = dir / "Import.txt";
    spit(path, "first\r\nsecond\r\nthird");
    crv::LineReader r;
    ASSERT_TRUE(r.open(path).ok());
    std::string line;
    std::vector<uint64_t> at;
    while (r.next(line))
        at.push_back(r.position());
    EXPECT_EQ(at, (std::vector<uint64_t>{0, 7, 15}));
    EXPECT_EQ(line, "third");

    ASSERT_TRUE(r.seek(7));
    ASSERT_TRUE(r.next(line));
    EXPECT_EQ(line, "second");
    EXPECT_EQ(r.position(), 7u);
}

} // namespace
