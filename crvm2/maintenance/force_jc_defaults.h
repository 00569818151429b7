#pragma once
// Forcing the job-cost defaults of the settings record into the dictionary, the jobs and their
// budgets, without the window.
#include "crvdata/SYSTEMS.h"
#include "crvm2/maintenance/account_change.h"

namespace crvm2::maint {

struct ForceChoices {
    bool dictionaryAccounts = false, dictionaryBurdens = false, dictionaryUnitBurdens = false;
    bool jobIncome = false, budgetAccounts = false, budgetBurdens = false, budgetUnitBurdens = false;
    bool departmentDigits = false;
    bool any() const
    {
        return dictionaryAccounts || dictionaryBurdens || dictionaryUnitBurdens || jobIncome || budgetAccounts ||
               budgetBurdens || budgetUnitBurdens;
    }
};

// The account with the department segment replaced by the department's first digits; the
// account as it is when the company has no department segment 2 or 3 or the department is blank.
std::string withDepartment(const std::string& account, const std::string& department, int segment1, int segment2,
                           int segment3, int departmentSegment);

class WorkFile;
// The control accounts, burden percentages and per-unit burdens of the settings (those asked
// for) put into the dictionary record in w's buffer, type by type.
void forceDictionaryDefaults(WorkFile& w, bool accounts, bool burdens, bool unitBurdens, const crvdata::SYSTEMS_Record& settings);

// From the settings given, in one transaction over the three files.
RunResult forceJobCostDefaults(const ForceChoices& choices, const crvdata::SYSTEMS_Record& settings);

} // namespace crvm2::maint
