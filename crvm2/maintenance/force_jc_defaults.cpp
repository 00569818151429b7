#include "crvm2/maintenance/force_jc_defaults.h"

#include <map>

#include "crvdata/SYSTEMS.h"
#include "crvm2/maintenance/conversion.h"
#include "crvm2/maintenance/rules.h"
#include "platform/runtime/data/layout.h"

namespace crvm2::maint {

namespace data = crv::data;
using namespace crvdata;

std::string withDepartment(const std::string& account, const std::string& department, int segment1, int segment2,
                           int segment3, int departmentSegment)
{
    const std::string dept = clipped(department);
    if (dept.empty() || (departmentSegment != 2 && departmentSegment != 3))
        return account;
    const size_t before = size_t(departmentSegment == 2 ? segment1 : segment1 + segment2);
    const size_t digits = size_t(departmentSegment == 2 ? segment2 : segment3);
    std::string padded = account;
    if (padded.size() < before + digits)
        padded.resize(before + digits, ' ');
    std::string part = dept.substr(0, std::min(digits, dept.size()));
    part.resize(digits, ' ');
    return clipped(padded.substr(0, before) + part + padded.substr(before + digits));
}

namespace {
struct CostType {
    char letter;
    const char* account;  // in the settings record
    const char* percent;  // nullptr: the type has no burden
    const char* unit;
    const char* control;  // in the dictionary
    const char* burden;
    const char* unitBurden;
};
const CostType kTypes[] = {
    {'L', "LaborOpen", "LABORBURDENPERCENT", "LABORUNITBURDEN", "LaborControl", "LaborBurden", "LaborUnitBurden"},
    {'M', "MaterialOpen", "MATERIALBURDENPERCENT", "MATERIALUNITBURDEN", "MaterialControl", "MaterialBurden", "MaterialUnitBurden"},
    {'S', "SubcontractOpen", "SUBCONTRACTBURDENPERCENT", "SUBCONTRACTUNITBURDEN", "SubcontractControl",
     "SubcontractBurden", "SubcontractUnitBurden"},
    {'E', "EquipmentOpen", "EQUIPMENTBURDENPERCENT", "EQUIPMENTUNITBURDEN", "EquipmentControl", "EquipmentBurden",
     "EquipmentUnitBurden"},
    {'G', "GeneralOpen", "GENERALBURDENPERCENT", "GENERALUNITBURDEN", "GeneralControl", "GeneralBurden", "GeneralUnitBurden"},
    {'B', "BurdenOpen", nullptr, nullptr, "BurdenControl", nullptr, nullptr},
};

crv::Value settingOf(const SYSTEMS_Record& settings, const char* name)
{
    const int i = data::findField(SYSTEMS.desc(), name);
    return i < 0 ? crv::Value() : data::fieldRef(SYSTEMS.desc(), const_cast<SYSTEMS_Record*>(&settings), uint16_t(i)).get();
}

// Sets the field when the file's layout has it.
void put(WorkFile& f, const char* name, const crv::Value& v)
{
    if (!name)
        return;
    const int i = f.field(name);
    if (i >= 0)
        data::fieldRef(f.desc(), f.record(), uint16_t(i)).set(v);
}
} // namespace

void forceDictionaryDefaults(WorkFile& w, bool accounts, bool burdens, bool unitBurdens, const SYSTEMS_Record& settings)
{
    auto setting = [&](const char* name) { return settingOf(settings, name); };
    for (const CostType& t : kTypes) {
        if (accounts)
            put(w, t.control, crv::Value(clipped(setting(t.account).text())));
        if (burdens && t.percent)
            put(w, t.burden, setting(t.percent));
        if (unitBurdens && t.unit)
            put(w, t.unitBurden, setting(t.unit));
    }
}

RunResult forceJobCostDefaults(const ForceChoices& c, const SYSTEMS_Record& settings)
{
    auto setting = [&](const char* name) { return settingOf(settings, name); };
    RunResult result;
    Conversion run;
    WorkFile& jobs = run.add("JCHEADER", "JCHeader");
    WorkFile& budgets = run.add("JCCOST", "JCCost");
    WorkFile& codes = run.add("JCCODE", "JCCode");
    auto failed = [&](RunOutcome o) {
        const RunResult r = run.stopped(o);
        run.release();
        return r;
    };
    if (!run.holdAll() || !run.begin())
        return failed(RunOutcome::Refused);

    const bool departments = c.departmentDigits && setting("IncomeStatementDepartments").number() == crv::Number(1);
    const int s1 = int(settings.Segment1Digits), s2 = int(settings.Segment2Digits), s3 = int(settings.Segment3Digits);
    const int segment = int(settings.DepartmentSegment);
    auto account = [&](const char* name, const std::string& dept) {
        const std::string a = clipped(setting(name).text());
        return departments ? withDepartment(a, dept, s1, s2, s3, segment) : a;
    };

    std::map<std::string, std::string> departmentOf; // by job id
    const int jobId = jobs.field("JobID"), dept = jobs.field("DepartmentID");
    if (!run.walk(jobs, [&](WorkFile& w) {
            departmentOf[clipped(w.text(jobId))] = w.text(dept);
            if (!c.jobIncome)
                return false;
            put(w, "IncomeControl", crv::Value(account("JobIncome", w.text(dept))));
            return true;
        }))
        return failed(RunOutcome::Failed);

    if ((c.dictionaryAccounts || c.dictionaryBurdens || c.dictionaryUnitBurdens) && !run.walk(codes, [&](WorkFile& w) {
            forceDictionaryDefaults(w, c.dictionaryAccounts, c.dictionaryBurdens, c.dictionaryUnitBurdens, settings);
            return true;
        }))
        return failed(RunOutcome::Failed);

    const int budgetJob = budgets.field("JobID"), costType = budgets.field("CostType");
    if ((c.budgetAccounts || c.budgetBurdens || c.budgetUnitBurdens) && !run.walk(budgets, [&](WorkFile& w) {
            const std::string type = clipped(w.text(costType));
            for (const CostType& t : kTypes) {
                if (type.size() != 1 || type[0] != t.letter)
                    continue;
                if (c.budgetAccounts)
                    put(w, "ControlAccount", crv::Value(account(t.account, departmentOf[clipped(w.text(budgetJob))])));
                if (c.budgetBurdens && t.percent)
                    put(w, "PercentBurden", setting(t.percent));
                if (c.budgetUnitBurdens && t.unit)
                    put(w, "UnitBurden", setting(t.unit));
                return true;
            }
            return false;
        }))
        return failed(RunOutcome::Failed);

    if (!run.commit())
        return failed(RunOutcome::Failed);
    result.written = run.written();
    return result;
}

} // namespace crvm2::maint
