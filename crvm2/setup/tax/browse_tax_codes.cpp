#include <vector>

#include "crvdata/ARTCODE.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/setup/tax/tax_files.h"
#include "crvm2/setup/tax/tax_windows.h"
#include "crvm2/setup/taximport/tax_import_windows.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

// Codes left without a tax code are deleted before the list shows, all of them or, when one
// cannot be, none (they are tried again the next time the list opens).
void purgeBlankCodes()
{
    crv::data::File& f = ARTCODE;
    std::vector<int64_t> blank;
    f.set();
    while (f.next() == 0)
        if (ART.TaxCode.blank())
            blank.push_back(f.position());
    if (blank.empty())
        return;
    auto failed = [](const std::string& step) {
        crv::message(crv::data::error() + " " + step, "Sales Tax Codes", crv::Icon::Exclamation);
    };
    if (crv::data::logout(5, ARTCODE) != 0)
        return failed("Deleting ARTCode");
    for (int64_t at : blank)
        if (f.reget(at) != 0 || f.remove() != 0) {
            failed("Deleting ARTCode");
            (void)crv::data::rollback();
            return;
        }
    if (crv::data::commit() != 0)
        failed("Deleting ARTCode");
}

} // namespace

void BrowseTaxCodes()
{
    bool mayChange = false;
    if (!tax::openTaxList("Sales Tax Codes", mayChange))
        return;
    crv::WindowManager w("BrowseTaxCodes", "Sales Tax Codes");
    crv::Window& win = w.window();
    win.icon = "ar.ico";
    w.addFile(tax::artcodeRelations());
    crv::Str<20> located;
    const int locator = win.string({ref(located), "?Locator"}, "@s20");
    crv::BrowseClass b(w, tax::artcodeFiles());
    const int list = b.list({{"Tax Code", ref(ART.TaxCode), "s10", 44}, {"Description", ref(ART.Description), "s30", 120}});
    win.ctl(list).label = "?List";
    b.sortOrders({{"", ARTCODE.KeyTaxCode, ref(ART.TaxCode), crv::Locator::Entry, {}, locator}});
    tax::TypedLocator typing(b, locator);
    w.addService(typing);
    b.selectButton = win.button("&Select");
    b.insertButton = win.button("&Insert");
    b.changeButton = win.button("&Change");
    b.deleteButton = win.button("&Delete");
    const int import = win.button("Import Zip Codes");
    win.ctl(import).label = "?Import";
    b.closeButton = win.button("Close");
    w.procedure(1, UpdateARTCode);
    b.updateForm(1);
    tax::ListServices services(w, b);
    tax::lockTaxList(win, b, mayChange, {import});

    struct Import : crv::WindowService {
        crv::BrowseClass& b;
        int button;
        Import(crv::BrowseClass& b, int button) : b(b), button(button) {}
        int takeEvent(crv::WindowManager& m) override
        {
            if (m.window().event() != crv::event::Accepted || m.window().field() != button)
                return crv::level::Benign;
            // In every mode of the list, also when it was opened to pick or to view.
            ImportZipTax();
            b.reset();
            return crv::level::Notify;
        }
    } importer(b, import);
    w.addService(importer);
    // Before the list reads its first rows; the purge is a change of the table too.
    if (mayChange && tax::artcodeFiles().open() == 0) {
        purgeBlankCodes();
        tax::artcodeFiles().close();
    }
    w.run();
}

} // namespace crvm2
