#include "crvdata/PREMP.h"
#include "platform/siblings/crvmisc/pick_record.h"
#include "platform/siblings/crvpr/crvpr.h"

namespace crvpr {

using namespace crvdata;

void BROWSEPREMP()
{
    crvmisc::pickRecord(PREMP, "BrowsePREmp", "Select an Employee",
                        {{"Employee ID", crv::ref(PRE.EmployeeID), "n6", 46}, {"Name", crv::ref(PRE.FullName), "s50", 160}},
                        PREMP.KeyEmployeeID);
}

} // namespace crvpr
