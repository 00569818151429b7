// The sibling modules' least forms a company is set up with: the chart of accounts, the fiscal
// periods, the cost codes and the payroll setup lists, each field checked on OK.
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/JCCODE.h"
#include "crvdata/PRDED.h"
#include "crvdata/PREMP.h"
#include "crvdata/PREMPDEP.h"
#include "crvdata/PRSHIFT.h"
#include "crvdata/PRSTATE.h"
#include "crvdata/USERFILE.h"
#include "crvm2/setup/options/ledger_options.h"
#include "crvm2/setup/options/setup_options.h"
#include "harness.h"
#include "platform/kits/previewer/printing.h"
#include "platform/runtime/report/page.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/values/picture.h"
#include "platform/siblings/crvmisc/ledger_lookups.h"
#include "platform/siblings/crvmisc/lookups.h"
#include "platform/siblings/crvpr/payroll_setup_windows.h"

using namespace crvdata;
using setuptest::line;

namespace {

class LeastForms : public setuptest::Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        settings(0, [](SYSTEMS_Record& s) {
            s.Segment1Digits = 4;
            s.Segment2Digits = 2;
            s.CostCodeDigits = 5;
            s.JobNumberDigits = 3;
        });
        // The cost-code dictionary is the user's to enter.
        ASSERT_EQ(USERFILE.open(), 0);
        USERFILE.clear();
        USR.UserID = "ADM";
        ASSERT_EQ(USERFILE.fetch(USERFILE.KeyUserID), 0);
        USR.CostCodeAccess = 1;
        ASSERT_EQ(USERFILE.put(), 0);
        USERFILE.close();
    }
    static std::string isoDate(crv::Date d)
    {
        const crv::Ymd y = crv::ymd(d);
        char out[16];
        std::snprintf(out, sizeof out, "%04d-%02d-%02d", y.year, y.month, y.day);
        return out;
    }
    template <class F>
    void add(crv::data::File& file, F fill)
    {
        ASSERT_EQ(file.open(), 0);
        file.clear();
        fill();
        ASSERT_EQ(file.add(), 0) << crv::data::error();
        file.close();
    }
    // Each stored record of file as what row() makes of its buffer, in record order.
    template <class F>
    std::vector<std::string> rows(crv::data::File& file, F row)
    {
        std::vector<std::string> out;
        EXPECT_EQ(file.open(), 0);
        file.set();
        while (file.next() == 0)
            out.push_back(row());
        file.close();
        return out;
    }
    void account(const char* number)
    {
        add(GLMASTER, [&] {
            GLM.AccountNumber = number;
            GLM.Description = std::string("Account ") + number;
        });
    }
};

TEST_F(LeastForms, TheChartTakesAccountsOfTheSetDigitsOnceAndKeepsThoseWithLedgerLines)
{
    account("2000-00");
    add(GLTRANS, [] { GLT.AccountNumber = "2000-00"; });
    crv::Script s;
    s.window("SetupGLAccounts")
        .press("&Insert")
        .press("&Insert")
        .choose("?List", "2000-00")
        .press("&Delete")
        .answer("OK", "Account 2000-00 has ledger lines and cannot be deleted.")
        .read("list")
        .press("&Close");
    s.window("Adding an Account")
        .type("GLM:AccountNumber", "1000")
        .type("GLM:Description", "Operating Cash")
        .choose("GLM:AccountType", "Cash")
        .press("&OK")
        .answer("OK", "Account numbers of this company have 6 digits (4 + 2")
        .type("GLM:AccountNumber", "1000-00")
        .press("&OK");
    s.window("Adding an Account")
        .type("GLM:AccountNumber", "1000-00")
        .type("GLM:Description", "Again")
        .press("&OK")
        .answer("OK", "There is already an account with Account 1000-00.")
        .press("&Cancel")
        .answer("&Yes", "Are you sure you want to cancel?");
    const setuptest::Run r = setuptest::run(crvmisc::SETUPGLACCOUNTS, s);
    EXPECT_NE(r.reading("list").find("1000-00 | Operating Cash | C"), std::string::npos) << r.reading("list");
    EXPECT_EQ(rows(GLMASTER, [] { return GLM.AccountNumber.str() + " " + GLM.AccountType.str() + " " +
                                         std::to_string(GLM.Active) + " " + std::to_string(GLM.RecordID); }),
              (std::vector<std::string>{"2000-00  0 0", "1000-00 C 1 1"}));
}

