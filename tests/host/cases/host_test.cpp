// The corvana program as a person or a script runs it, over a small module of the tests'.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "tests/crvm2/overview/dashboard/sql.h"
#include "tests/platform/crvdata/generated_demo.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int rc = -1;
    std::string out, err;
};

std::string slurp(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Host : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("corvana-host-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    Outcome corvana(const std::string& args, const std::string& env = "")
    {
        fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
        // The station's settings of each company go under the test's own configuration folder.
        std::string cmd = "XDG_CONFIG_HOME='" + (dir / "config").string() + "' " + env + " '" + std::string(CORVANA) + "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
        Outcome r;
        int status = std::system(cmd.c_str());
        r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = slurp(out), r.err = slurp(err);
        return r;
    }
    std::string script(const std::string& name) { return std::string(HOST_TESTS) + "/scripts/" + name; }
    std::string common() { return "--data '" + (dir / "company").string() + "' --module '" + TEST_MODULE + "'"; }

    fs::path dir;
};

TEST_F(Host, ScriptRunsTheProcedureHeadlessAndPrintsTheWindowDumps)
{
    Outcome r = corvana(common() + " --run greet --script '" + script("greet.json") + "' /netall");
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, slurp(std::string(HOST_TESTS) + "/scripts/greet.expected"));
    EXPECT_TRUE(fs::exists(dir / "company" / "company.db")) << "a new folder becomes an empty company";
}

TEST_F(Host, FailuresExitNonZeroWithTheReason)
{
    struct Case {
        std::string args, reason, env = "";
    } cases[] = {
        {common() + " --run GREET --script '" + script("missing_control.json") + "'", "no control \"TST:Surname\""},
        {common() + " --run GREET --script '" + script("left_waiting.json") + "'", "its script has no more steps"},
        {common() + " --run NOSUCH --script '" + script("greet.json") + "'", "no procedure NOSUCH"},
        {common() + " --run GREET --script '" + script("absent.json") + "'", "absent.json"},
        {"--data '" + (dir / "c").string() + "' --module '" + (dir / "none.so").string() + "' --run GREET", "cannot load the module"},
        {common() + " --script '" + script("greet.json") + "'", "--script needs --run"},
        {"--run GREET", "--data DIR is required"},
        {common() + " --run GREET --start GREET", "--run and --start cannot go together"},
        {common() + " --start NOSUCH", "no procedure NOSUCH"},
        {"--data '" + (dir / "nocompany").string() + "' --run GREET", "holds no company (no company.db)"},
        {"--data '" + (dir / "zero").string() + "' --run GREET", "company.db is empty: it is not a company database (26)"},
        {common() + " --user NOBODY --run GREET --script '" + script("greet.json") + "'", "no user NOBODY in this company"},
        {common() + " --today 2026-02-30 --run GREET", "--today needs a date written YYYY-MM-DD, not 2026-02-30"},
        {common() + " --run GREET", "CRV_TODAY needs a date written YYYY-MM-DD, not 12/15/2026", "CRV_TODAY=12/15/2026"},
        {"--data '" + (dir / "long").string() + "' --user LONG --run GREET", "a user id has at most 3 characters: LONG"},
    };
    fs::create_directories(dir / "nocompany");
    fs::create_directories(dir / "zero");
    std::ofstream(dir / "zero" / "company.db").close();
    for (const Case& c : cases) {
        Outcome r = corvana(c.args, c.env);
        EXPECT_NE(r.rc, 0) << c.args;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.args << "\nstderr: " << r.err;
    }
    EXPECT_FALSE(fs::exists(dir / "nocompany" / "company.db")) << "an existing folder is not made a company";
    EXPECT_FALSE(fs::exists(dir / "long")) << "a maker who cannot be its user makes no company";
    EXPECT_EQ(fs::file_size(dir / "zero" / "company.db"), 0u);
}

TEST_F(Host, WindowRunShowsTheProcedureOffscreenAndTakesAScreenshot)
{
    fs::path png = dir / "greeting.png";
    Outcome r = corvana(common() + " --run GREET --screenshot '" + png.string() + "'", "QT_QPA_PLATFORM=offscreen");
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.out, "module finished\n") << "the module is finished after its window closed down";
    ASSERT_TRUE(fs::exists(png));
    EXPECT_GT(fs::file_size(png), 1000u);
    std::ifstream in(png, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

// Width and height from a PNG's header.
std::pair<int, int> pngSize(const fs::path& png)
{
    std::ifstream in(png, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), 24);
    auto be = [&](int at) { return int(h[at]) << 24 | int(h[at + 1]) << 16 | int(h[at + 2]) << 8 | int(h[at + 3]); };
    return {be(16), be(20)};
}

