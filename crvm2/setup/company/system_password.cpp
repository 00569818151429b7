#include "crvm2/setup/company/system_password.h"

#include "crvdata/CONTROL.h"
#include "platform/runtime/data/errors.h"
#include "platform/siblings/crvpr/employee_password.h"

namespace crvm2::setup {

using namespace crvdata;

bool systemPasswordSet() { return !CTRL.SystemPasswordHash.blank() || !CTRL.SystemPassword.blank(); }

bool systemPasswordMatches(std::string_view typed)
{
    while (!typed.empty() && typed.back() == ' ')
        typed.remove_suffix(1);
    if (typed.empty() || CTRL.SystemPasswordHash.blank())
        return false;
    return crvpr::passwordMatches(typed, CTRL.SystemPasswordHash.view());
}

int hashPlainSystemPassword()
{
    if (CTRL.SystemPassword.blank())
        return 0;
    // The stored text counts with its letter case and without trailing blanks, as it was compared.
    const std::string hash = crvpr::hashPassword(CTRL.SystemPassword.clip());
    if (hash.empty())
        return crv::data::setDriverError(0, "no secure random numbers for the salt");
    CTRL.SystemPasswordHash = hash;
    CTRL.SystemPassword = "";
    return CONTROL.put();
}

} // namespace crvm2::setup
