#include "crvdata/ARTCODE.h"
#include "crvdata/ARZIPTAX.h"
#include "crvm2/setup/tax/tax_files.h"
#include "crvm2/setup/tax/tax_windows.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

// Each row's rate is the stored total of its tax code under the row's state.
struct ZipRateRows : crv::BrowseClass {
    using BrowseClass::BrowseClass;
    double TaxRate = 0;
    void setQueueRecord() override
    {
        ART.TaxCode = ARZ.TaxCode;
        ART.StateID = ARZ.StateID;
        TaxRate = tax::artcodeFiles().tryFetch(ARTCODE.KeyStateCode) == 0 ? ART.TotalTaxRate : 0;
    }
};

} // namespace

void BrowseARZipTax()
{
    crv::WindowManager w("BrowseARZipTax", "Tax Rates by Zip Code");
    crv::Window& win = w.window();
    win.icon = "ar.ico";
    w.addFile(tax::artcodeFiles());
    crv::Str<10> located;
    const int locator = win.string({ref(located), "?Locator"}, "@s10");
    ZipRateRows b(w, tax::arziptaxFiles());
    b.bindFilter("TaxRate", ref(b.TaxRate));
    const int list = b.list({{"Zip Code", ref(ARZ.ZipCode), "s10", 50},
                             {"Tax Code", ref(ARZ.TaxCode), "s10", 44},
                             {"Tax Rate", ref(b.TaxRate), "n9.4~%~", 36, 'R'}});
    win.ctl(list).label = "?List";
    b.sortOrders({{"", ARZIPTAX.KeyZipCode, ref(ARZ.ZipCode), crv::Locator::Entry, {}, locator}});
    tax::TypedLocator typing(b, locator);
    w.addService(typing);
    b.selectButton = win.button("&Select");
    b.closeButton = win.button("Close");
    tax::ListServices services(w, b);
    w.run();
}

} // namespace crvm2
