#pragma once
// The receivables windows' printing through the receivables module: the aging report from a
// temporary limits record, and statements from the user's own statement limits.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace crvm2::ledgers {

// Asks Print Now / View Limits / Cancel with question; Print Now prints the aging from a
// temporary limits record that fill completes (the buffer cleared, its id primed, every
// invoice aged by due date under the "User" label), then
// deletes it. A record that could not be numbered or inserted is neither printed nor deleted.
// The limits buffer returns to the record it held. print, when given, prints in place of the
// receivables module's aging (with the temporary record in the buffer and its id in REPORTFILTER).
void printAging(const std::string& question, const std::function<void()>& fill,
                const std::function<void()>& print = {});
// The aging of one customer (its range in the limits).
void printCustomerAging(uint32_t customerId, const std::string& name);

// The statement of one customer, with the settings of the user's own statement limits.
void printCustomerStatement(uint32_t customerId);
// Asks Listed / View Limits / Cancel; Listed prints the statements of the customers given,
// through the user's "Overview Statement" limits and its customer list.
void printListedStatements(const std::function<std::vector<uint32_t>()>& customers);

// The user's "Overview Statement" limits record into the ARLIMITS buffer, made when there is
// none; false (with a message shown) when it could not be made.
bool userStatementLimits();

} // namespace crvm2::ledgers
