#pragma once
// Which files the account-number change converts, in the order it takes them, and which
// fields: every field of the company's layouts that holds an account number.
#include <string>
#include <vector>

#include "crvm2/maintenance/rules.h"
#include "platform/runtime/data/schema.h"

namespace crvm2::maint {

enum class StepExtra {
    None,
    GLDistribution, // a "G/L Account" line also carries the number in its distribution text
    ThisCompany,    // a file of several companies: only the current company's records
    Batched,        // one of the largest files: progress shown per batch of 5,000 records
    LimitList,      // a saved limit's members: only those that are accounts
};

struct AccountStep {
    const char* label; // shown as the file being converted
    const char* file;
    StepExtra extra = StepExtra::None;
};
// The files whose place and label the change knows; the others follow them by name.
const std::vector<AccountStep>& accountSteps();

struct AccountFileStep {
    std::string label;
    const crv::data::FileDesc* desc;
    StepExtra extra;
    std::vector<int> fields; // the account fields, in record order
};
// Every data file that holds an account number, with its account fields.
std::vector<AccountFileStep> accountPlan();

// The account fields of the settings record and the test each passes before it is converted.
struct SettingsAccount {
    const char* field;
    AccountTest test;
};
const std::vector<SettingsAccount>& settingsAccounts();

} // namespace crvm2::maint
