#include "host/subsystems.h"

#include <iterator>

namespace host {
namespace {

struct Subsystem {
    const char* title;
    const char* menu;
};

const Subsystem kSubsystems[] = {
    {"Module frame and shared window services", "&Module"},
    {"Company overview dashboard", "&Overview"},
    {"Lensgrid view library and designer", "&Lensgrid"},
    {"Lensgrid available-field catalog", "&Lensgrid"},
    {"Lensgrid view engine and report view", "&Lensgrid"},
    {"Lensgrid per-source view builders", "&Lensgrid"},
    {"Lensgrid field binding for ledger sources", "&Lensgrid"},
    {"Lensgrid field binding for payroll sources", "&Lensgrid"},
    {"Lensgrid report printing and export", "&Lensgrid"},
    {"Job cost overview", "&Overview"},
    {"Receivables and payables overview", "&Overview"},
    {"Financial statements and financial overview", "&Overview"},
    {"Cash, recent activity and payroll overview", "&Overview"},
    {"Ledger balance back-up, posting checks, GL and equipment drill-downs", "&Overview"},
    {"Bank and credit-card reconciliation", "&Reconciliation"},
    {"File cabinet", "&File Cabinet"},
    {"Report manager, memorized forms and report limits", "&Forms and Limits"},
    {"Project documents", "&Project Documents"},
    {"Setup options and tax tables", "&Setup"},
    {"Maintenance utilities", "M&aintenance"},
};

} // namespace

const char* subsystemTitle(int s)
{
    return s >= 1 && s <= int(std::size(kSubsystems)) ? kSubsystems[s - 1].title : nullptr;
}

const char* menuTitle(int s)
{
    return s >= 1 && s <= int(std::size(kSubsystems)) ? kSubsystems[s - 1].menu : "&Other";
}

} // namespace host
