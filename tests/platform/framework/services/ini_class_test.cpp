// Settings through IniClass in a file that other programs share.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/framework/services/ini_class.h"

using namespace crv;
namespace fs = std::filesystem;

namespace {

class IniClassTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("ini_class_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        path = dir / "crvm2.INI";
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    std::string read() const
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir, path;
};

TEST_F(IniClassTest, ChangesKeepAnotherProgramsSectionsCommentsAndLineEndings)
{
    write("; written by the host\r\n"
          "[Wexmoor Corvana]\r\n"
          "AttachmentCaption=F\r\n"
          "\r\n"
          "[ReportManager]\r\n"
          "ReportColumnWidth = 80 \r\n");
    IniClass ini;
    ini.init(path);
    EXPECT_EQ(ini.fetch("reportmanager", "REPORTCOLUMNWIDTH", "10"), "80");
    EXPECT_EQ(ini.fetch("ReportManager", "Missing", "10"), "10");
    EXPECT_EQ(ini.fetchNumber("ReportManager", "ReportColumnWidth"), Number(80));

    ASSERT_TRUE(ini.update("ReportManager", "ReportColumnWidth", Value(96)));
    ASSERT_TRUE(ini.update("ReportManager", "Choice", Value("Checks  ")));
    ASSERT_TRUE(ini.update("Form Manager", "Open", Value(1)));
    EXPECT_EQ(read(), "; written by the host\r\n"
                      "[Wexmoor Corvana]\r\n"
                      "AttachmentCaption=F\r\n"
                      "\r\n"
                      "[ReportManager]\r\n"
                      "ReportColumnWidth=96\r\n"
                      "Choice=Checks\r\n"
                      "\r\n"
                      "[Form Manager]\r\n"
                      "Open=1\r\n");

    ASSERT_TRUE(ini.deleteKey("ReportManager", "Choice"));
    ASSERT_TRUE(ini.deleteSection("Form Manager"));
    EXPECT_FALSE(ini.tryFetch("ReportManager", "Choice"));
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"Wexmoor Corvana", "ReportManager"}));

    // Another program's edit is seen and kept by the next change.
    write(read() + "[Email]\r\nServer=mail\r\n");
    ASSERT_TRUE(ini.update("ReportManager", "ReportColumnWidth", Value(100)));
    EXPECT_EQ(ini.fetch("Email", "Server"), "mail");
    EXPECT_NE(read().find("AttachmentCaption=F\r\n"), std::string::npos);
}

TEST_F(IniClassTest, MissingFileGivesDefaultsAndIsCreatedOnUpdate)
{
    IniClass ini;
    ini.init(path);
    EXPECT_EQ(ini.fetch("A", "B", "dflt"), "dflt");
    ASSERT_TRUE(ini.update("A", "B", Value("x")));
    IniClass other;
    other.init(path);
    EXPECT_EQ(other.fetch("A", "B"), "x");
}

TEST_F(IniClassTest, UnusableNamesAreRefusedWithAReason)
{
    IniClass ini;
    ini.init(path);
    EXPECT_FALSE(ini.update("A", "key=1", Value("x")));
    EXPECT_EQ(ini.error(), "A setting's name cannot be blank, hold \"=\" or begin with \"[\", \";\" or \"#\"");
    EXPECT_FALSE(ini.update("A", "B", Value("two\nlines")));
    EXPECT_FALSE(fs::exists(path) && read().find("two") != std::string::npos);

    IniClass closed;
    EXPECT_EQ(closed.fetch("A", "B", "d"), "d");
    EXPECT_FALSE(closed.update("A", "B", Value("x")));
}

TEST_F(IniClassTest, RelativeNameIsTakenFromTheCurrentFolder)
{
    const fs::path was = fs::current_path();
    fs::current_path(dir);
    IniClass ini;
    ini.init("crvm2.INI");
    fs::current_path(was);
    ASSERT_TRUE(ini.update("S", "K", Value("v"))); // still the file in dir
    EXPECT_EQ(read(), "[S]\r\nK=v\r\n");
}

} // namespace
