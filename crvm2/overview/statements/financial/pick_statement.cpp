// The select list of the company's statement formats, from which the company overview takes
// the format of its profit figure.
#include "crvdata/GLSTMT.h"
#include "crvm2/overview/statements/financial/financial.h"
#include "platform/framework/browse/browse_class.h"

namespace crvm2 {

using namespace crvdata;

void OVPickStatement()
{
    crv::WindowManager w("OVPickStatement", "Select a Financial Statement");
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
    w.run();
}

} // namespace crvm2