TEST_F(Host, StartShowsTheMainWindowAndTheProcedureAtOnce)
{
    fs::path png = dir / "started.png", menus = dir / "menus.png";
    Outcome r = corvana(common() + " --start greet --screenshot '" + png.string() + "'", "QT_QPA_PLATFORM=offscreen");
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.out, "module finished\n");
    ASSERT_TRUE(fs::exists(png)) << r.err;
    ASSERT_EQ(corvana(common() + " --screenshot '" + menus.string() + "'", "QT_QPA_PLATFORM=offscreen").rc, 0);
    EXPECT_NE(pngSize(png), pngSize(menus)) << "the picture is the procedure's window, not the main window";
}

// The README's run command: the main window, with the overview of the whole company started.
TEST_F(Host, StartOverviewOpensTheCompanyOverview)
{
    const std::string real = "--data '" + (dir / "company").string() + "' --module '" + REAL_MODULE + "'";
    Outcome r = corvana(real + " --run OVERVIEW --script '" + script("company_overview.json") + "'");
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_NE(r.out.find("window \"Company Overview\" (Overview)"), std::string::npos) << r.out;

    const fs::path shots = fs::path(CRV_BINARY_DIR) / "screenshots";
    fs::create_directories(shots);
    const fs::path png = shots / "host_start_overview.png";
    fs::remove(png);
    r = corvana(real + " --start OVERVIEW --screenshot '" + png.string() + "'", "QT_QPA_PLATFORM=offscreen");
    EXPECT_EQ(r.rc, 0) << r.err;
    ASSERT_TRUE(fs::exists(png)) << r.err;
    auto [w, h] = pngSize(png);
    EXPECT_GT(w, h) << "the company's panels lie side by side; one ledger's panel alone stands upright";
}

// The company overview opens with the program while the station leaves "Open Company Overview
// Window at Startup" ticked; once unticked in the overview, the program starts with its menus.
TEST_F(Host, TheCompanyOverviewOpensAtStartupUnlessTheStationUntickedIt)
{
    const std::string real = "--data '" + (dir / "company").string() + "' --module '" + REAL_MODULE + "'";
    const fs::path ticked = dir / "ticked.png", unticked = dir / "unticked.png";
    Outcome r = corvana(real + " --screenshot '" + ticked.string() + "'", "QT_QPA_PLATFORM=offscreen");
    ASSERT_EQ(r.rc, 0) << r.err;
    r = corvana(real + " --run OVERVIEW --script '" + script("untick_startup.json") + "'");
    ASSERT_EQ(r.rc, 0) << r.err;
    r = corvana(real + " --screenshot '" + unticked.string() + "'", "QT_QPA_PLATFORM=offscreen");
    ASSERT_EQ(r.rc, 0) << r.err;
    ASSERT_TRUE(fs::exists(ticked) && fs::exists(unticked));
    EXPECT_NE(pngSize(ticked), pngSize(unticked)) << "the overview first, the main window after";
}

// The program opens the company with its settings: the medium demo's job 26-0006 shows the
// committed cost of its open material order lines, read after the company's cost-code length.
TEST_F(Host, TheJobOverviewShowsTheOpenedCompanysCommittedCost)
{
    const fs::path company = dir / "medium";
    ASSERT_EQ(std::system((crv::test::demoCommand(company, "medium") + " >/dev/null").c_str()), 0);
    const std::string real = "--data '" + company.string() + "' --module '" + REAL_MODULE + "' --user ADM --today " +
                             crv::test::kDemoTodayIso;
    Outcome r = corvana(real + " --run OVBROWSEJCHEADER --script '" + script("job_settings.json") + "'");
    EXPECT_EQ(r.rc, 0) << r.err << r.out;
    const size_t at = r.out.find("  3 Material | ");
    ASSERT_NE(at, std::string::npos) << r.out;
    const std::string material = r.out.substr(at, r.out.find('\n', at) - at);
    // Committed is what the open material order lines still owe, the type letter after the code.
    const int64_t open = ovtest::Sql((company / "company.db").string())
                             .one("SELECT SUM(TotalAmount - AmountReconciled) FROM PODETAIL WHERE TRIM(JobID) = '26-0006' AND "
                                  "TRIM(DetailType) = 'Job' AND CAST(Reconciliation AS REAL) < 2 AND "
                                  "SUBSTR(CostCode, (SELECT CostCodeDigits FROM SYSTEMS) + 1, 1) = 'M'");
    ASSERT_GT(open, 0);
    char committed[32];
    std::snprintf(committed, sizeof committed, "%lld.%02lld", static_cast<long long>(open / 100), static_cast<long long>(open % 100));
    std::string grouped = committed; // thousands separators, as the window's picture shows them
    for (int at = int(grouped.find('.')) - 3; at > 0; at -= 3)
        grouped.insert(size_t(at), ",");
    const size_t budget = material.find(" | "), second = material.find(" | ", budget + 3);
    ASSERT_NE(second, std::string::npos) << material;
    EXPECT_EQ(material.substr(second, grouped.size() + 6), " | " + grouped + " | ") << "budget, then committed: " << material;
    EXPECT_NE(r.out.find("  7 Burden |"), std::string::npos) << r.out;
}

