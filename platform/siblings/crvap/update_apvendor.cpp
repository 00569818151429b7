#include "platform/siblings/crvap/update_apvendor.h"

#include "crvdata/APVENDOR.h"
#include "platform/framework/window/least_record_form.h"

namespace crvap {

using namespace crvdata;

void UPDATEAPVENDOR()
{
    static crv::FileManager files([]() -> crv::data::File& { return APVENDOR; }, "Vendors");
    crv::leastRecordForm("UpdateAPVendor", "Vendor", files, "Vendor ID:", {crv::ref(APV.VendorID), "APV:VendorID"}, "@n10", "Vendor Name:",
                         {crv::ref(APV.VendorName), "APV:VendorName"}, "@s50");
}

} // namespace crvap
