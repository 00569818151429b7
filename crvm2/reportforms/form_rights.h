#pragma once
// The signed-on user's rights over custom forms, read fresh for every command, and the checks
// every road to a form passes (the form manager's buttons, popup and toolbar, a favourite).
#include <string>

#include "crvdata/USERFILE.h"
#include "crvm2/reportforms/report_types.h"

namespace crvm2::reportforms {

struct FormRights {
    crvdata::USERFILE_Record user{};
    bool found = false;
    bool print() const { return found && user.PrintForms == 1; }
    bool design() const { return found && user.DesignForms == 1; }
    bool wages() const { return found && user.PRAmounts == 1; }
};

// The user record of USERID; the shared buffer is left as it was.
FormRights readFormRights();

// The refusal of a user without the pay right: the user by name, by id when the record has none.
std::string wageRefusal(const crvdata::USERFILE_Record& user);

// The wage-rate check of a type marked for it; shows the refusal. True when it may go on.
bool passesWageCheck(const FormRights& rights, const ReportType* type);
// The type's access flag; shows the refusal. True when it may go on.
bool passesTypeAccess(const FormRights& rights, const ReportType* type);

} // namespace crvm2::reportforms
