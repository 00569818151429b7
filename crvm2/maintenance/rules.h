#pragma once
// The value rules of the account-number and the job-number changes, kept apart from any file so
// that each is tested as a table.
#include <string>
#include <string_view>
#include <vector>

#include "crvm2/maintenance/module_values.h"

namespace crvm2::maint {

// Where added characters go: 0 at the beginning, 1 at the end.
enum Location { AtBeginning = 0, AtEnd = 1 };

struct AccountChange {
    size_t oldLength = 0;
    std::string digits; // the characters added, clipped
    Location location = AtEnd;
    const std::vector<AccountException>* exceptions = nullptr; // in their sorted order
};

std::string clipped(std::string_view s);

// The account rule on a work account (at most 12 characters, clipped): the first exception
// whose ending the account has wins, otherwise the digits go at the chosen end.
std::string changeAccount(std::string_view account, const AccountChange& c);

// The tests a stored value passes before it is converted.
enum class AccountTest {
    OldLength,       // its clipped length is the old one
    NotCostCode,     // and the character after the cost code is no cost-type letter
    NotDistribute,   // and it is not the word "Distribute"
    LastNotCostType, // and its last character is no cost-type letter
};
bool isCostTypeLetter(char c);
// The converted value of a field of width, or nothing when it stays as it is.
bool convertAccountField(std::string& value, size_t width, AccountTest test, const AccountChange& c, size_t costCodeLen);

struct JobChange {
    size_t oldJobLen = 0, oldCodeLen = 0;
    std::string jobChars, codeChars; // clipped; empty when that length does not change
    Location jobAt = AtBeginning, codeAt = AtBeginning;
};

// The job and cost-code rules; each returns true and changes value when it converts it.
enum class CodeRule {
    Job,                // exactly the old job length
    BareCode,           // non-blank
    BareCodeOldLength,  // exactly the old code length
    BareCodeNotIncome,  // non-blank and not the job-income code "0000000000"
    CodeWithType,       // the code followed by its type letter and up to three characters
    CodeWithTypeWhole,  // as CodeWithType; a bare code of the old length gets them at its end
    CodeInTen,          // code in the first ten characters, its type from the eleventh
    SettingsCode,       // old code length + 1 characters ending in a cost-type letter
    CodeRange,          // a non-blank bound, as BareCode
};
bool convertCode(std::string& value, size_t width, CodeRule rule, const JobChange& c);

// A job range: both bounds change when the upper one has the old length.
bool convertJobPair(std::string& from, std::string& to, size_t width, const JobChange& c);

} // namespace crvm2::maint
