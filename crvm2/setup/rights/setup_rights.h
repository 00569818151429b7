#pragma once
// Who may change the company's settings and tax tables: the rights of the signed-on user's
// USERFILE record. A user without a record has none.
#include <string>

namespace crvm2::setup {

enum class SetupRight { Setup, PayrollSetup };
// The USERFILE buffer is left as it was.
bool hasSetupRight(SetupRight right);
// Says so and returns false when the signed-on user lacks the right to the window titled so.
bool checkSetupRight(SetupRight right, const std::string& windowTitle);

} // namespace crvm2::setup
