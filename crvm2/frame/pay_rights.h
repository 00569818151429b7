#pragma once
// Who may see pay: the signed-on user's pay right, and the executive right that guards the pay
// of employees marked executive. Both are denied when the user's record cannot be read.
#include <cstdint>

namespace crvm2 {

struct PayRights {
    bool pay = false;
    bool executive = false;
    // The pay of an employee with this executive mark.
    bool seesPayOf(uint8_t executiveMark) const { return pay && (executiveMark != 1 || executive); }
    bool seesAll() const { return pay && executive; }
};

// The signed-on user's (USERID) rights from USERFILE; the USERFILE buffer is left as it was.
PayRights readPayRights();

} // namespace crvm2
