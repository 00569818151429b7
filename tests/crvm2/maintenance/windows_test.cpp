// The maintenance windows driven as a user drives them, on copies of the small demo company.
#include <gtest/gtest.h>

#include "crvdata/JCCODE.h"
#include "crvm2/maintenance/maintenance.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/crvm2/maintenance/company.h"

namespace mttest {
namespace {

using crvm2::maint::ConversionDone;
using crvm2::maint::ExceptionQueue;

struct Shown {
    std::string transcript;
    std::map<std::string, std::string> readings;
};

Shown run(void (*proc)(), crv::Script script, const std::vector<std::string>& readings = {})
{
    crv::HeadlessDisplay hd(std::move(script));
    crv::runMain(proc);
    hd.check();
    Shown out;
    for (const std::string& l : hd.transcript())
        out.transcript += l + "\n";
    for (const std::string& r : readings)
        out.readings[r] = hd.reading(r);
    return out;
}

class Windows : public SmallCompany {
protected:
    void open(const std::string& name)
    {
        folder_ = copy(name);
        crvdata::resetGlobals();
        crv::test::openAsProgram(folder_.string());
    }
    fs::path folder_;
};

TEST_F(Windows, ExceptionsAreCheckedForLengthKeptSortedAndAppliedFirst)
{
    open("exceptions");
    ExceptionQueue.clear();
    prepareAccountChange(5); // one digit more
    crv::Script s;
    s.window("Change G/L Account Digits")
        .read("opening")
        .type("Characters", "55") // two characters where one is wanted: back to 0
        .read("reset")
        .type("Characters", "5")
        .press("Exceptions")
        .press("Proceed")
        .answer("&Yes", "5 will be added to the end of each account number with the following exceptions:||"
                        "Accounts ending in 00 will now end in 123|Accounts ending in 000 will now end in 4444|")
        .answer("OK", "successfully updated");
    s.window("Exceptions").press("&Insert").press("&Insert").press("&Insert").read("list").press("Close");
    s.window("Inserting an Exception")
        .type("EQ:From", "000")
        .type("EQ:To", "44")
        .press("OK")
        .answer("OK", "The value in the 'Change To' field must be 4 digits in length.")
        .type("EQ:To", "4444")
        .press("OK");
    s.window("Inserting an Exception").type("EQ:From", "00").type("EQ:To", "123").press("OK");
    s.window("Inserting an Exception").type("EQ:From", "1").press("Cancel");
    const Shown shown = run(crvm2::ChangeGLAccount, s, {"opening", "reset", "list"});
    EXPECT_NE(shown.readings.at("opening").find("by 1 digit.  Please indicate"), std::string::npos) << shown.readings.at("opening");
    EXPECT_NE(shown.readings.at("opening").find("Add This Character:"), std::string::npos);
    EXPECT_NE(shown.readings.at("reset").find("0"), std::string::npos);
    ASSERT_EQ(ExceptionQueue.size(), 2u); // the cancelled insert left no blank row
    EXPECT_EQ(ExceptionQueue[0].from, "00");
    EXPECT_EQ(ExceptionQueue[1].from, "000");
    EXPECT_EQ(ConversionDone, 1);

    Db db(folder_);
    // 100000 ends in both 00 and 000: the first in order wins; 101500 gets the added 5.
    EXPECT_EQ(db.rows("SELECT count(*) FROM GLMASTER WHERE AccountNumber IN ('1000123', '1010123')"), "2\n");
    EXPECT_EQ(db.rows("SELECT count(*) FROM GLMASTER WHERE AccountNumber LIKE '%4444' OR length(AccountNumber) <> 7"), "0\n");
    EXPECT_EQ(db.rows("SELECT count(*) FROM GLMASTER WHERE AccountNumber NOT LIKE '%5' AND AccountNumber NOT LIKE '%123'"),
              "0\n");
    ExceptionQueue.clear();
}

TEST_F(Windows, UndoKeepsTheCompanyAndASecondRunConvertsOnce)
{
    open("undo");
    prepareJobChange(8, 6); // only the job ids grow, by one
    crv::Script s;
    s.window("Change Job and Cost Code Digits")
        .read("opening")
        .type("JobString", "12")
        .read("reset")
        .type("JobString", "9")
        .press("Proceed")
        .answer("&Undo", "permanently updated")
        .read("undone")
        .press("Proceed")
        .answer("&Continue");
    const Shown shown = run(crvm2::ChangeJobNumber, s, {"opening", "reset", "undone"});
    const std::string& opening = shown.readings.at("opening");
    EXPECT_NE(opening.find("Add This Character:"), std::string::npos) << opening;
    EXPECT_NE(shown.readings.at("undone").find("JobString"), std::string::npos);
    EXPECT_EQ(ConversionDone, 1);
    Db db(folder_);
    // Each id got the one character at its beginning, once; the codes did not move.
    EXPECT_EQ(db.rows("SELECT count(*) FROM JCHEADER WHERE JobID NOT LIKE '9%' OR JobID LIKE '99%' OR length(JobID) <> 8"), "0\n");
    EXPECT_EQ(db.rows("SELECT count(*) FROM JCCOST WHERE length(CostCode) <> 6 OR JobID NOT LIKE '9%'"), "0\n");
    EXPECT_EQ(db.rows("SELECT JobNumberDigits, CostCodeDigits FROM SYSTEMS"), "8|6\n");
}

TEST_F(Windows, WithoutAnIncreaseFromTheOptionsTheChangesRefuseToStart)
{
    open("no-increase");
    crvm2::maint::SavedAccountDigits = 0;
    crvm2::maint::OldJobIDLen = crvm2::maint::OldCostCodeLen = 0;
    crv::Script s;
    s.outside.answer("OK", "There is no increase of the account-number digits").answer("OK", "job-number or cost-code");
    const Shown shown = run(
        [] {
            crvm2::ChangeGLAccount();
            crvm2::ChangeJobNumber();
        },
        s);
    const std::string before = Db(*root_ / "pristine").everything();
    EXPECT_EQ(Db(folder_).everything(), before);
}

TEST_F(Windows, ForcingDefaultsWritesOnlyWhatWasChosen)
{
    open("force");
    crvdata::JCCODE.open();
    for (const char* code : {"01000", "02000"}) {
        crvdata::JCCODE.clear();
        crvdata::JCD.CostCode = code;
        ASSERT_EQ(crvdata::JCCODE.add(), 0);
    }
    crvdata::JCCODE.close();
    crv::test::writeSettings([](crvdata::SYSTEMS_Record& r) {
        r.LaborUnitBurden = 1.25;
        r.LABORBURDENPERCENT = 12.5;
    });
    crvdata::SYSTEMS.open();
    crvdata::SYSTEMS.set();
    crvdata::SYSTEMS.next();
    crvdata::SYSTEMS.close();
    const std::string budgetsBefore = Db(folder_).rows("SELECT * FROM JCCOST ORDER BY _id");
    crv::Script s;
    s.window("Force Default Accounts")
        .read("opening")
        .press("&Proceed")
        .answer("OK", "You must select at least one process to perform")
        .press("Force $/Unit Burden Amounts")
        .press("&Proceed")
        .answer("&Yes", "Are you sure you wish to proceed?")
        .answer("OK", "Process Complete");
    const Shown shown = run(crvm2::ForceJCDefaults, s, {"opening"});
    Db db(folder_);
    EXPECT_EQ(db.rows("SELECT LaborUnitBurden, LaborBurden, LaborControl FROM JCCODE WHERE CostCode IN ('01000', '02000')"),
              "125|0|\n125|0|\n");
    EXPECT_EQ(db.rows("SELECT * FROM JCCOST ORDER BY _id"), budgetsBefore);

    crv::Script budgets;
    budgets.window("Force Default Accounts")
        .press("Force Accounts on Budgeted Cost Codes")
        .press("Force Burden Percentages on Budgeted Cost Codes")
        .press("&Proceed")
        .answer("&Yes")
        .answer("OK", "Process Complete");
    run(crvm2::ForceJCDefaults, budgets);
    Db after(folder_);
    EXPECT_EQ(after.rows("SELECT DISTINCT CostType, ControlAccount, PercentBurden FROM JCCOST WHERE CostType IN ('L', 'B') "
                         "ORDER BY 1"),
              "B|135000|0\nL|130000|1250\n"); // burden lines get the account only
}

// Opened from the Maintenance menu, on a thread of their own as the host runs them, the forcing of
// defaults and the dictionary replacement work from the stored settings: the thread's settings
// buffer holds nothing, and no options window handed theirs over.
TEST_F(Windows, FromTheMenuTheStoredSettingsAreForcedAndTheDictionaryStaysUnderBudgets)
{
    open("menu");
    const std::string stored = Db(folder_).rows("SELECT LaborOpen, JobIncome, LABORBURDENPERCENT FROM SYSTEMS");
    const std::string laborOpen = stored.substr(0, stored.find('|'));
    const std::string budgetsBefore = Db(folder_).rows("SELECT count(*) FROM JCCOST");
    ASSERT_NE(budgetsBefore, "0\n");
    crv::Script s;
    s.window("Force Default Accounts")
        .press("Force Job Income Account")
        .press("Force Accounts on Budgeted Cost Codes")
        .press("Force Burden Percentages on Budgeted Cost Codes")
        .press("&Proceed")
        .answer("&Yes")
        .answer("OK", "Process Complete");
    run([] { crv::start(crvm2::ForceJCDefaults); }, s);
    Db db(folder_);
    EXPECT_EQ(db.rows("SELECT count(*) FROM JCCOST WHERE ControlAccount = ''"), "0\n");
    EXPECT_EQ(db.rows("SELECT DISTINCT ControlAccount FROM JCCOST WHERE CostType = 'L'"), laborOpen + "\n");
    EXPECT_EQ(db.rows("SELECT count(*) FROM JCHEADER WHERE IncomeControl = '' OR IncomeControl <> "
                      "(SELECT JobIncome FROM SYSTEMS)"),
              "0\n");
    EXPECT_EQ(db.rows("SELECT DISTINCT PercentBurden FROM JCCOST WHERE CostType = 'L'"),
              db.rows("SELECT LABORBURDENPERCENT FROM SYSTEMS"));

    const std::string before = db.everything();
    crv::Script d;
    d.outside.answer("OK", "The cost code dictionary cannot be replaced while jobs have budgets: " +
                               budgetsBefore.substr(0, budgetsBefore.size() - 1) + " budget lines use its cost codes.");
    run([] { crv::start(crvm2::SelectDictionary); }, d);
    EXPECT_EQ(Db(folder_).everything(), before);
}

} // namespace
} // namespace mttest