// A session's first print goes to the preview: nothing has asked to print directly yet.
TEST_F(Host, FirstPrintOfASessionOpensThePreview)
{
    const fs::path books = dir / "demo";
    ASSERT_EQ(std::system((crv::test::demoCommand(books, "small") + " >/dev/null").c_str()), 0);
    const std::string real = "--data '" + books.string() + "' --user ADM --module '" + REAL_MODULE + "' --today " +
                             crv::test::kDemoTodayIso;
    Outcome r = corvana(real + " --run OVERVIEW --script '" + script("first_print_previews.json") + "'");
    EXPECT_EQ(r.rc, 0) << r.err << r.out;
    EXPECT_NE(r.out.find("Print Preview"), std::string::npos) << r.out;
}

// Without a help file, F1 and the Help button say which help topic the window has.
TEST_F(Host, HelpNamesTheWindowsTopic)
{
    const std::string real = "--data '" + (dir / "company").string() + "' --module '" + REAL_MODULE + "'";
    Outcome r = corvana(real + " --run BROWSESUBMITTALS --script '" + script("help_topic.json") + "'");
    EXPECT_EQ(r.rc, 0) << r.err << r.out;
}

// Other modules call the all-jobs limits by its exported name.
TEST_F(Host, LimitJobsRunsByItsExportedName)
{
    const std::string real = "--data '" + (dir / "company").string() + "' --module '" + REAL_MODULE + "'";
    Outcome r = corvana(real + " --run LIMITJOBOVERVIEW --script '" + script("limit_jobs.json") + "'");
    EXPECT_EQ(r.rc, 0) << r.err << r.out;
    EXPECT_NE(r.out.find("window \"Limit Jobs\" (LimitJobOverview)"), std::string::npos) << r.out;
}

