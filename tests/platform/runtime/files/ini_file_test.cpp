#include "platform/runtime/files/ini_file.h"

#include <sys/stat.h>

#include <thread>

#include "temp_dir.h"

namespace {

using IniFileTest = TempDir;

const std::string kForeign =
    "; written by another program\r\n"
    "[Wexmoor Corvana]\r\n"
    "OverviewOnStartup = 1\r\n"
    "AttachmentCaption=\"F\"\r\n"
    "UQColumnName Case=UPR\r\n"
    "\r\n"
    "[Email]\r\n"
    "Server=mail.example.com\r\n"
    "  ; keep me\r\n"
    "Port=25\r\n";

TEST_F(IniFileTest, ChangesKeepEverythingElseOfAnotherProgramsFile)
{
    const auto path = dir / "CNSetup.ini";
    spit(path, kForeign);
    crv::IniFile ini(path);

    EXPECT_EQ(ini.get("wexmoor corvana", "overviewonstartup"), "1"); // case-insensitive, trimmed
    EXPECT_EQ(ini.get("Wexmoor Corvana", "AttachmentCaption"), "F"); // quotes removed
    EXPECT_EQ(ini.get("Wexmoor Corvana", "uqcolumnname case"), "UPR");
    EXPECT_EQ(ini.get("Wexmoor Corvana", "IconSet", "Standard"), "Standard");
    EXPECT_EQ(ini.get("Nowhere", "Port", "x"), "x");

    ASSERT_TRUE(ini.put("WEXMOOR CORVANA", "overviewonstartup", "0").ok());
    ASSERT_TRUE(ini.put("Wexmoor Corvana", "IconSet", "Institutional").ok());
    ASSERT_TRUE(ini.put("Email", "AuthUser", "ann").ok());
    ASSERT_TRUE(ini.put("Corvana", "PREmployees", "1").ok());

    EXPECT_EQ(slurp(path),
              "; written by another program\r\n"
              "[Wexmoor Corvana]\r\n"
              "OverviewOnStartup=0\r\n"
              "AttachmentCaption=\"F\"\r\n"
              "UQColumnName Case=UPR\r\n"
              "IconSet=Institutional\r\n"
              "\r\n"
              "[Email]\r\n"
              "Server=mail.example.com\r\n"
              "  ; keep me\r\n"
              "Port=25\r\n"
              "AuthUser=ann\r\n"
              "\r\n"
              "[Corvana]\r\n"
              "PREmployees=1\r\n");

    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"Wexmoor Corvana", "Email", "Corvana"}));
    EXPECT_EQ(ini.keys("email"), (std::vector<std::string>{"Server", "Port", "AuthUser"}));

    ASSERT_TRUE(ini.removeKey("email", "SERVER").ok());
    ASSERT_TRUE(ini.removeSection("wexmoor corvana").ok());
    EXPECT_EQ(slurp(path),
              "; written by another program\r\n"
              "[Email]\r\n"
              "  ; keep me\r\n"
              "Port=25\r\n"
              "AuthUser=ann\r\n"
              "\r\n"
              "[Corvana]\r\n"
              "PREmployees=1\r\n");
}

TEST_F(IniFileTest, SeesAndKeepsEditsMadeMeanwhileByOthers)
{
    const auto path = dir / "Corvana.ini";
    crv::IniFile a(path), b(path);
    EXPECT_EQ(a.get("Wexmoor Corvana", "FileCabinetRestraints", "111110"), "111110"); // no file yet

    ASSERT_TRUE(b.put("Wexmoor Corvana", "FileCabinetRestraints", "000001").ok());
    EXPECT_EQ(a.get("Wexmoor Corvana", "FileCabinetRestraints"), "000001");

    // Another program rewrites the file in place, LF endings, same length.
    spit(path, "[Wexmoor Corvana]\nFileCabinetRestraints=000002\n");
    EXPECT_EQ(b.get("Wexmoor Corvana", "FileCabinetRestraints"), "000002");

    ASSERT_TRUE(a.put("Wexmoor Corvana", "PREmployees", "1").ok());
    EXPECT_EQ(slurp(path), "[Wexmoor Corvana]\nFileCabinetRestraints=000002\nPREmployees=1\n");
}

TEST_F(IniFileTest, AByteOrderMarkDoesNotHideTheFirstSection)
{
    const auto path = dir / "CNSetup.ini";
    spit(path, "\xEF\xBB\xBF[Email]\r\nServer=mail.example.com\r\n");
    crv::IniFile ini(path);
    EXPECT_EQ(ini.get("email", "server"), "mail.example.com");
    ASSERT_TRUE(ini.put("Email", "Port", "587").ok());
    EXPECT_EQ(slurp(path), "\xEF\xBB\xBF[Email]\r\nServer=mail.example.com\r\nPort=587\r\n");
}

TEST_F(IniFileTest, WritersAtTheSameTimeKeepEachOthersKeys)
{
    const auto path = dir / "crvm2.INI";
    std::vector<std::thread> writers;
    for (int i = 0; i < 8; ++i)
        writers.emplace_back([&, i] {
            crv::IniFile own(path); // as another process would have
            own.put("crvm2", "Width" + std::to_string(i), std::to_string(i));
        });
    for (auto& w : writers)
        w.join();
    crv::IniFile ini(path);
    EXPECT_EQ(ini.keys("crvm2").size(), 8u);
}

TEST_F(IniFileTest, RefusesNamesAndValuesThatWouldAddLines)
{
    const auto path = dir / "crvm2.INI";
    crv::IniFile ini(path);
    ASSERT_TRUE(ini.put("crvm2", "Width", "10").ok());
    const std::string before = slurp(path);

    struct Case {
        const char *section, *key, *value, *why;
    } cases[] = {
        {"crvm2", "Title", "x\r\n[Email]\r\nAuthPassword=y", "cannot hold a line break"},
        {"crvm2", "a=b", "1", "cannot be blank, hold \"=\""},
        {"crv]m2", "a", "1", "section name cannot be blank or hold \"]\""},
        {"crvm2", " ", "1", "name cannot be blank"},
        {"crvm2", ";x", "1", "begin with \"[\", \";\" or \"#\""},
    };
    for (const Case& c : cases) {
        const crv::IoResult r = ini.put(c.section, c.key, c.value);
        EXPECT_FALSE(r.ok()) << c.key;
        EXPECT_NE(r.message.find(c.why), std::string::npos) << c.key << ": " << r.message;
    }
    EXPECT_EQ(slurp(path), before);
    EXPECT_EQ(ini.get("Email", "AuthPassword", "none"), "none");
}

} // namespace

namespace {

mode_t modeOf(const std::filesystem::path& p)
{
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

// The setup file holds the mail password: a file the program makes is the user's alone, while
// a file that exists keeps what its owner chose.
TEST_F(IniFileTest, ANewSettingsFileIsTheUsersAloneAndAnExistingOneKeepsItsMode)
{
    crv::IniFile made(dir / "CNSetup.ini");
    ASSERT_TRUE(made.put("Email", "AuthPassword", "s3cret").ok());
    EXPECT_EQ(modeOf(dir / "CNSetup.ini"), 0600u);

    spit(dir / "crvm2.INI", "[crvm2]\r\n");
    ASSERT_EQ(::chmod((dir / "crvm2.INI").c_str(), 0664), 0);
    crv::IniFile shared(dir / "crvm2.INI");
    ASSERT_TRUE(shared.put("crvm2", "Width", "10").ok());
    EXPECT_EQ(modeOf(dir / "crvm2.INI"), 0664u);
}

} // namespace
