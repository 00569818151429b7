#pragma once
// A small company's payroll for the payroll tests. Today is 15 June 2026; fiscal periods 1 to
// 24 are the months of 2025 and 2026, each with its quarter, and the current period is 18.
// Employees: 1 Adams (active), 2 Baker (active, executive), 3 Clark (inactive), 4 Davis
// (terminated, paychecks but no 2026 history). Users: ADM sees all pay, PAY sees pay but not
// executives', NOP sees none; GHO has no user record.
#include <cstdint>
#include <string>

#include "tests/crvm2/projectdocs/harness.h"

namespace prtest {

class PayrollCompany : public pdtest::Company {
protected:
    void SetUp() override;
    void TearDown() override;
    // Cents of the first column of the first row.
    int64_t sql(const std::string& query) const;
    // Loads the paycheck into the PRTR: buffer as a list would.
    static void loadPaycheck(int32_t transId);
    static void loadEmployee(uint16_t id);
};

} // namespace prtest
