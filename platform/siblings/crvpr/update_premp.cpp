#include "platform/siblings/crvpr/update_premp.h"

#include "crvdata/PREMP.h"
#include "platform/framework/window/least_record_form.h"

namespace crvpr {

using namespace crvdata;

void UPDATEPREMP()
{
    static crv::FileManager files([]() -> crv::data::File& { return PREMP; }, "Employees");
    crv::leastRecordForm("UpdatePREmp", "Employee", files, "Employee ID:", {crv::ref(PRE.EmployeeID), "PRE:EmployeeID"}, "@n6", "Full Name:",
                         {crv::ref(PRE.FullName), "PRE:FullName"}, "@s50");
}

} // namespace crvpr
