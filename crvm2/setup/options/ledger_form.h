#pragma once
// What the receivables and payables options share: a tabbed form over the settings record
// that also edits a few fields of SYSTEMS2 (written in OK's transaction, put back on Cancel),
// account fields looked up through one chart-of-accounts list, and the builders of its columns.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "crvm2/setup/options/account_fields.h"
#include "crvm2/setup/options/form_rows.h"
#include "crvm2/setup/options/options_form.h"

namespace crvm2::setup {

class LedgerForm : public OptionsForm {
public:
    // accounts: how many look-up numbers (1 to accounts) open the chart through lookup.
    LedgerForm(std::string procedure, std::string title, std::string activity, std::vector<AuditedSetting> audited,
               int accounts, void (*lookup)());

    AccountFields accountFields{1};
    int sheet = 0, training = 0;

    void prepare() override;
    int writeAlso() override;
    int kill() override;
    // The window's own set-up once SYSTEMS2 is read, and its work before the save's writes.
    virtual void prepareLedger() {}
    virtual void beforeSave() {}

    // Declaring, each control placed by rows.
    // The sheet filling the window above its buttons; its tabs are declared next.
    int sheetOf();
    struct AccountRow {
        const char* prompt;
        crv::Str<12>* field;
        const char* name;
    };
    // The account fields, one row each; their entries in order.
    std::vector<int> accounts(FormRows& rows, std::initializer_list<AccountRow> list);
    int check(FormRows& rows, const char* caption, crv::VarRef field, const char* name, int width);
    int radios(FormRows& rows, int tab, const char* caption, crv::VarRef field, const char* name,
               std::initializer_list<std::pair<const char*, crv::Value>> choices, int width);
    // The training button at the left under the sheet, OK, Cancel and Help at the right.
    void bottomButtons();

private:
    bool hadSystems2_ = false;
};

} // namespace crvm2::setup
