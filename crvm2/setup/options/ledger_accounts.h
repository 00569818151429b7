#pragma once
// The account fields of the ledger options: an entry of 12 characters checked against the chart
// of accounts when the user leaves it, with a look-up button (and F2) that opens the chart's
// select list, the window's procedure 1.
#include <string>
#include <vector>

#include "platform/framework/window/window_manager.h"
#include "platform/runtime/values/str.h"

namespace crvm2::setup {

struct AccountField {
    int entry = 0, button = 0;
    crv::Str<12>* value = nullptr;
};

// Declares the prompt, the entry and its "..." button; the window's procedure 1 must be the
// chart of accounts (useChartOfAccounts).
AccountField accountField(crv::WindowManager& m, const std::string& prompt, crv::Str<12>& field,
                          const std::string& name, const std::string& buttonLabel);
void useChartOfAccounts(crv::WindowManager& m);

// Handles the accepted event of an account entry or its button; true when feq was one of them
// (the result to return is then in level).
bool takeAccountField(crv::WindowManager& m, const AccountField& a, int feq, int& level);

} // namespace crvm2::setup
