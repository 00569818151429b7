#include "crvm2/overview/ledgers/ar_invoice_files.h"

#include "crvdata/files.h"

namespace crvm2::ledgers::drill {

#define DRILL_DEFINE(NAME)                                                                       \
    crv::FileManager& NAME##Files()                                                              \
    {                                                                                            \
        static crv::FileManager m([]() -> crv::data::File& { return crvdata::NAME; }, #NAME);  \
        return m;                                                                                \
    }
DRILL_FILES(DRILL_DEFINE)
#undef DRILL_DEFINE

} // namespace crvm2::ledgers::drill