// "Make Fiscal Year" adds a year's twelve monthly periods after the last one; a year that would
// overlap the periods on file is refused and adds nothing. The current period is then one of them.
TEST_F(LeastForms, AFiscalYearIsMadeAtOnceAndItsPeriodsCanBeChosen)
{
    crv::Script s;
    s.window("TailorCurrentPeriod").type("SYS:CURRENTFISCALPERIOD", "1").press("OK");
    s.window("Select a Fiscal Period")
        .read("empty")
        .press("Make Fiscal &Year...")
        .press("Make Fiscal &Year...")
        .read("year")
        .choose("?List", "01/27")
        .press("&Select");
    s.window("MakeFiscalYear").type("LOC:FirstDay", "1/1/2027").press("&OK");
    s.window("MakeFiscalYear")
        .type("LOC:FirstDay", "6/1/2027")
        .press("&OK")
        .answer("OK", "The periods on file run to 12/31/2027.")
        .press("&Cancel");
    const setuptest::Run r = setuptest::run(crvm2::TailorCurrentPeriod, s);
    EXPECT_NE(r.reading("empty").find("&Insert"), std::string::npos) << r.reading("empty");
    const std::vector<std::string> periods = rows(GLFISCAL, [] {
        return std::to_string(GLF.FiscalPeriod) + " " + GLF.FPLabel.str() + " " + GLF.Description.str() + " " +
               isoDate(GLF.EndDate) + " Q" + std::to_string(GLF.Quarter);
    });
    ASSERT_EQ(periods.size(), 12u);
    EXPECT_EQ(periods[0], "1 01/27 January 2027 2027-01-31 Q1");
    EXPECT_EQ(periods[1], "2 02/27 February 2027 2027-02-28 Q1");
    EXPECT_EQ(periods[11], "12 12/27 December 2027 2027-12-31 Q4");
    EXPECT_EQ(stored().CURRENTFISCALPERIOD.number(), crv::Number(1));
    EXPECT_EQ(stored().CurrentFPLabel.clip(), "01/27");
}

// Enter Cost Codes opens the dictionary, where a code is entered, changed and deleted.
TEST_F(LeastForms, EnterCostCodesEntersChangesAndDeletesCodes)
{
    account("5000-00");
    crv::Script s;
    s.window("SetupOptionsJC").press("Enter Cost Codes").press("&Cancel");
    s.window("Cost Code Dictionary")
        .press("&Insert")
        .press("&Insert")
        .choose("?List", "01000")
        .press("&Change")
        .press("&Insert")
        .choose("?List", "09000")
        .press("&Delete")
        .answer("&Yes", "delete the highlighted")
        .read("dictionary")
        .press("&Close");
    s.window("Adding a Cost Code")
        .type("JCD:CostCode", "0100")
        .type("JCD:Description", "General Requirements")
        .type("JCD:LaborControl", "9999-99")
        .press("&OK")
        .answer("OK", "Cost codes of this company have 5 characters")
        .type("JCD:CostCode", "01000")
        .press("&OK")
        .answer("OK", "Account 9999-99 is not in the chart of accounts.")
        .type("JCD:LaborControl", "5000-00")
        .press("&OK");
    s.window("Adding a Cost Code").type("JCD:CostCode", "09000").type("JCD:Description", "Finishes").press("&OK");
    s.window("Changing a Cost Code").read("change").type("JCD:Description", "General Conditions").press("&OK");
    s.window("Adding a Cost Code")
        .type("JCD:CostCode", "01000")
        .type("JCD:Description", "Twice")
        .press("&OK")
        .answer("OK", "There is already a cost code with Cost Code 01000.")
        .press("&Cancel")
        .answer("&Yes", "Are you sure you want to cancel?");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsJC, s);
    EXPECT_NE(r.reading("change").find("01000"), std::string::npos) << r.reading("change");
    EXPECT_NE(r.reading("dictionary").find("01000 | General Conditions"), std::string::npos) << r.reading("dictionary");
    EXPECT_EQ(rows(JCCODE, [] { return JCD.CostCode.str() + " " + JCD.Description.str() + " " + JCD.LaborControl.str(); }),
              (std::vector<std::string>{"01000 General Conditions 5000-00"}));
}

