// What the conversions read from the company's layouts: which fields hold account numbers, job
// ids and cost codes, and which files each change walks, including those the demo leaves empty.
#include <gtest/gtest.h>

#include <algorithm>

#include "crvdata/catalog.h"
#include "crvm2/maintenance/account_steps.h"
#include "crvm2/maintenance/field_roles.h"
#include "crvm2/maintenance/job_steps.h"
#include "platform/runtime/data/layout.h"

namespace mttest {
namespace {

using namespace crvm2::maint;
namespace data = crv::data;

enum class Role { None, Account, Job, Code };

Role roleOf(const char* file, const char* field, CodeRule* rule = nullptr)
{
    const data::FileDesc* d = data::findFile(file);
    if (!d)
        throw std::logic_error(std::string("no file ") + file);
    const int i = data::findField(*d, field);
    if (i < 0)
        throw std::logic_error(std::string("no field ") + file + "." + field);
    CodeRule r{};
    if (holdsAccount(*d, i))
        return Role::Account;
    if (holdsJobId(*d, i))
        return Role::Job;
    if (holdsCostCode(*d, i, r)) {
        if (rule)
            *rule = r;
        return Role::Code;
    }
    return Role::None;
}

TEST(FieldRoles, EachFieldIsReadForWhatItHolds)
{
    crvdata::registerAllFiles();
    const struct {
        const char* file;
        const char* field;
        Role role;
    } cases[] = {
        {"GLBAL", "AccountNumber", Role::Account},      {"GLTARC", "AccountNumber", Role::Account},
        {"APINV", "APAccount", Role::Account},          {"APINV", "SubcontractAccount", Role::Account},
        {"ARINV", "INCOMEACCOUNT", Role::Account},      {"PRSTATE", "WCEmployerAcct", Role::Account},
        {"JCCODE", "LaborControl", Role::Account},      {"GLLIMITS", "AccountFrom", Role::Account},
        {"EQHEADER", "Account1", Role::Account},        {"GLMASTER", "CheckingAccount", Role::None}, // a switch
        {"APVENDOR", "CustomerAccount", Role::None},    // the vendor's number for us, 30 wide
        {"GLREC", "BankAccountID", Role::None},         {"GLMASTER", "AccountType", Role::None},
        {"PDSUB", "JobID", Role::Job},                  {"PDPUNCH", "JobID", Role::Job},
        {"POMASTER", "SHIPTOJOB", Role::Job},           {"POMASTER", "DefaultJob", Role::Job},
        {"PRTIMDET", "JobID2", Role::Job},              {"GLLIMITS", "JobTo", Role::Job},
        {"JCHEADER", "JobName", Role::None},            {"JCCOH", "COID", Role::None}, // the change order's own number
        {"PDSUB", "CostCode", Role::Code},              {"PRTIMDET", "CostCode2", Role::Code},
        {"JCLIMITS", "CodeFrom", Role::Code},           {"GLTRANS", "EntryMask", Role::None}, // rebuilt from the fields
    };
    for (const auto& c : cases)
        EXPECT_EQ(roleOf(c.file, c.field), c.role) << c.file << "." << c.field;

    // The stored forms that are not the width's usual one.
    const struct {
        const char* file;
        const char* field;
        CodeRule rule;
    } forms[] = {
        {"PRDETAIL", "CostCode", CodeRule::CodeInTen},    {"GLTARC", "CostCode", CodeRule::BareCodeNotIncome},
        {"JCCOST", "CostCode", CodeRule::BareCodeOldLength}, {"JCCODELINK", "CostCode", CodeRule::BareCodeOldLength},
        {"APDETAIL", "CostCode", CodeRule::CodeWithType},  {"JCBILLCODE", "CostCode", CodeRule::BareCode},
        {"APLIMITS", "CostCodeTo", CodeRule::CodeRange},   {"PREMP", "CostCode", CodeRule::CodeWithTypeWhole},
    };
    for (const auto& f : forms) {
        CodeRule rule{};
        ASSERT_EQ(roleOf(f.file, f.field, &rule), Role::Code) << f.file << "." << f.field;
        EXPECT_EQ(rule, f.rule) << f.file << "." << f.field;
    }
}

// Each change takes every file that holds its numbers once, the settings record only in its
// buffer, and no alias of a file twice; the archived ledger lines with the rest.
TEST(FieldRoles, EachChangeWalksEveryFileThatHoldsItsNumbersOnce)
{
    crvdata::registerAllFiles();
    std::vector<std::string> accounts, jobs;
    for (const AccountFileStep& s : accountPlan())
        accounts.push_back(s.desc->name);
    for (const JobFileStep& s : jobPlan())
        jobs.push_back(s.desc->name);
    for (auto* files : {&accounts, &jobs}) {
        std::vector<std::string> sorted = *files;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a file taken twice";
        for (const std::string& f : *files)
            EXPECT_TRUE(data::equalNoCase(data::findFile(f)->table, f)) << f << " is an alias";
    }
    auto has = [](const std::vector<std::string>& v, const char* f) { return std::count(v.begin(), v.end(), f) == 1; };
    for (const char* f : {"GLTARC", "GLBAL", "GLGRPMEM", "ARINV", "APINV", "LIMLIST"})
        EXPECT_TRUE(has(accounts, f)) << f;
    EXPECT_FALSE(has(accounts, "SYSTEMS"));
    for (const char* f : {"PDSUB", "PDRFI", "PDCALLS", "PDPUNCH", "POMASTER", "GLTARC", "JCCODELINK", "SYSTEMS"})
        EXPECT_TRUE(has(jobs, f)) << f;
    // The files whose order the change knows come first, in that order.
    EXPECT_EQ(accounts.front(), "APBATCH");
    EXPECT_EQ(jobs.front(), "APDETAIL");
}

} // namespace
} // namespace mttest
