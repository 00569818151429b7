#pragma once
// Who may see pay: the signed-on user's pay right, and the executive right that guards the pay
// of employees marked executive. Both are denied when the user's record cannot be read.
#include <cstdint>
#include <string>

namespace crvm2::payroll {

struct PayRights {
    bool pay = false;
    bool executive = false;
    // The pay of an employee with this executive mark.
    bool seesPayOf(uint8_t executiveMark) const { return pay && (executiveMark != 1 || executive); }
    bool seesAll() const { return pay && executive; }
};

PayRights readPayRights();

// What stands in a control for an amount or an SSN the user may not see.
inline const std::string kMasked = "*****";

} // namespace crvm2::payroll
