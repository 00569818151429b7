#include "crvm2/overview/activity/payroll/payroll_files.h"

#include "crvdata/files.h"

namespace crvm2::payroll {

#define PAYROLL_DEFINE(NAME)                                                                    \
    crv::FileManager& NAME##Files()                                                             \
    {                                                                                           \
        static crv::FileManager m([]() -> crv::data::File& { return crvdata::NAME; }, #NAME); \
        return m;                                                                               \
    }
PAYROLL_FILES(PAYROLL_DEFINE)
#undef PAYROLL_DEFINE

} // namespace crvm2::payroll
