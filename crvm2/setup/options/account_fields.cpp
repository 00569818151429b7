#include "crvm2/setup/options/account_fields.h"

#include "crvdata/GLMASTER.h"
#include "platform/crvdata/globals/globals.h"

namespace crvm2::setup {

using namespace crvdata;

bool accountInChart(const crv::Str<12>& account)
{
    GLMASTER.clear();
    GLM.AccountNumber = account;
    return GLMASTER.fetch(GLMASTER.KeyAccount) == 0;
}

int AccountFields::add(crv::WindowManager& m, const std::string& prompt, crv::Str<12>& account,
                       const std::string& name, const std::string& buttonLabel)
{
    crv::Window& w = m.window();
    Field f;
    f.account = &account;
    f.entry = m.entry(prompt, {crv::ref(account), name}, "@s12");
    f.button = w.button("...");
    w.ctl(f.button).label = buttonLabel;
    w.ctl(f.button).skip = true;
    w.ctl(f.button).tip = "Select an account";
    m.lookupButton(f.entry, f.button);
    fields_.push_back(f);
    entries_.push_back(f.entry);
    return f.entry;
}

bool AccountFields::choose(crv::WindowManager& m, const Field& f)
{
    GLMASTER.clear();
    GLM.AccountNumber = *f.account; // the list opens at it
    if (m.run(number_, Request::Select) != Response::Completed)
        return false;
    *f.account = GLM.AccountNumber;
    return true;
}

bool AccountFields::take(crv::WindowManager& m, int feq, int& level)
{
    for (const Field& f : fields_) {
        if (feq == f.entry) {
            // The completion pass of OK accepts what stands in the field.
            if (m.acceptingAll())
                return false;
            level = crv::level::Notify;
            m.window().update(f.entry);
            if (!f.account->blank() && !accountInChart(*f.account) && !choose(m, f)) {
                m.window().display(f.entry);
                level = m.refuse(f.entry);
                return true;
            }
            m.window().display();
            return true;
        }
        if (feq == f.button) {
            level = crv::level::Notify;
            if (m.acceptingAll())
                return true;
            m.window().update();
            choose(m, f);
            m.window().display();
            return true;
        }
    }
    return false;
}

} // namespace crvm2::setup