// The payroll setup lists refuse what is not on file: a number taken, an account outside the
// chart, a state that is none; Cancel leaves nothing.
TEST_F(LeastForms, PayrollListsRefuseWhatIsNotOnFile)
{
    account("2100-00");
    add(PRDED, [] {
        PRD.DedNumber = 5;
        PRD.Description = "Union Dues";
    });
    struct Case {
        void (*list)();
        const char* browse;
        const char* form;
        std::vector<std::pair<const char*, const char*>> typed;
        const char* said;
    };
    const Case cases[] = {
        {crvpr::BROWSEPRDED, "BrowsePRDed", "UpdatePRDed", {{"PRD:DedNumber", "5"}, {"PRD:Description", "Dues"}},
         "There is already a deduction with Number 5."},
        {crvpr::BROWSEPRDED, "BrowsePRDed", "UpdatePRDed",
         {{"PRD:DedNumber", "6"}, {"PRD:Description", "Loan"}, {"PRD:GLAccount", "999999"}},
         "Account 999999 is not in the chart of accounts."},
        {crvpr::BROWSEPRSTATE, "BrowsePRState", "UpdatePRState", {{"PRS:StateID", "ZZ"}, {"PRS:StateName", "Nowhere"}},
         "ZZ is not a state, territory or province."},
        {crvpr::BROWSEPRSTATE, "BrowsePRState", "UpdatePRState",
         {{"PRS:StateID", "WA"}, {"PRS:StateName", "Washington"}, {"PRS:WithholdingAccount", "888888"}},
         "Account 888888 is not in the chart of accounts."},
        {crvpr::BROWSEPRFRINGE, "BrowsePRFringe", "UpdatePRFringe",
         {{"PRF:FringeID", "1"}, {"PRF:Description", "Pension"}, {"PRF:Account", "777777"}},
         "Account 777777 is not in the chart of accounts."},
        {crvpr::BROWSEPRUNHD, "BrowsePRUnHd", "UpdatePRUnHd",
         {{"PRUH:UnionID", "1"}, {"PRUH:Description", "Carpenters"}, {"PRUH:State", "QQ"}},
         "QQ is not a state, territory or province."},
        {crvpr::BROWSEPRSHIFT, "BrowsePRShift", "UpdatePRShift", {{"PRSH:Description", "Night"}, {"PRSH:HourlyAmount", "-3"}},
         "Shift ID must be entered."},
    };
    const std::string before = dump();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        crv::Script s;
        s.window(c.browse).press("&Insert").press("&Close");
        crv::WindowScript& form = s.window(c.form);
        for (const auto& [field, text] : c.typed)
            form.type(field, text);
        form.press("&OK").answer("OK", c.said).read("refused").press("&Cancel").answer("&Yes", "Are you sure you want to cancel?");
        const setuptest::Run r = setuptest::run(c.list, s);
        EXPECT_NE(line(r.reading("refused"), "window").find(c.form), std::string::npos) << r.reading("refused");
        EXPECT_EQ(dump(), before);
    }
}

TEST_F(LeastForms, AShiftIdIsEnteredOnceAndAnAddThatIsCancelledLeavesNoRow)
{
    crv::Script s;
    s.window("BrowsePRShift").press("&Insert").press("&Insert").press("&Insert").read("list").press("&Close");
    s.window("UpdatePRShift").type("PRSH:ShiftID", "NIGHT").type("PRSH:HourlyAmount", "1.5").press("&OK");
    s.window("UpdatePRShift")
        .type("PRSH:ShiftID", "night")
        .press("&OK")
        .answer("OK", "There is already a shift differential with Shift ID NIGHT.")
        .press("&Cancel")
        .answer("&Yes", "Are you sure you want to cancel?");
    s.window("UpdatePRShift").press("&Cancel");
    setuptest::run(crvpr::BROWSEPRSHIFT, s);
    EXPECT_EQ(rows(PRSHIFT, [] { return PRSH.ShiftID.str() + " " + crv::format(crv::ref(PRSH.HourlyAmount).get(), "@n6.2"); }),
              (std::vector<std::string>{"NIGHT   1.50"}));
}

