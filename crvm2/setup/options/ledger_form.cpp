#include "crvm2/setup/options/ledger_form.h"

#include "crvdata/SYSTEMS2.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/setup/options/controls.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::setup {

using namespace crvdata;

namespace {
// The window's size in dialog units; the sheet fills it above the row of buttons.
constexpr int kWidth = 520, kHeight = 318, kButtonsY = 300;
} // namespace

LedgerForm::LedgerForm(std::string procedure, std::string title, std::string activity,
                       std::vector<AuditedSetting> audited, int accounts, void (*lookup)())
    : OptionsForm(std::move(procedure), std::move(title), std::move(activity), std::move(audited))
{
    helpPage = "html/SU_Accounting_Options.htm";
    addFile(*moduleFile("SYSTEMS2"));
    addFile(*moduleFile("GLMASTER"));
    alsoWritten = &SYSTEMS2;
    for (int n = 1; n <= accounts; ++n)
        WindowManager::procedure(n, lookup);
}

void LedgerForm::prepare()
{
    SYSTEMS2.set();
    hadSystems2_ = SYSTEMS2.next() == 0;
    if (!hadSystems2_)
        SYSTEMS2.clear();
    prepareLedger();
}

int LedgerForm::writeAlso()
{
    beforeSave();
    if (const int e = hadSystems2_ ? SYSTEMS2.put() : SYSTEMS2.add(); e != 0) {
        crv::message(crv::data::error() + " Saving Systems2|Nothing was saved.", window().title, crv::Icon::Exclamation);
        return e;
    }
    hadSystems2_ = true;
    return 0;
}

int LedgerForm::kill()
{
    // What the window changed in the SYSTEMS2 buffer goes back with the settings.
    if (!saved() && SYSTEMS2.isOpen()) {
        SYSTEMS2.set();
        if (SYSTEMS2.next() != 0)
            SYSTEMS2.clear();
    }
    return OptionsForm::kill();
}

int LedgerForm::sheetOf()
{
    crv::Window& w = window();
    w.width = kWidth;
    w.height = kHeight;
    sheet = w.sheet();
    w.place(sheet, 4, 4, kWidth - 8, kButtonsY - 10);
    w.ctl(sheet).label = "?SHEET";
    w.inside(sheet);
    return sheet;
}

std::vector<int> LedgerForm::accounts(FormRows& rows, std::initializer_list<AccountRow> list)
{
    std::vector<int> entries;
    for (const AccountRow& r : list) {
        const int n = int(entries.size()) + 1;
        const int e = accountFields.add(*this, r.prompt, *r.field, r.name, "?CALLLOOKUP:" + std::to_string(n));
        rows.field(e - 1, e, 56, e + 1); // declared with its prompt before and its button after
        entries.push_back(e);
    }
    return entries;
}

int LedgerForm::check(FormRows& rows, const char* caption, crv::VarRef field, const char* name, int width)
{
    const int f = checkBox(window(), caption, field, name);
    rows.line(f, width);
    return f;
}

int LedgerForm::radios(FormRows& rows, int tab, const char* caption, crv::VarRef field, const char* name,
                       std::initializer_list<std::pair<const char*, crv::Value>> choices, int width)
{
    const int option = radioGroup(window(), caption, field, name, choices);
    window().inside(tab); // the radios' group ends; the tab goes on
    std::vector<int> items;
    for (int i = 1; i <= int(choices.size()); ++i)
        items.push_back(option + i);
    rows.radios(option, width, items);
    return option;
}

void LedgerForm::bottomButtons()
{
    crv::Window& w = window();
    training = trainingButton(w);
    w.place(training, 4, kButtonsY, 18, 14);
    standardButtons();
    w.place(okButton, kWidth - 168, kButtonsY, 50, 14);
    w.place(cancelButton, kWidth - 114, kButtonsY, 50, 14);
    w.place(helpButton, kWidth - 60, kButtonsY, 50, 14);
}

} // namespace crvm2::setup
