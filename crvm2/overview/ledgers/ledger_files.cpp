#include "crvm2/overview/ledgers/ledger_files.h"

#include "crvdata/APINV.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"

namespace crvm2::ledgers {

using namespace crvdata;

crv::FileManager& arcustFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return ARCUST; }, "ARCust");
    return m;
}
crv::FileManager& arinvFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return ARINV; }, "ARInv");
    return m;
}
crv::FileManager& apvendorFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return APVENDOR; }, "APVendor");
    return m;
}
crv::FileManager& apinvFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return APINV; }, "APInv");
    return m;
}

} // namespace crvm2::ledgers