// A company of one's own: the maker of a new folder is its first user, with every right, and
// sets the company up through its windows; later runs need no --user.
TEST_F(Host, ANewCompanysMakerIsItsFirstUserAndSetsItUpThroughTheHub)
{
    const std::string own = "--data '" + (dir / "own").string() + "' --module '" + REAL_MODULE + "'";
    Outcome r = corvana(own + " --user OWN --run SETUPCOMPANY --script '" + script("new_company.json") + "'");
    ASSERT_EQ(r.rc, 0) << r.err << r.out;
    EXPECT_NE(r.out.find("window \"Record Will Be Added  (New)\" (SetupCompany)"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Access Denied"), std::string::npos) << r.out;

    r = corvana(own + " --run SETUPOPTIONS --script '" + script("new_company_hub.json") + "'");
    ASSERT_EQ(r.rc, 0) << r.err << r.out;
    const std::string hub = r.out.substr(0, r.out.find("--- transcript"));
    EXPECT_NE(hub.find("Job Costing Setup"), std::string::npos) << hub;
    EXPECT_EQ(hub.find("[disabled]"), std::string::npos) << "every ledger button is the maker's:\n" << hub;

    r = corvana(own + " --user own --run SETUPOPTIONS --script '" + script("new_company_again.json") + "'");
    ASSERT_EQ(r.rc, 0) << r.err << r.out;
    EXPECT_NE(r.out.find("window \"Job Costing Setup Options  (Own Builders)\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("SYS:ProjectManagerTitle prompt \"Title 1\" = \"Estimator\""), std::string::npos) << r.out;

    r = corvana(own + " --user ADM --run SETUPOPTIONS --script '" + script("new_company_again.json") + "'");
    EXPECT_NE(r.err.find("no user ADM in this company"), std::string::npos) << "the maker is the only user: " << r.err;

    // Made without naming a user, the company's first user is ADM.
    const std::string other = "--data '" + (dir / "other").string() + "' --module '" + REAL_MODULE + "'";
    r = corvana(other + " --run SETUPOPTIONS --script '" + script("new_company_hub.json") + "'");
    EXPECT_EQ(r.rc, 0) << r.err << r.out;
    r = corvana(other + " --user ADM --run SETUPOPTIONS --script '" + script("new_company_again.json") + "'");
    EXPECT_EQ(r.rc, 0) << r.err << r.out;
}

// A company of one's own is set up through its windows alone: its chart of accounts, a fiscal
// year of periods with the current one, a cost code, a job and a job-cost setting, each stored.
TEST_F(Host, ANewCompanyIsSetUpThroughItsWindowsAlone)
{
    const fs::path books = dir / "books";
    const std::string own = "--data '" + books.string() + "' --module '" + REAL_MODULE + "' --today 2026-12-15";
    Outcome r = corvana(own + " --user ME --run SETUPCOMPANY --script '" + script("new_company.json") + "'");
    ASSERT_EQ(r.rc, 0) << r.err << r.out;
    r = corvana(own + " --run SETUPOPTIONS --script '" + script("own_books_setup.json") + "'");
    ASSERT_EQ(r.rc, 0) << r.err << r.out;
    EXPECT_NE(r.out.find("10000 | Operating Cash | C"), std::string::npos) << r.out;
    r = corvana(own + " --run TAILORCURRENTPERIOD --script '" + script("own_books_period.json") + "'");
    ASSERT_EQ(r.rc, 0) << r.err << r.out;
    r = corvana(own + " --run JOBLIST --script '" + script("own_books_job.json") + "'");
    ASSERT_EQ(r.rc, 0) << r.err << r.out;

    const ovtest::Sql sql((books / "company.db").string());
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM GLMASTER WHERE AccountNumber IN ('10000','50000')"), 2);
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM GLFISCAL"), 12);
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM GLFISCAL WHERE FiscalPeriod=1 AND FPLabel='01/27'"), 1);
    EXPECT_EQ(sql.one("SELECT CURRENTFISCALPERIOD FROM SYSTEMS"), 1);
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM SYSTEMS WHERE ProjectManagerTitle='Estimator' AND CurrentFPLabel='01/27'"), 1);
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM JCCODE WHERE CostCode='01000' AND LaborControl='50000'"), 1);
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM JCHEADER WHERE JobID='101' AND JobName='Harbor Library' AND Active=1"), 1);
}

// Each company's station settings live in a private folder of their own under the user's
// configuration folder: a setting saved in one company is not the next company's, and the
// folder the program runs from gains no settings file.
TEST_F(Host, EachCompanyKeepsItsOwnStationSettings)
{
    const fs::path script = dir / "setting.json";
    auto write = [&](const std::string& steps) {
        std::ofstream(script) << "{\"windows\": [{\"window\": \"Setting\", \"steps\": [" << steps << "]}]}";
    };
    auto run = [&](const char* company) {
        return corvana("--data '" + (dir / company).string() + "' --module '" + TEST_MODULE + "' --run SETTING --script '" +
                       script.string() + "'");
    };
    write("{\"type\": \"TST:Word\", \"text\": \"Alpha\"}, {\"press\": \"&OK\"}");
    Outcome r = run("north");
    ASSERT_EQ(r.rc, 0) << r.err << r.out;
    write("{\"read\": \"word\"}, {\"press\": \"&OK\"}");
    r = run("south");
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_NE(r.out.find("TST:Word prompt \"&Word:\" = \"\""), std::string::npos) << "a company of its own: " << r.out;
    r = run("north");
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_NE(r.out.find("= \"Alpha\""), std::string::npos) << "its own setting again: " << r.out;

    const fs::path companies = dir / "config" / "corvana" / "companies";
    std::vector<fs::path> folders;
    for (const auto& e : fs::directory_iterator(companies))
        folders.push_back(e.path());
    ASSERT_EQ(folders.size(), 2u);
    for (const fs::path& f : folders) {
        EXPECT_EQ(fs::status(f).permissions() & fs::perms::all, fs::perms::owner_all) << f;
        EXPECT_TRUE(f.filename().string().starts_with("north-") || f.filename().string().starts_with("south-")) << f;
    }
    EXPECT_FALSE(fs::exists(fs::current_path() / "CNSetup.ini"));
}

TEST_F(Host, MainWindowOffersTheMenusOffscreen)
{
    fs::path png = dir / "main.png";
    Outcome r = corvana(common() + " --screenshot '" + png.string() + "'", "QT_QPA_PLATFORM=offscreen");
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_TRUE(fs::exists(png));
}

} // namespace
