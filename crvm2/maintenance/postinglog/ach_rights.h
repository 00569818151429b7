#pragma once
// Who may see and change a direct-deposit run's ACH lines: they hold every employee's bank
// routing and account numbers and net pay.

namespace crvm2::postinglog {

// The signed-on user's pay right; says so and returns false without it.
bool mayReadAchLines();
// The pay right and the payroll setup right, which the direct-deposit details need; no message.
bool mayChangeAchLines();

} // namespace crvm2::postinglog
