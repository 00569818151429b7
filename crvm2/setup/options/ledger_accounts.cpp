#include "crvm2/setup/options/ledger_accounts.h"

#include "crvdata/GLMASTER.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/siblings/crvmisc/ledger_lookups.h"

namespace crvm2::setup {

using namespace crvdata;

AccountField accountField(crv::WindowManager& m, const std::string& prompt, crv::Str<12>& field,
                          const std::string& name, const std::string& buttonLabel)
{
    crv::Window& w = m.window();
    AccountField a;
    a.value = &field;
    a.entry = m.entry(prompt, {crv::ref(field), name}, "@s12");
    a.button = w.button("...");
    w.ctl(a.button).label = buttonLabel;
    w.ctl(a.button).serves = a.entry;
    w.ctl(a.button).skip = true;
    m.lookupButton(a.entry, a.button);
    return a;
}

void useChartOfAccounts(crv::WindowManager& m) { m.procedure(1, crvmisc::LOOKUPGLMASTER); }

namespace {
// Opens the chart at the field's value; true when an account was chosen into the field.
bool pick(crv::WindowManager& m, const AccountField& a)
{
    GLMASTER.clear();
    GLM.AccountNumber = *a.value;
    if (m.run(1, Request::Select) != Response::Completed)
        return false;
    *a.value = GLM.AccountNumber;
    return true;
}
} // namespace

bool takeAccountField(crv::WindowManager& m, const AccountField& a, int feq, int& level)
{
    crv::Window& w = m.window();
    if (feq == a.entry) {
        level = crv::level::Benign;
        if (m.acceptingAll())
            return true;
        w.update();
        if (!a.value->blank() || w.ctl(a.entry).required) {
            // Opened for the look-up only: a window holding the chart open would keep the
            // account-number change from it.
            bool found = false;
            if (GLMASTER.open() == 0) {
                GLMASTER.clear();
                GLM.AccountNumber = *a.value;
                found = GLMASTER.fetch(GLMASTER.KeyAccount) == 0;
                GLMASTER.close();
            }
            if (!found && !pick(m, a)) {
                w.display(a.entry);
                level = m.refuse(a.entry);
                return true;
            }
        }
        w.display();
        level = crv::level::Notify;
        return true;
    }
    if (feq == a.button) {
        level = crv::level::Notify;
        if (m.acceptingAll())
            return true;
        w.update();
        pick(m, a);
        w.display();
        return true;
    }
    return false;
}

} // namespace crvm2::setup
