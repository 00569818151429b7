#include "platform/siblings/crvmisc/lookups.h"

#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "platform/siblings/crvmisc/pick_record.h"

namespace crvmisc {

using namespace crvdata;

void LOOKUPARCUST()
{
    pickRecord(ARCUST, "LookupARCust", "Select a Customer",
               {{"Customer", crv::ref(ARC.CustomerID), "n6", 36}, {"Name", crv::ref(ARC.CustomerName), "s40", 160}},
               ARCUST.KeyCustomerID);
}

void LOOKUPAPVENDOR()
{
    pickRecord(APVENDOR, "LookupAPVendor", "Select a Vendor",
               {{"Vendor", crv::ref(APV.VendorID), "n6", 36}, {"Name", crv::ref(APV.VendorName), "s40", 160}},
               APVENDOR.KeyVendorID);
}

} // namespace crvmisc
