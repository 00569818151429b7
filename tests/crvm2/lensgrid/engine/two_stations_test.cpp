// Two processes on one company saving one view: the later save is refused and says why, and the
// first station's change stays as it was written.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "crvm2/lensgrid/engine/designer.h"
#include "crvm2/lensgrid/engine/view_definition.h"
#include "crvm2/lensgrid/engine/view_report.h"
#include "tests/crvm2/lensgrid/engine/engine_fixture.h"
#include "tests/platform/crvdata/open_company.h"

extern char** environ;

namespace lgengine {
namespace {

constexpr const char* kStation = "CRV_LENSGRID_SECOND_STATION"; // "folder|view id"

// The other station: this test program again, run on the same company folder.
int runSecondStation(const std::string& folder, uint32_t view)
{
    const std::string filter = "--gtest_filter=SecondStation.DISABLED_OpensRenamesAndSavesTheView";
    const std::string env = std::string(kStation) + "=" + folder + "|" + std::to_string(view);
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e)
        envp.push_back(*e);
    envp.push_back(const_cast<char*>(env.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>("second-station"), const_cast<char*>(filter.c_str()),
                    const_cast<char*>("--gtest_also_run_disabled_tests"), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, envp.data()) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Run only by TheLaterSaveIsToldAndOverwritesNothing, as the other station.
TEST(SecondStation, DISABLED_OpensRenamesAndSavesTheView)
{
    const char* station = std::getenv(kStation);
    if (!station)
        GTEST_SKIP() << "the other station of the two-station tests";
    const std::string s(station);
    crvdata::registerAllFiles();
    crvdata::resetGlobals();
    crv::test::openAsProgram(s.substr(0, s.find('|')));
    USERID = "BKP";
    ASSERT_EQ(CRHEADER.open(), 0);
    CRHEADER.clear();
    CRH.ReportID = uint32_t(std::stoul(s.substr(s.find('|') + 1)));
    ASSERT_EQ(CRHEADER.fetch(CRHEADER.KeyReportID), 0);
    CRHEADER.close();
    ASSERT_EQ(loadViewDefinition(), "");
    LocalReportTitle = "Renamed at the other station";
    ASSERT_EQ(saveViewDefinition(), "");
}

class TwoStations : public Company {
protected:
    void TearDown() override
    {
        registerDesigner({});
        Company::TearDown();
    }
};

TEST_F(TwoStations, TheLaterSaveIsToldAndOverwritesNothing)
{
    setColumns({{"Account", 1, "@s12"}, {"Amount", 21, "@n-14.2", 1}});
    const uint32_t id = saveView("Transaction Report", "Ledger");
    ASSERT_EQ(saveViewDefinition(), "");
    fakeBuilder().fill = [] { addRow({{1, "1000"}, {21, "", 5}}); };
    // While this station designs the view, the other one opens, renames and saves it.
    static std::string folder;
    static uint32_t view;
    static int other;
    folder = path(), view = id, other = -2;
    registerDesigner([] {
        other = runSecondStation(folder, view);
        LocalReportTitle = "Renamed here";
        UsedQueue.free();
        ViewStructureChanged = 1;
        DesignerConfirmed = 1;
    });
    CRHEADER.open();
    CRHEADER.clear();
    CRH.ReportID = id;
    ASSERT_EQ(CRHEADER.fetch(CRHEADER.KeyReportID), 0);
    CRHEADER.close();
    ViewRequest = "CC";
    crv::Script s;
    s.outside.answer("OK", "This view was changed at another station since you opened it.");
    s.window("Lensgrid - Renamed here (Transaction Report)")
        .press("&Save")
        .answer("OK", "Your changes were not saved")
        .press("&Close");
    lgengine::run(ViewReport, s);
    EXPECT_EQ(other, 0) << "the other station saved";
    EXPECT_EQ(lgsupport::sql(company_->database(), "SELECT ReportTitle FROM CRHEADER"),
              std::vector<std::string>{"Renamed at the other station"});
    EXPECT_EQ(lgsupport::sql(company_->database(), "SELECT count(*) FROM CRDETAIL"), std::vector<std::string>{"2"})
        << "the other station's columns stay";
}

} // namespace
} // namespace lgengine
