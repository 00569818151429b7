// The direct-deposit settings: the employees paid by direct deposit, the ACH folder made on
// consent without touching the process's current folder, and closing without OK, which keeps
// nothing.
#include <filesystem>
#include <unistd.h>

#include "crvdata/GLMASTER.h"
#include "crvdata/PREMP.h"
#include "crvm2/setup/options/direct_deposit.h"
#include "crvm2/setup/options/setup_options.h"
#include "harness.h"

using namespace crvdata;
using setuptest::line;
namespace fs = std::filesystem;

namespace {

TEST(DirectDepositNames, TheListNamesEachEmployeeLastNameFirst)
{
    struct Case {
        const char *full, *first, *middle, *last, *display;
    };
    const Case cases[] = {
        {"John Q. Smith", "John", "Quincy", "Smith", "Smith, John Q."},
        {"  John Q. Smith", "John", "Quincy", "Smith", "Smith, John Q."},
        {"Mary Ann Jones", "Mary", "", "Jones", "Jones, Mary Ann "},
        {"Bob Builder", "Bob", "", "Smith", "Smith, "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(crvm2::setup::directDepositNames(c.full, c.first, c.middle, c.last).display, c.display) << c.full;
    EXPECT_EQ(crvm2::setup::directDepositNames("John Q. Smith", "John", "Quincy", "Smith").sort, "SmithJohnQuincy");
}

class DirectDeposit : public setuptest::Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        ASSERT_EQ(PREMP.open(), 0);
        struct E {
            uint16_t id;
            const char *full, *first, *middle, *last;
            uint8_t dd;
        };
        for (const E& e : {E{7, "Zed A. Young", "Zed", "Adam", "Young", 1}, E{3, "John Q. Smith", "John", "Quincy", "Smith", 1},
                           E{5, "Paid Bycheck", "Paid", "", "Bycheck", 0}}) {
            PREMP.clear();
            PRE.EmployeeID = e.id;
            PRE.FullName = e.full;
            PRE.FirstName = e.first;
            PRE.Middle = e.middle;
            PRE.LastName = e.last;
            PRE.DirectDeposit = e.dd;
            ASSERT_EQ(PREMP.add(), 0) << crv::data::error();
        }
        PREMP.close();
        ASSERT_EQ(GLMASTER.open(), 0);
        GLMASTER.clear();
        GLM.AccountNumber = "1000-00";
        GLM.Description = "Operating Cash";
        GLM.CheckingAccount = "1";
        ASSERT_EQ(GLMASTER.add(), 0);
        GLMASTER.close();
    }
    void TearDown() override
    {
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&PREMP, &GLMASTER})
            while (f->isOpen())
                f->close();
        Company::TearDown();
    }
};

TEST_F(DirectDeposit, ListsTheDirectDepositEmployeesByNameAndMakesTheAchFolderOnConsent)
{
    const std::string ach = company_->path() + "/ach/out";
    settings(0, [&](SYSTEMS_Record& s) { s.ACHFOLDER = ach; });
    const fs::path here = fs::current_path();
    crv::Script s;
    s.window("UpdateDirectDepositSettings")
        .read("open")
        .type("SYS:PRDDCASH", "1000-00")
        .read("typed")
        .press("OK")
        .answer("&No", "do you wish to create it")
        .press("OK")
        .answer("&Yes", "do you wish to create it");
    const setuptest::Run r = setuptest::run(crvm2::UpdateDirectDepositSettings, s);
    const std::string open = r.reading("open");
    EXPECT_NE(open.find("1* 3 | Smith, John Q.\n  2 7 | Young, Zed A."), std::string::npos) << open;
    EXPECT_EQ(open.find("Bycheck"), std::string::npos);
    EXPECT_NE(open.find("1000-00 | Operating Cash"), std::string::npos) << open;
    EXPECT_NE(line(r.reading("typed"), "string ?ACCOUNTDESCRIPTION"), "");
    EXPECT_NE(r.reading("typed").find("= \"Operating Cash\""), std::string::npos) << r.reading("typed");
    EXPECT_EQ(r.response, Response::Completed);
    EXPECT_TRUE(fs::is_directory(ach));
    EXPECT_EQ(fs::current_path(), here);
    EXPECT_EQ(stored().PRDDCash.clip(), "1000-00");
}

TEST_F(DirectDeposit, ClosingWithoutOkKeepsNothing)
{
    settings(0, [](SYSTEMS_Record& s) { s.PRDDCash = "1000-00"; });
    crv::Script s;
    s.window("UpdateDirectDepositSettings").type("SYS:PRDDCASH", "").close();
    setuptest::run(crvm2::UpdateDirectDepositSettings, s);
    EXPECT_EQ(stored().PRDDCash.clip(), "1000-00");
    EXPECT_EQ(SYS.PRDDCash.clip(), "1000-00") << "the shared buffer holds the stored settings again";
}

} // namespace

namespace {

TEST_F(DirectDeposit, FromThePayrollSettingsItStoresOnlyTheCashAccountAndKeepsTheirEdits)
{
    settings(2, [](SYSTEMS_Record& s) { s.REGULARHOURLIMIT = 40; });
    crv::Script s;
    s.window("UpdatePRPostings")
        .type("SYS:REGULARHOURLIMIT", "45")
        .press("Direct Deposit")
        .read("back")
        .press("&Cancel");
    s.window("UpdateDirectDepositSettings").type("SYS:PRDDCASH", "1000-00").press("OK");
    const setuptest::Run r = setuptest::run(crvm2::UpdatePRPostings, s);
    EXPECT_NE(r.reading("back").find("entry SYS:REGULARHOURLIMIT prompt \"Limit for Regular Hours:\" = \" 45\""),
              std::string::npos)
        << r.reading("back");
    const SYSTEMS_Record rec = stored();
    EXPECT_EQ(rec.PRDDCash.clip(), "1000-00");
    EXPECT_EQ(rec.REGULARHOURLIMIT.number(), crv::Number(40)) << "the payroll window was cancelled";
    EXPECT_TRUE(log().empty());

    crv::Script again;
    again.window("UpdatePRPostings").type("SYS:REGULARHOURLIMIT", "45").press("Direct Deposit").press("&OK");
    again.window("UpdateDirectDepositSettings").press("OK");
    setuptest::run(crvm2::UpdatePRPostings, again);
    EXPECT_EQ(stored().REGULARHOURLIMIT.number(), crv::Number(45));
    EXPECT_EQ(stored().PRDDCash.clip(), "1000-00");
    EXPECT_EQ(logTexts(), std::vector<std::string>{"Changed Limit for Regular Hours from 40 to 45"});
}

} // namespace
