#include "platform/siblings/crvmisc/vendor_lookups.h"

#include "crvdata/APVENDOR.h"
#include "platform/siblings/crvmisc/pick_record.h"

namespace crvmisc {

using namespace crvdata;

void LOOKUPAPVENDOR()
{
    pickRecord(APVENDOR, "LookupAPVendor", "Select a Vendor",
               {{"Vendor", crv::ref(APV.VendorID), "n9", 40}, {"Name", crv::ref(APV.VendorName), "s50", 180}},
               APVENDOR.KeyVendorID);
}

} // namespace crvmisc
