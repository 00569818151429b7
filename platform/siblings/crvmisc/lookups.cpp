#include "platform/siblings/crvmisc/lookups.h"

#include "crvdata/APVENDOR.h"
#include "crvdata/GLMASTER.h"
#include "platform/siblings/crvmisc/pick_record.h"

namespace crvmisc {

using namespace crvdata;

void LOOKUPGLMASTER()
{
    pickRecord(GLMASTER, "LookupGLMaster", "Select an Account",
               {{"Account", crv::ref(GLM.AccountNumber), "s12", 56}, {"Description", crv::ref(GLM.Description), "s40", 160}},
               GLMASTER.KeyAccount);
}

void LOOKUPAPVENDOR()
{
    pickRecord(APVENDOR, "LookupAPVendor", "Select a Vendor",
               {{"Vendor", crv::ref(APV.VendorID), "n9", 40}, {"Name", crv::ref(APV.VendorName), "s50", 180}},
               APVENDOR.KeyVendorID);
}

} // namespace crvmisc
