#pragma once
// Which fields of which files the account-number change converts, in the order it takes them.
#include <vector>

#include "crvm2/maintenance/rules.h"

namespace crvm2::maint {

enum class StepExtra {
    None,
    GLDistribution, // a "G/L Account" line also carries the number in its distribution text
    ThisCompany,    // a file of several companies: only the current company's records
    Batched,        // one of the two largest files: progress shown per batch of 5,000 records
};

struct AccountStep {
    const char* label;  // shown as the file being converted
    const char* file;
    const char* fields; // the account fields, separated by spaces
    StepExtra extra = StepExtra::None;
};
const std::vector<AccountStep>& accountSteps();

// The account fields of the settings record and the test each passes before it is converted.
struct SettingsAccount {
    const char* field;
    AccountTest test;
};
const std::vector<SettingsAccount>& settingsAccounts();

} // namespace crvm2::maint