// The employee's direct-deposit form keeps the bank's numbers, with the routing number's check
// digit checked as the ACH export checks it.
TEST_F(LeastForms, TheDirectDepositFormKeepsTheBankAccountWithACheckedRoutingNumber)
{
    add(PREMP, [] {
        PRE.EmployeeID = 101;
        PRE.FullName = "Dalton, Mark";
    });
    ASSERT_EQ(PREMP.open(), 0);
    PREMP.clear();
    PRE.EmployeeID = 101;
    ASSERT_EQ(PREMP.fetch(PREMP.KeyEmployeeID), 0);
    crv::Script s;
    s.window("UpdateDirectDeposit")
        .press("Paid by Direct Deposit")
        .type("PREDP:BankName", "First Harbor Bank")
        .type("PREDP:RoutingNumber", "123456789")
        .type("PREDP:BankAccount", "5550001")
        .press("&OK")
        .answer("OK", "Routing number 123456789 fails its check digit.")
        .type("PREDP:RoutingNumber", "091000019")
        .press("&OK");
    const setuptest::Run r = setuptest::run(crvpr::UPDATEDIRECTDEPOSIT, s);
    PREMP.close();
    EXPECT_EQ(r.response, Response::Completed);
    EXPECT_EQ(PRE.DirectDeposit, 1);
    EXPECT_EQ(rows(PREMPDEP, [] { return std::to_string(PREDP.EmployeeID) + " " + PREDP.BankName.str() + " " +
                                         PREDP.RoutingNumber.str() + " " + PREDP.BankAccount.str() + " " +
                                         PREDP.AccountType.str(); }),
              (std::vector<std::string>{"101 First Harbor Bank 091000019 5550001 C"}));
}

// A burden distribution holds "Distribute", an account of the chart or a cost code and its type.
TEST_F(LeastForms, BurdenDistributionsAreRefusedUnlessTheyNameWhatIsOnFile)
{
    account("5000-00");
    add(JCCODE, [] { JCD.CostCode = "01000"; });
    struct Case {
        const char* typed;
        const char* said; // "" stored
    };
    const Case cases[] = {{"999999", "Account 999999 is not in the chart of accounts."},
                          {"HELLO", "Account HELLO is not in the chart of accounts."},
                          {"02000L", "Cost code 02000 is not in the cost code dictionary."},
                          {"5000-00", ""},
                          {"01000L", ""},
                          {"D", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        crv::Script s;
        crv::WindowScript& w = s.window("SetupOptionsJC").tab("&Budget && Burden Defaults").type("SYS:LaborBurden", c.typed).press("&OK");
        if (*c.said)
            w.answer("OK", c.said).read("refused").press("&Cancel");
        const setuptest::Run r = setuptest::run(crvm2::SetupOptionsJC, s);
        if (*c.said)
            EXPECT_NE(line(r.reading("refused"), "focus").find("SYS:LaborBurden"), std::string::npos) << r.reading("refused");
        else
            EXPECT_EQ(stored().LaborBurden.clip(), std::string(c.typed) == "D" ? "Distribute" : c.typed);
    }
}

} // namespace

namespace {

// The alignment page prints each field where the chosen stock has it: the check's date on the
// check's third of the sheet; a blank format prints nothing and says why.
TEST_F(LeastForms, TheAlignmentCheckPrintsTheChosenStocksFieldsAtTheirPlaces)
{
    struct Case {
        const char* format;
        int third; // of the sheet the check's date is on; -1: nothing printed
    };
    const Case cases[] = {{"9022", 0}, {"9039", 1}, {"9020", 2}, {"", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        settings(0, [&](SYSTEMS_Record& s) { s.APCHECKFORMAT = c.format; });
        crv::Script s;
        crv::WindowScript& w = s.window("SetupOptionsAP").tab("&Checks && Due Terms").press("?ALIGNMENT");
        if (c.third < 0)
            w.answer("OK", "No check format is chosen.");
        w.press("&Cancel");
        if (c.third >= 0) // the window's steps are all given: the next window may move them
            s.window(std::string("Print Preview - AP Check Alignment (") + c.format + ")").press("&Print");
        int dateAt = -1;
        crv::previewer::setPrintHook([&](const crv::report::PageQueue& pages, const std::string&) {
            for (const std::string& p : pages) {
                const crv::report::Page page = crv::report::readPageFile(p);
                for (const crv::report::PageOp* t : page.texts())
                    if (t->text == "XX/XX/XXXX")
                        dateAt = t->y;
            }
            return std::string();
        });
        setuptest::run(crvm2::SetupOptionsAP, s);
        crv::previewer::setPrintHook({});
        EXPECT_EQ(dateAt < 0 ? -1 : dateAt / 3600, c.third) << dateAt;
    }
}

} // namespace
