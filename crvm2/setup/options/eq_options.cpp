// The equipment costing options: the four default accounts of equipment costing and whether
// payroll posting posts equipment log entries.
#include <array>
#include <memory>

#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/setup/options/controls.h"
#include "crvm2/setup/options/ledger_accounts.h"
#include "crvm2/setup/options/ledger_options.h"
#include "crvm2/setup/options/options_form.h"
#include "platform/crvdata/globals/globals.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;
using namespace setup;

namespace {

struct Account {
    const char* prompt;
    crv::Str<12>& field;
    const char* name;
    const char* button;
};

std::array<Account, 4> accounts()
{
    return {{{"Equipment Expense", SYS.EquipmentExpense, "SYS:EquipmentExpense", "?LookupExpense"},
             {"Contra Expense", SYS.EquipmentContraExpense, "SYS:EquipmentContraExpense", "?LookupContra"},
             {"Internal Income", SYS.EquipmentInternalIncome, "SYS:EquipmentInternalIncome", "?LookupInternal"},
             {"External Income", SYS.EquipmentExternalIncome, "SYS:EquipmentExternalIncome", "?LookupExternal"}}};
}

// The old account stands at its full 12 characters inside the brackets, the new one follows.
using OldAccounts = std::array<crv::Str<12>, 4>;

std::vector<AuditedSetting> equipmentAudit(const std::shared_ptr<OldAccounts>& old)
{
    std::vector<AuditedSetting> rows;
    const std::array<Account, 4> a = accounts();
    for (size_t i = 0; i < a.size(); ++i) {
        AuditedSetting s = auditSwitch(ref(a[i].field), "", "");
        crv::Str<12>* now = &a[i].field;
        s.switchText = [old, now, i, label = std::string(a[i].prompt)](bool) {
            return label + " account changed from (" + std::string((*old)[i].view()) + ") " + std::string(now->view());
        };
        rows.push_back(std::move(s));
    }
    rows.push_back(auditSwitch(ref(SYS.POSTEQPR), "Turned on 'Post Equipment Log Entries During Payroll Posting'",
                               "Turned off 'Post Equipment Log Entries During Payroll Posting'"));
    return rows;
}

struct EquipmentWindow : OptionsForm {
    explicit EquipmentWindow(std::shared_ptr<OldAccounts> old)
        : OptionsForm("SetupOptionsEQ", "Equipment Costing Setup Options", "Setup Accounting Options EQ", equipmentAudit(old)),
          old_(std::move(old))
    {
        helpTopic = "TailorGL";
        helpPage = "html/SU_Accounting_Options.htm";
        addFile(*moduleFile("GLMASTER"));
        useChartOfAccounts(*this);
    }
    std::array<AccountField, 4> fields;
    int training = 0;

    void prepare() override
    {
        const std::array<Account, 4> a = accounts();
        for (size_t i = 0; i < a.size(); ++i)
            (*old_)[i] = a[i].field;
    }

    int takeAccepted() override
    {
        const int f = field();
        int lv = 0;
        for (const AccountField& a : fields)
            if (takeAccountField(*this, a, f, lv))
                return lv == crv::level::Benign ? OptionsForm::takeAccepted() : lv;
        if (acceptingAll())
            return OptionsForm::takeAccepted();
        if (f == training) {
            playTraining(*this, "SUActOpt");
            return crv::level::Notify;
        }
        if (f == helpButton)
            helpPage = "html/SU_Equipment_Costing.htm";
        return OptionsForm::takeAccepted();
    }

private:
    std::shared_ptr<OldAccounts> old_;
};

} // namespace

void SetupOptionsEQ()
{
    EquipmentWindow m(std::make_shared<OldAccounts>());
    crv::Window& w = m.window();
    w.icon = "eq.ico";
    w.group("Default General Ledger Accounts:"); // heads the accounts
    std::vector<int> history;
    const std::array<Account, 4> a = accounts();
    for (size_t i = 0; i < a.size(); ++i) {
        m.fields[i] = accountField(m, a[i].prompt, a[i].field, a[i].name, a[i].button);
        history.push_back(m.fields[i].entry);
        m.remembered.push_back(m.fields[i].entry);
    }
    history.push_back(checkBox(w, "Post Equipment Log Entries During Payroll Posting", ref(SYS.POSTEQPR), "SYS:POSTEQPR"));
    m.training = trainingButton(w);
    m.standardButtons(history);
    m.run();
}

} // namespace crvm2
