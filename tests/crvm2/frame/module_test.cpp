// The module's load, CRVM2:INIT, CRVM2:KILL and unload, as the host sees them.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "crvm2/frame/clipboard_menu.h"
#include "crvm2/frame/module.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/frame/trace_log.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/services/auto_entry_class.h"
#include "platform/framework/services/error_class.h"
#include "platform/framework/services/ini_class.h"
#include "platform/framework/window/window_service.h"

namespace fs = std::filesystem;
using namespace crvm2;

namespace {

// A host's error handler that keeps what it was told instead of showing it.
struct HostErrors : crv::ErrorClass {
    std::set<std::string> files;
    int fileError(int, std::string_view, std::string_view file) override
    {
        files.insert(std::string(file));
        return 0;
    }
};

class ModuleLife : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("frame-module-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "tmp");
        old = fs::current_path();
        fs::current_path(dir);
        oldTmp = getenv("TMPDIR") ? getenv("TMPDIR") : "";
        setenv("TMPDIR", (dir / "tmp").c_str(), 1);
        setCommandLine({"/opt/Corvana/Corvana"});
    }
    void TearDown() override
    {
        moduleUnload();
        setCommandLine({});
        if (oldTmp.empty()) unsetenv("TMPDIR");
        else setenv("TMPDIR", oldTmp.c_str(), 1);
        fs::current_path(old);
        fs::remove_all(dir);
    }
    std::vector<std::string> traceLines()
    {
        std::vector<std::string> lines;
        std::ifstream in(traceFile());
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    void expectEveryManagerReportsTo(crv::FileErrorHandler* handler)
    {
        const auto& all = moduleFileManagers();
        ASSERT_EQ(all.size(), 224u);
        for (crv::FileManager* m : all) ASSERT_EQ(m->errors(), handler) << m->label();
    }
    fs::path dir, old;
    std::string oldTmp;
};

TEST_F(ModuleLife, LoadUsesTheModulesOwnObjectsAndTheSettingsFileInTheCurrentFolder)
{
    moduleLoad();
    ASSERT_NE(moduleOwnErrors(), nullptr);
    EXPECT_EQ(ModuleErrors, moduleOwnErrors());
    EXPECT_EQ(ModuleIni, moduleOwnIni());
    EXPECT_EQ(fs::absolute(ModuleIni->fileName()), dir / "crvm2.INI");
    EXPECT_EQ(moduleState().spellLanguage.str(), "en_US");
    EXPECT_EQ(moduleState().spellSettingsFile.str(), (dir / "sol.ini").string());
}

TEST_F(ModuleLife, RememberedEntriesLiveInTheCompanyFolderNotWhereTheProgramWasStarted)
{
    const fs::path company = dir / "company";
    fs::create_directories(company);
    crvdata::DATAPATH = company.string();
    moduleLoad();
    crvdata::DATAPATH = "";
    EXPECT_EQ(std::string(moduleState().typeAheadFolder.str()), company.string() + "/");
    EXPECT_TRUE(fs::exists(company / "EasyAutoEntry.cvd"));
    EXPECT_NE(crv::autoEntryStore(), nullptr);
    EXPECT_FALSE(fs::exists(dir / "EasyAutoEntry.cvd"));
}

TEST_F(ModuleLife, WithoutACompanyNothingIsRememberedAndNoFileIsMade)
{
    moduleLoad();
    EXPECT_EQ(std::string(moduleState().typeAheadFolder.clip()), "");
    EXPECT_EQ(crv::autoEntryStore(), nullptr);
    EXPECT_FALSE(fs::exists(dir / "EasyAutoEntry.cvd"));
}

TEST_F(ModuleLife, InitWithNothingGivesTheModulesOwnHandlerToEveryFileManager)
{
    moduleLoad();
    Crvm2Init(nullptr, nullptr);
    EXPECT_TRUE(moduleState().initialised);
    EXPECT_EQ(ModuleErrors, moduleOwnErrors());
    EXPECT_EQ(ModuleIni, moduleOwnIni());
    expectEveryManagerReportsTo(moduleOwnErrors());
}

TEST_F(ModuleLife, OnlyTheFirstInitCounts)
{
    moduleLoad();
    HostErrors first, second;
    crv::IniClass firstIni, secondIni;
    Crvm2Init(&first, &firstIni);
    Crvm2Init(&second, &secondIni);
    EXPECT_EQ(ModuleErrors, &first);
    EXPECT_EQ(ModuleIni, &firstIni);
    expectEveryManagerReportsTo(&first);
}

TEST_F(ModuleLife, InitWithOnlySettingsKeepsTheModulesHandler)
{
    moduleLoad();
    crv::IniClass host;
    Crvm2Init(nullptr, &host);
    EXPECT_EQ(ModuleIni, &host);
    EXPECT_EQ(ModuleErrors, moduleOwnErrors());
    expectEveryManagerReportsTo(moduleOwnErrors());
}

TEST_F(ModuleLife, EveryFileManagerReportsItsFailuresThroughTheAdoptedHandler)
{
    moduleLoad();
    HostErrors host;
    Crvm2Init(&host, nullptr);
    // A fetch from a file that is not open fails on every file and is reported.
    for (crv::FileManager* m : moduleFileManagers()) m->fetch(crv::data::KeyRef{0});
    EXPECT_EQ(host.files.size(), 224u);
    EXPECT_TRUE(host.files.count("GLTRANS"));
    EXPECT_TRUE(host.files.count("USERLOG"));
}

TEST_F(ModuleLife, KillOnlyMarksTheEndAndUnloadReleasesEverything)
{
    moduleLoad();
    crv::IniClass host;
    Crvm2Init(nullptr, &host);
    Crvm2Kill();
    EXPECT_TRUE(moduleState().finished);
    EXPECT_EQ(ModuleIni, &host); // still usable until the library goes
    moduleUnload();
    EXPECT_EQ(ModuleErrors, nullptr);
    EXPECT_EQ(ModuleIni, nullptr);
    // The handler that went with the library is nobody's any more.
    expectEveryManagerReportsTo(nullptr);
}

TEST_F(ModuleLife, LoadGivesEveryWindowTheClipboardMenuAndUnloadTakesItBack)
{
    const size_t kits = crv::windowKits().services.size();
    moduleLoad();
    EXPECT_EQ(crv::windowKits().services.size(), kits + 2) << "the clipboard menu and the divider fitting";
    removeClipboardMenu(); // what a window test does after it installed the menu itself
    installClipboardMenu();
    moduleUnload();
    EXPECT_EQ(crv::windowKits().services.size(), kits);
}

TEST_F(ModuleLife, AHostsHandlerOutlivesTheModule)
{
    moduleLoad();
    HostErrors host;
    Crvm2Init(&host, nullptr);
    moduleUnload();
    expectEveryManagerReportsTo(&host);
    for (crv::FileManager* m : moduleFileManagers()) m->setErrors(nullptr);
}

TEST_F(ModuleLife, TraceLinesAtStartAndEndWhenTheCommandLineAsks)
{
    setCommandLine({"/opt/Corvana/CORVANA", "/NetAll"});
    moduleLoad();
    moduleUnload();
    const auto lines = traceLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "[Nettalk Template] NetTalk Template version 3.45");
    EXPECT_EQ(lines[2], "[Nettalk Template] NetTalk Object version 3.45 in application /opt/corvana/corvana");
    EXPECT_EQ(lines[3], lines[0]);
    EXPECT_EQ(lines[4], lines[1]);
    EXPECT_EQ(lines[5], "[Nettalk Template] Closing Down NetTalk (Object) version 3.45 in application /opt/corvana/corvana");
}

