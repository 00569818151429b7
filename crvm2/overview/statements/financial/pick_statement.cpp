// The select list of the company's statement formats, from which the company overview takes
// the format of its profit figure.
#include "crvdata/GLSTMT.h"
#include "crvm2/overview/statements/financial/financial.h"
#include "platform/framework/browse/browse_class.h"

namespace crvm2 {

using namespace crvdata;

namespace {

// Opens on the format the caller loaded, so the one in use is the one highlighted.
struct PickWindow : crv::WindowManager {
    using WindowManager::WindowManager;
    crv::BrowseClass* browse = nullptr;
    uint16_t inUse = 0;
    void open() override
    {
        WindowManager::open();
        if (!browse || inUse == 0)
            return;
        browse->loadAll();
        size_t found = 0;
        for (size_t r = 1; r <= browse->rows().rowCount() && !found; ++r) {
            browse->selectRow(r);
            if (browse->fetchSelected() && GLS.StatementID == inUse)
                found = r;
        }
        browse->selectRow(found ? found : 1);
        browse->fetchSelected();
    }
};

} // namespace

void OVPickStatement()
{
    PickWindow w("OVPickStatement", "Select a Financial Statement");
    w.inUse = GLS.StatementID;
    crv::Window& win = w.window();
    win.icon = "mtools.ico";
    win.statusText = "Browsing the GLStmt file";
    w.helpPage = "OVPickStatement";
    static crv::FileManager formats([]() -> crv::data::File& { return GLSTMT; }, "GLStmt");
    crv::BrowseClass b(w, formats);
    b.list({{"Statement Description", crv::ref(GLS.Description), "s50", 200}});
    b.sortOrders({{"", GLSTMT.KeyStatementID, crv::ref(GLS.StatementID)}});
    // Consolidation formats of several companies are never offered.
    b.setFilter("(GLS:MultiCompany=0)");
    b.selectButton = win.button("&Select");
    b.closeButton = win.button("&Cancel");
    w.browse = &b;
    w.run();
}

} // namespace crvm2
