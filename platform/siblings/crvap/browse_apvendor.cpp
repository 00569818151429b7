#include "crvdata/APVENDOR.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/siblings/crvap/crvap.h"

namespace crvap {

using namespace crvdata;

crv::FileManager& apvendorFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return APVENDOR; }, "APVendor");
    return m;
}

void BROWSEAPVENDOR()
{
    crv::WindowManager w("BrowseAPVendor", "Select a Vendor");
    crv::BrowseClass b(w, apvendorFiles());
    b.list({{"Vendor ID", crv::ref(APV.VendorID), "n6", 40, 'R'},
            {"Vendor Name", crv::ref(APV.VendorName), "s50", 160},
            {"City", crv::ref(APV.City), "s30", 80}});
    b.tabs({{"by Name", APVENDOR.KeyVendorName, crv::ref(APV.VendorName)},
            {"by ID", APVENDOR.KeyVendorID, crv::ref(APV.VendorID)}});
    b.selectButton = w.window().button("&Select");
    b.closeButton = w.window().button("&Close");
    w.run();
}

} // namespace crvap
