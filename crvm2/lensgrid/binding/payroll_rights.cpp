// Who may see payroll amounts, and which captions are amounts.
#include "crvdata/USERFILE.h"
#include "crvm2/lensgrid/binding/bind_variables.h"
#include "crvm2/lensgrid/binding/field_tables.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/crvdata/globals/globals.h"

namespace crvm2::lensgrid {

int ReadPayrollAmountRight()
{
    using namespace crvdata;
    // Denied until the user's own record grants it: a signed-on user without a record sees none.
    HidePayrollAmounts = 1;
    PayrollInfoRestricted = 0;
    int rc = USERFILE.open();
    if (rc != 0)
        return rc;
    USERFILE.clear();
    USR.UserID = USERID;
    rc = USERFILE.fetch(USERFILE.KeyUserID);
    if (rc == 0 && USR.PRAmounts != 0)
        HidePayrollAmounts = 0;
    USERFILE.close();
    return rc;
}

bool IsPayrollAmount(uint8_t dataSource, std::string_view caption)
{
    const binding::Plan* plan = binding::planFor(dataSource);
    if (!plan)
        return false;
    const std::string label = "{" + std::string(caption) + "}";
    for (const binding::Section* s : plan->sections)
        if (s)
            for (const binding::Row& r : s->rows)
                if (r.label && label == r.label)
                    return (r.flags & binding::kAmount) != 0;
    return false;
}

} // namespace crvm2::lensgrid
