// The direct-deposit settings: the employees paid by direct deposit, the ACH folder made on
// consent without touching the process's current folder, and closing without OK, which keeps
// nothing.
#include <filesystem>
#include <unistd.h>

#include "crvdata/GLBANK.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/PREMP.h"
#include "crvm2/setup/options/direct_deposit.h"
#include "crvm2/setup/options/setup_options.h"
#include "harness.h"
#include "platform/kits/previewer/printing.h"
#include "platform/runtime/report/page.h"
#include "platform/runtime/report/page_queue.h"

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
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&PREMP, &GLMASTER, &GLBANK})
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

// Insert and Change open the employee's direct-deposit form, whose record the window stores;
// Change Attributes adds or changes the bank details of the highlighted checking account.
TEST_F(DirectDeposit, EmployeesAndTheBankDetailsAreChangedThroughTheirForms)
{
    settings(0, [](SYSTEMS_Record& s) { s.PRDDCash = "1000-00"; });
    crv::Script s;
    s.window("UpdateDirectDepositSettings")
        .press("?INSERTEMPLOYEE")
        .read("inserted")
        .choose("?EMPLOYEELIST", "Smith, John Q.")
        .press("?CHANGEEMPLOYEE")
        .choose("?ACCOUNTLIST", "1000-00")
        .press("?CHANGEACCOUNT")
        .press("?CHANGEACCOUNT")
        .press("OK");
    s.window("Select an Employee").choose("?List", "Paid Bycheck").press("&Select");
    s.window("Employee Direct Deposit").read("employee").press("Paid by Direct Deposit").press("OK");
    s.window("Employee Direct Deposit").press("Paid by Direct Deposit").press("OK");
    s.window("Adding Bank Information")
        .read("new bank")
        .type("GLBK:BankName", "First Harbor Bank")
        .type("GLBK:RoutingNumber", "12345")
        .answer("OK", "A routing number has nine digits.")
        .type("GLBK:RoutingNumber", "091000019")
        .type("GLBK:BankAccount", "1234567890")
        .press("&OK");
    s.window("Changing Bank Information").read("bank").press("&Cancel");
    const setuptest::Run r = setuptest::run(crvm2::UpdateDirectDepositSettings, s);
    EXPECT_NE(r.reading("employee").find("= \"Paid Bycheck\""), std::string::npos) << r.reading("employee");
    EXPECT_NE(r.reading("inserted").find("| Bycheck, Paid"), std::string::npos) << r.reading("inserted");
    EXPECT_NE(r.reading("new bank").find("string GLBK:Account1 prompt \"Account:\" = \"1000-00\""), std::string::npos) << r.reading("new bank");
    EXPECT_NE(r.reading("bank").find("= \"First Harbor Bank\""), std::string::npos) << r.reading("bank");
    auto paidByDeposit = [&](uint16_t id) {
        EXPECT_EQ(PREMP.open(), 0);
        PREMP.clear();
        PRE.EmployeeID = id;
        const int dd = PREMP.fetch(PREMP.KeyEmployeeID) == 0 ? PRE.DirectDeposit : -1;
        PREMP.close();
        return dd;
    };
    EXPECT_EQ(paidByDeposit(5), 1);
    EXPECT_EQ(paidByDeposit(3), 0);
    ASSERT_EQ(GLBANK.open(), 0);
    GLBANK.clear();
    GLBK.Account1 = "1000-00";
    ASSERT_EQ(GLBANK.fetch(GLBANK.KeyAccount), 0);
    EXPECT_EQ(GLBK.RoutingNumber.clip(), "091000019");
    EXPECT_EQ(GLBK.BankAccount.clip(), "1234567890");
    GLBANK.close();
}

// The payroll settings' Settings, Setup Shift Differentials and Alignment Check open their
// windows: the accrual invoice switch in the window's buffer, the shifts, the sample check.
TEST_F(DirectDeposit, ThePayrollSettingsOpenTheAccrualSettingsTheShiftsAndTheAlignmentPage)
{
    settings(2, [](SYSTEMS_Record& s) {
        s.CREATEAPINVOICE = 1;
        s.PRCHECKFORMAT = "9039";
    });
    crv::Script s;
    s.window("UpdatePRPostings")
        .press("?INVOICESETTINGS")
        .press("?SHIFTS")
        .press("?ALIGNMENT")
        .press("&Cancel");
    s.window("Accrual Invoice Settings").read("accrual").press("OK");
    s.window("Shift Differentials").press("&Insert").read("shifts").press("&Close");
    s.window("Adding a Shift Differential")
        .type("PRSH:ShiftID", "NIGHT")
        .type("PRSH:Description", "Night shift")
        .type("PRSH:HourlyAmount", "1.5")
        .press("&OK");
    s.window("Print Preview - PR Check Alignment (9039)").press("&Print");
    std::string printed;
    crv::previewer::setPrintHook([&](const crv::report::PageQueue& pages, const std::string&) {
        for (const std::string& p : pages) {
            const auto page = crv::report::readPageFile(p); // texts() points into it
            for (const crv::report::PageOp* t : page.texts()) printed += t->text + "\n";
        }
        return std::string();
    });
    const setuptest::Run r = setuptest::run(crvm2::UpdatePRPostings, s);
    crv::previewer::setPrintHook({});
    EXPECT_NE(line(r.reading("accrual"), "check SYS:CREATEAPINVOICE").find("\"on\""), std::string::npos) << r.reading("accrual");
    EXPECT_NE(r.reading("shifts").find("NIGHT | Night shift"), std::string::npos) << r.reading("shifts");
    EXPECT_NE(printed.find("Net Pay"), std::string::npos) << printed;
    EXPECT_EQ(stored().CREATEAPINVOICE, 1);
}

} // namespace
