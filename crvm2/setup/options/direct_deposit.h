#pragma once
// The direct-deposit settings of payroll: the cash account, the employees paid by direct
// deposit, the checking accounts' bank details and the folder of the ACH file.
#include <string>
#include <string_view>

namespace crvm2 {

void UpdateDirectDepositSettings(); // "Direct Deposit Setup"

namespace setup {
// The same window opened from a settings window whose edits of the settings buffer are not
// saved yet: they stay in the buffer, and only the cash account is stored with the record.
void directDepositSettings(bool fromSettingsWindow);

// An employee's name in the list: "Smith, John Q." when the full name starts with the first
// name and the middle initial, else the last name, ", " and what of the full name precedes it.
struct DirectDepositNames {
    std::string display, sort;
};
DirectDepositNames directDepositNames(std::string_view fullName, std::string_view first, std::string_view middle,
                                      std::string_view last);
} // namespace setup

} // namespace crvm2
