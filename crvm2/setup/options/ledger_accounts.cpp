#include "crvm2/setup/options/ledger_accounts.h"

#include "crvm2/setup/options/lookup_entries.h"
#include "platform/siblings/crvmisc/ledger_lookups.h"

namespace crvm2::setup {

namespace {
LookupEntry lookupOf(const AccountField& a)
{
    LookupEntry l = accountLookup(*a.value, 1);
    l.entry = a.entry;
    l.button = a.button;
    return l;
}
} // namespace

AccountField accountField(crv::WindowManager& m, const std::string& prompt, crv::Str<12>& field,
                          const std::string& name, const std::string& buttonLabel)
{
    const LookupEntry l = declareLookup(m, prompt, {crv::ref(field), name}, "@s12", buttonLabel, accountLookup(field, 1));
    return {l.entry, l.button, &field};
}

void useChartOfAccounts(crv::WindowManager& m) { m.procedure(1, crvmisc::LOOKUPGLMASTER); }

bool takeAccountField(crv::WindowManager& m, const AccountField& a, int feq, int& level)
{
    if (feq != a.entry && feq != a.button)
        return false;
    if (m.acceptingAll() && feq == a.button) {
        level = crv::level::Notify;
        return true;
    }
    if (takeLookup(m, lookupOf(a), feq, level))
        return true;
    level = crv::level::Benign; // OK's pass over an account in the chart
    return true;
}

} // namespace crvm2::setup