TEST_F(ModuleLife, TraceSwitches)
{
    struct Case {
        std::vector<std::string> args;
        bool wanted;
    } cases[] = {
        {{"p"}, false},
        {{"p", "/nettalklog"}, true},
        {{"p", "/nettalklogerrors"}, true},
        {{"p", "/neterrors"}, true},
        {{"p", "/netall"}, true},
        {{"p", "/netall", "/netnolog"}, false},
        {{"p", "/netnolog", "/nettalklog"}, false},
        {{"/netall"}, false}, // the program's own name is no switch
    };
    for (const Case& c : cases) EXPECT_EQ(traceWanted(c.args), c.wanted) << c.args.back();
}

TEST_F(ModuleLife, NoTraceLinesWithNetNoLog)
{
    setCommandLine({"corvana", "/netnolog", "/netall"});
    moduleLoad();
    moduleUnload();
    EXPECT_FALSE(fs::exists(traceFile()));
}

TEST_F(ModuleLife, TheTraceLogIsTheUsersOwnAndNeverWrittenThroughALink)
{
    const fs::path mine = dir / "tmp" / ("crvm2-" + std::to_string(::geteuid()));
    EXPECT_EQ(traceFile(), mine / "nettalk.log");
    traceLine("first");
    EXPECT_EQ(traceLines(), std::vector<std::string>{"first"});
    EXPECT_EQ(fs::status(traceFile()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    fs::remove(traceFile());
    std::ofstream(dir / "victim") << "kept\n";
    fs::create_symlink(dir / "victim", traceFile());
    traceLine("through the link");
    std::ifstream in(dir / "victim");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all, "kept\n");
}

TEST_F(ModuleLife, TypeAheadFolderEndsInOneSlash)
{
    EXPECT_EQ(typeAheadFolderOf("/data/company"), "/data/company/");
    EXPECT_EQ(typeAheadFolderOf("/data/company/"), "/data/company/");
    EXPECT_EQ(typeAheadFolderOf("/"), "/");
}

TEST_F(ModuleLife, TheSystemsCommandLineNamesThisProgram)
{
    setCommandLine({});
    const auto args = commandLine();
    ASSERT_FALSE(args.empty());
    EXPECT_NE(args[0].find("frame_tests"), std::string::npos);
}

} // namespace
