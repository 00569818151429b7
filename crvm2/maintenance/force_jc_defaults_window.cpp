// The window that forces the job-cost defaults into the dictionary, the jobs and their budgets.
#include "crvdata/SYSTEMS.h"
#include "crvm2/maintenance/force_jc_defaults.h"
#include "crvm2/maintenance/maintenance.h"
#include "crvm2/maintenance/settings_write.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace crvm2 {

using namespace crv;
using namespace maint;

void ForceJCDefaults()
{
    crvdata::SYSTEMS_Record settings;
    if (const std::string why = settingsForRun(settings); !why.empty()) {
        message("The company's settings could not be read: " + why + "||Nothing has been changed.", "Force Default Accounts",
                Icon::Exclamation);
        return;
    }
    uint8_t accounts = 0, burdens = 0, units = 0, income = 0, budgetAccounts = 0, budgetBurdens = 0, budgetUnits = 0,
            departments = 0;
    Window w("ForceJCDefaults", "Force Default Accounts");
    w.icon = "jc.ico";
    w.prompt("This process will force the entered General Ledger Control Accounts into all Job Cost Codes both in the "
             "Cost Code Dictionary and currently budgeted on jobs.");
    w.prompt("Select the process or processes you wish to perform and click proceed.");
    const int dictionary = w.group("Cost Code Dictionary");
    w.inside(dictionary);
    w.check("Force GL Account Numbers", {ref(accounts), "ForceAccounts"});
    w.check("Force Burden Percentages", {ref(burdens), "ForceBurdens"});
    w.check("Force $/Unit Burden Amounts", {ref(units), "ForceUnitBurdens"});
    w.inside(0);
    const int existing = w.group("Existing Jobs");
    w.inside(existing);
    w.check("Force Job Income Account", {ref(income), "ForceJobIncome"});
    w.check("Force Accounts on Budgeted Cost Codes", {ref(budgetAccounts), "ForceBudgetAccounts"});
    w.check("Force Burden Percentages on Budgeted Cost Codes", {ref(budgetBurdens), "ForceBudgetBurdens"});
    w.check("Force $/Unit Burden Amounts on Budgeted Cost Codes", {ref(budgetUnits), "ForceBudgetUnitBurdens"});
    const int dept = w.check("Force Department Digits on all Departmentalized Jobs", {ref(departments), "ForceDepartments"});
    w.ctl(dept).disable = settings.IncomeStatementDepartments != 1;
    w.inside(0);
    const int proceed = w.button("&Proceed");
    w.ctl(proceed).isDefault = true;
    const int cancel = w.button("&Cancel");
    w.ctl(cancel).isCancel = true;

    w.open();
    while (w.accept()) {
        if (w.event() != event::Accepted)
            continue;
        if (w.field() == cancel) {
            w.post(event::CloseWindow);
        } else if (w.field() == proceed) {
            ForceChoices c;
            c.dictionaryAccounts = accounts, c.dictionaryBurdens = burdens, c.dictionaryUnitBurdens = units;
            c.jobIncome = income, c.budgetAccounts = budgetAccounts, c.budgetBurdens = budgetBurdens;
            c.budgetUnitBurdens = budgetUnits, c.departmentDigits = departments && !w.ctl(dept).disable;
            if (!c.any()) {
                message("You must select at least one process to perform", "Select Process", Icon::Exclamation);
                continue;
            }
            if (message("Are you sure you wish to proceed?", "Confirm Proceed", Icon::Question, "&No|&Yes") != 2)
                continue;
            w.cursor = "wait";
            const RunResult r = forceJobCostDefaults(c, settings);
            w.cursor = "";
            if (r.outcome == RunOutcome::Refused) {
                message("The program cannot gain exclusive access to the " + r.file + "| file at this time.",
                        "Exclusive File Access Required", Icon::Information);
                continue;
            }
            if (r.outcome == RunOutcome::Failed) {
                message("The defaults could not be forced: writing the " + r.file + " file failed (" + r.reason +
                            ").||Nothing has been changed.",
                        "Force Default Accounts Failed", Icon::Exclamation);
                continue;
            }
            message("Process Complete", "Process Complete", Icon::Information);
            w.post(event::CloseWindow);
        }
    }
}

} // namespace crvm2
