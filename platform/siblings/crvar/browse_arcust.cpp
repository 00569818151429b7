#include "crvdata/ARCUST.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/siblings/crvar/crvar.h"

namespace crvar {

using namespace crvdata;

crv::FileManager& arcustFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return ARCUST; }, "ARCust");
    return m;
}

void BROWSEARCUST()
{
    crv::WindowManager w("BrowseARCust", "Select a Customer");
    crv::BrowseClass b(w, arcustFiles());
    b.list({{"Customer ID", crv::ref(ARC.CustomerID), "n6", 40, 'R'},
            {"Customer Name", crv::ref(ARC.CustomerName), "s50", 160},
            {"City", crv::ref(ARC.City), "s30", 80}});
    b.tabs({{"by Name", ARCUST.KeyCustomerName, crv::ref(ARC.CustomerName)},
            {"by ID", ARCUST.KeyCustomerID, crv::ref(ARC.CustomerID)}});
    b.selectButton = w.window().button("&Select");
    b.closeButton = w.window().button("&Close");
    w.run();
}

} // namespace crvar
