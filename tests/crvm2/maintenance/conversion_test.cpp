// The conversions on the medium demo company, driven through their windows as a user runs them,
// compared column by column with the company before: exactly the fields that hold the numbers
// change, each by the rule, no old number is left anywhere, and every figure stays.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "crvm2/maintenance/maintenance.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/crvm2/maintenance/company.h"

namespace mttest {
namespace {

using crvm2::maint::ConversionDone;

std::string runWindow(void (*proc)(), crv::Script script)
{
    crv::HeadlessDisplay hd(std::move(script));
    crv::runMain(proc);
    hd.check();
    std::string t;
    for (const std::string& l : hd.transcript())
        t += l + "\n";
    return t;
}

// The names in one set and not the other, for a failure message that lists them whole.
std::string onlyOnOneSide(const std::set<std::string>& changed, const std::set<std::string>& expected)
{
    std::string out;
    for (const std::string& c : changed)
        if (!expected.count(c))
            out += " changed but not expected: " + c + ";";
    for (const std::string& e : expected)
        if (!changed.count(e))
            out += " expected but unchanged: " + e + ";";
    return out;
}

std::set<std::string> changedColumns(const std::map<std::string, std::vector<std::string>>& differences)
{
    std::set<std::string> out;
    for (const auto& [column, rows] : differences)
        out.insert(column);
    return out;
}

std::set<std::string> valuesOf(const Db& db, const std::string& sql)
{
    std::set<std::string> out;
    const std::string all = db.rows(sql);
    for (size_t at = 0; at < all.size();) {
        const size_t end = all.find('\n', at);
        out.insert(all.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// The text columns (table.column) of a company that hold one of the values.
std::map<std::string, int> holding(const Snapshot& s, const std::set<std::string>& values)
{
    std::map<std::string, int> out;
    for (const auto& [name, t] : s.tables)
        for (const auto& [id, row] : t.rows)
            for (size_t c = 0; c < row.size(); ++c)
                if (t.text[c] && values.count(row[c]))
                    ++out[name + "." + t.columns[c]];
    return out;
}

// Each value that changed is what `moved` makes of the one before, and each settings field's
// change the one given ("4 => 5").
void expectEachChange(const std::map<std::string, std::vector<std::string>>& differences,
                      const std::map<std::string, std::string>& settings,
                      const std::function<std::string(const std::string&)>& moved)
{
    for (const auto& [column, rows] : differences)
        for (const std::string& r : rows) {
            const std::string from = r.substr(0, r.find(" => ")), to = r.substr(r.find(" => ") + 4);
            if (settings.count(column))
                EXPECT_EQ(r, settings.at(column)) << column;
            else
                EXPECT_EQ(to, moved(from)) << column;
        }
}

class DemoConversions : public MediumCompany {
protected:
    void open(const std::string& name)
    {
        folder_ = copy(name);
        crvdata::resetGlobals();
        crv::test::openAsProgram(folder_.string());
    }
    fs::path folder_;
};

// Every field of the demo that holds an account number (APINV's payables account among them,
// now text as the others), and the settings' segment length.
const std::set<std::string> kAccountFields = {
    "APDETAIL.ControlAccount", "APINV.APAccount", "APINV.CheckingAccount", "APINV.SubcontractAccount",
    "APINVPMT.CheckingAccount", "APVENDOR.APAccount", "APVENDOR.SubcontractAccount", "ARCUST.Account1",
    "ARDETAIL.GLAccount", "ARINV.ARAccount", "ARINV.INCOMEACCOUNT", "ARRCPT.ARAccount", "ARRCPT.GLAccount",
    "EQCODE.DefaultExpenseControl", "EQCOST.Account1", "EQHEADER.Account1", "GLBAL.AccountNumber", "GLBANK.Account1",
    "GLGRPMEM.AccountNumber", "GLMASTER.AccountNumber", "GLMASTER.BankChargeAccount", "GLREC.AccountNumber",
    "GLRECDET.GLAccount", "GLTRANS.AccountNumber", "INLOC.Account1", "INMASTER.Account1", "INMASTER.GLAccount",
    "JCCODE.BurdenControl", "JCCODE.EquipmentControl", "JCCODE.GeneralControl", "JCCODE.LaborControl",
    "JCCODE.MaterialControl", "JCCODE.SubcontractControl", "JCCOST.ControlAccount", "JCHEADER.IncomeControl",
    "PRDED.GLAccount", "PRFRINGE.Account", "PRLOCAL.Account1", "PRSTATE.UnempEmployerAcct", "PRSTATE.WCEmployerAcct",
    "PRSTATE.WithholdingAccount", "PRTIMDET.GLAccount",
    "PODETAIL.Account", "PRDETAIL.GLAccount", "PREMP.Account1", "PRTRANS.CheckingAccount",
    "SYSTEMS.AccountsPayable", "SYSTEMS.AccountsReceivableTrade", "SYSTEMS.BurdenOpen", "SYSTEMS.PRDDCash", "SYSTEMS.CurrentEarnings",
    "SYSTEMS.EquipmentExpense", "SYSTEMS.EquipmentInternalIncome", "SYSTEMS.EquipmentOpen", "SYSTEMS.GeneralOpen",
    "SYSTEMS.JobIncome", "SYSTEMS.LaborOpen", "SYSTEMS.MaterialOpen", "SYSTEMS.RetainedEarnings",
    "SYSTEMS.RetentionPayable", "SYSTEMS.RetentionReceivable", "SYSTEMS.SubcontractOpen",
    "SYSTEMS.SubcontractsPayable", "SYSTEMS.Segment1Digits"};

TEST_F(DemoConversions, TheAccountChangeRewritesEveryAccountFieldAndNothingElse)
{
    open("accounts");
    const Snapshot before = snapshot(folder_);
    // The figures of the statements: each account type's balances, and the ledger's lines.
    const std::string byType = "SELECT m.AccountType, sum(b.Balance), sum(b.RunningBalance), count(*) FROM GLBAL b "
                               "JOIN GLMASTER m ON m.AccountNumber = b.AccountNumber GROUP BY 1";
    const std::string lines = "SELECT m.AccountType, sum(t.Amount), count(*) FROM GLTRANS t "
                              "JOIN GLMASTER m ON m.AccountNumber = t.AccountNumber GROUP BY 1";
    std::set<std::string> oldAccounts;
    std::string typesBefore, linesBefore;
    {
        Db db(folder_);
        oldAccounts = valuesOf(db, "SELECT AccountNumber FROM GLMASTER");
        typesBefore = db.rows(byType);
        linesBefore = db.rows(lines);
        EXPECT_EQ(db.rows("SELECT typeof(APAccount), count(*) FROM APINV WHERE APAccount <> '' GROUP BY 1"), "text|3385\n");
    }
    ASSERT_GT(oldAccounts.size(), 20u);

    prepareAccountChange(5); // 4 + 2 digits become 5 + 2
    runWindow(crvm2::ChangeGLAccount, addSevenToEachAccount());
    EXPECT_EQ(ConversionDone, 1);
    EXPECT_EQ(crvdata::ACCNUMLEN[0], 5);

    const Snapshot after = snapshot(folder_);
    const auto differences = before.differences(after);
    EXPECT_EQ(changedColumns(differences), kAccountFields) << onlyOnOneSide(changedColumns(differences), kAccountFields);
    expectEachChange(differences, {{"SYSTEMS.Segment1Digits", "4 => 5"}}, [](const std::string& v) { return v + "7"; });
    EXPECT_EQ(holding(after, oldAccounts), (std::map<std::string, int>{})) << "old account numbers left";

    Db db(folder_);
    EXPECT_EQ(db.rows(byType), typesBefore);
    EXPECT_EQ(db.rows(lines), linesBefore);
    // Every balance, line and account default names an account of the chart.
    for (const char* dangling : {"SELECT count(*) FROM GLBAL WHERE AccountNumber NOT IN (SELECT AccountNumber FROM GLMASTER)",
                                 "SELECT count(*) FROM GLTRANS WHERE AccountNumber NOT IN (SELECT AccountNumber FROM GLMASTER)",
                                 "SELECT count(*) FROM APINV WHERE APAccount NOT IN (SELECT AccountNumber FROM GLMASTER)",
                                 "SELECT count(*) FROM ARINV WHERE ARAccount NOT IN (SELECT AccountNumber FROM GLMASTER)"})
        EXPECT_EQ(db.rows(dangling), "0\n") << dangling;
    EXPECT_EQ(db.rows("PRAGMA integrity_check"), "ok\n");
}

// The fields of the demo that hold job ids or cost codes, the keys built from them, and the
// settings' lengths.
const std::set<std::string> kJobFields = {
    "APDETAIL.CostCode", "APDETAIL.JobID", "APINV.CostCode", "APINV.JobID", "APINVPMT.JobID", "ARINV.JobID", "ARSHIPTO.JobID",
    "ARINVREC.JobID", "ARRCPT.JobID", "EQLOG.CostCode", "EQLOG.JobID", "GLTRANS.CostCode", "GLTRANS.EntryMask",
    "GLTRANS.JobEntryMask", "GLTRANS.JobID", "GLTRANS.SubsidiaryCode", "IMAGES.StringID", "JCCOD.CostCode", "JCCOD.JobID",
    "JCCODE.CostCode", "JCCOH.JobID",
    "JCCOST.CostCode", "JCCOST.EntryMask", "JCCOST.JobEntryMask", "JCCOST.JobID", "JCHEADER.JobID", "JCMANAGER.JobID",
    "JCPHASE.JobID", "NOTES.JobID", "PDCALLS.JobID", "PDPUNCH.JobID", "PDRFI.JobID",
    "PDSUB.CostCode", "PDSUB.JobID", "PODETAIL.CostCode", "PODETAIL.JobID", "POMASTER.DefaultJob", "POMASTER.JobID",
    "POMASTER.SHIPTOJOB", "PRDETAIL.CostCode", "PRDETAIL.JobID", "PRTIMDET.CostCode", "PRTIMDET.JobID",
    "SYSTEMS.CostCodeDigits", "SYSTEMS.JobNumberDigits"};

TEST_F(DemoConversions, TheJobChangeRewritesEveryJobAndCostCodeFieldAndNothingElse)
{
    open("jobs");
    const Snapshot before = snapshot(folder_);
    const std::string jobTotals = "SELECT JobID || '/' || CostCode || CostType, sum(Amount), count(*) FROM GLTRANS "
                                  "WHERE JobID <> '' GROUP BY 1";
    const std::string budgets = "SELECT JobID || '/' || CostCode || CostType, sum(CurrentBudget), count(*) FROM JCCOST GROUP BY 1";
    std::set<std::string> oldJobs, oldCodes;
    std::map<std::string, std::string> jobsBefore, budgetsBefore;
    std::string ledgerBefore;
    {
        Db db(folder_);
        oldJobs = valuesOf(db, "SELECT JobID FROM JCHEADER");
        oldCodes = valuesOf(db, "SELECT DISTINCT CostCode FROM JCCOST");
        jobsBefore = db.keyed(jobTotals);
        budgetsBefore = db.keyed(budgets);
        ledgerBefore = db.rows("SELECT AccountNumber, sum(Amount), count(*) FROM GLTRANS GROUP BY 1");
        // The demo's settings agree with its numbers: 7-character jobs, 6-digit codes.
        EXPECT_EQ(db.rows("SELECT JobNumberDigits, CostCodeDigits FROM SYSTEMS"), "7|6\n");
    }
    ASSERT_GT(budgetsBefore.size(), 20u);

    prepareJobChange(9, 7);
    crv::Script j;
    j.window("Change Job and Cost Code Digits")
        .type("JobString", "00")
        .press("To the END of the Job Number")
        .type("CodeString", "5")
        .press("Proceed")
        .answer("&Continue", "permanently updated");
    runWindow(crvm2::ChangeJobNumber, j);
    EXPECT_EQ(ConversionDone, 1);
    EXPECT_EQ(crvdata::JOBIDLEN, 9);
    EXPECT_EQ(crvdata::COSTCODELEN, 7);

    // 25-0002 becomes 25-000200 and 010100 becomes 5010100, wherever they stand; the job
    // income code stays.
    auto code = [](const std::string& v) {
        return v.size() >= 6 && v.rfind("0000000000", 0) != 0 && v.find_first_not_of("0123456789") >= 6 ? "5" + v : v;
    };
    auto moved = [&](const std::string& v) {
        if (v.size() >= 7 && oldJobs.count(v.substr(0, 7)) && (v.size() == 7 || v[7] == ' ')) {
            std::string job = v.substr(0, 7) + "00";
            if (v.size() == 7)
                return job;
            job.resize(10, ' ');
            return job + code(v.substr(10));
        }
        return code(v);
    };
    const Snapshot after = snapshot(folder_);
    const auto differences = before.differences(after);
    EXPECT_EQ(changedColumns(differences), kJobFields) << onlyOnOneSide(changedColumns(differences), kJobFields);
    expectEachChange(differences, {{"SYSTEMS.JobNumberDigits", "7 => 9"}, {"SYSTEMS.CostCodeDigits", "6 => 7"}}, moved);
    EXPECT_EQ(holding(after, oldJobs), (std::map<std::string, int>{})) << "old job ids left";

    auto movedKey = [&](const std::string& key) {
        const size_t slash = key.find('/');
        return moved(key.substr(0, slash)) + "/" + code(key.substr(slash + 1));
    };
    Db db(folder_);
    const auto jobsAfter = db.keyed(jobTotals), budgetsAfter = db.keyed(budgets);
    EXPECT_EQ(jobsAfter.size(), jobsBefore.size());
    for (const auto& [key, figures] : jobsBefore)
        EXPECT_EQ(jobsAfter.count(movedKey(key)) ? jobsAfter.at(movedKey(key)) : "missing", figures) << key;
    for (const auto& [key, figures] : budgetsBefore)
        EXPECT_EQ(budgetsAfter.count(movedKey(key)) ? budgetsAfter.at(movedKey(key)) : "missing", figures) << key;
    EXPECT_EQ(db.rows("SELECT count(*) FROM JCCOST WHERE JobEntryMask <> substr(JobID || '          ', 1, 10) || EntryMask"),
              "0\n");
    EXPECT_EQ(db.rows("SELECT AccountNumber, sum(Amount), count(*) FROM GLTRANS GROUP BY 1"), ledgerBefore);
    EXPECT_EQ(db.rows("PRAGMA integrity_check"), "ok\n");
}

// A job id of another length than the old one stays as it is, and the user is told which
// before keeping the run; every other id is lengthened.
TEST_F(DemoConversions, AJobIdOfAnotherLengthStaysAsItIsAndIsNamed)
{
    open("odd-length");
    using namespace crvdata;
    ASSERT_EQ(JCHEADER.open(), 0);
    JCHEADER.clear();
    JCH.JobID = "SHOP";
    JCH.JobName = "Shop and yard";
    ASSERT_EQ(JCHEADER.add(), 0);
    JCHEADER.close();
    prepareJobChange(9, 6);
    crv::Script s;
    s.window("Change Job and Cost Code Digits")
        .type("JobString", "00")
        .press("To the END of the Job Number")
        .press("Proceed")
        .answer("OK", "1 job number is not 7 characters long and stays as it is: \"SHOP\".")
        .answer("&Continue", "permanently updated");
    runWindow(crvm2::ChangeJobNumber, s);
    EXPECT_EQ(ConversionDone, 1);
    Db db(folder_);
    EXPECT_EQ(db.rows("SELECT JobID FROM JCHEADER WHERE length(JobID) <> 9"), "SHOP\n");
    EXPECT_EQ(db.rows("SELECT count(*) FROM JCHEADER WHERE JobID NOT LIKE '%00' AND JobID <> 'SHOP'"), "0\n");
}

// Account numbers on file of another length than the settings give them: the rule would
// convert none or some, so the change refuses and says which number, and nothing changes.
TEST_F(DemoConversions, AccountNumbersOfAnotherLengthThanTheSettingsSayAreRefused)
{
    struct Case {
        const char* name;
        std::function<void(crvdata::SYSTEMS_Record&)> settings; // what a company that disagrees says
        std::function<void()> prepare;
        void (*window)();
        std::function<void(crv::Script&)> script;
        const char* told;
    };
    const Case cases[] = {
        {"accounts", [](crvdata::SYSTEMS_Record& r) { r.Segment1Digits = 3; }, [] { prepareAccountChange(5); },
         crvm2::ChangeGLAccount,
         [](crv::Script& s) {
             s.window("Change G/L Account Digits").type("Characters", "77").press("Proceed").answer("OK", "").press("Cancel");
         },
         "The chart of accounts holds account numbers that do not have the 5 digits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(std::string("disagree-") + c.name);
        crv::test::writeSettings(c.settings);
        crvdata::resetGlobals();
        crv::test::openAsProgram(folder_.string());
        const std::string before = Db(folder_).everything();
        c.prepare();
        crv::Script s;
        c.script(s);
        const std::string shown = runWindow(c.window, s);
        EXPECT_NE(shown.find(c.told), std::string::npos) << shown;
        EXPECT_EQ(ConversionDone, 0);
        EXPECT_EQ(Db(folder_).everything(), before);
    }
}

} // namespace
} // namespace mttest
