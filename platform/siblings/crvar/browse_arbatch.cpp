// The receivables invoice batches in their least working form: the list, and a batch's id,
// description and account through the record form.
#include "crvdata/ARBATCH.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/framework/window/form_manager.h"
#include "platform/siblings/crvar/crvar.h"

namespace crvar {

using namespace crvdata;
using crv::ref;

crv::FileManager& arbatchFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return ARBATCH; }, "ARBatch");
    return m;
}

void UPDATEARBATCH()
{
    crv::FormManager f("UpdateARBatch", "Receivables Batch", arbatchFiles());
    f.entry("&Batch ID:", {ref(ARB.BatchID), "ARB:BatchID"}, "@s10");
    f.entry("&Description:", {ref(ARB.Description), "ARB:Description"}, "@s40");
    f.entry("&Account:", {ref(ARB.Account1), "ARB:Account1"}, "@s12");
    f.standardButtons();
    f.run();
}

void BROWSEARBATCH()
{
    const ARBATCH_Record kept = ARB;
    const bool selecting = GLOBALREQUEST == Request::Select;
    crv::WindowManager w("BrowseARBatch", "Receivables Invoice Batches");
    crv::BrowseClass b(w, arbatchFiles());
    b.list({{"Batch ID", ref(ARB.BatchID), "s10", 44},
            {"Description", ref(ARB.Description), "s40", 160},
            {"Account", ref(ARB.Account1), "s12", 60}});
    b.sortOrders({{"", ARBATCH.KeyBatchID, ref(ARB.BatchID)}});
    b.standardButtons();
    crv::Window& win = w.window();
    win.width = 300, win.height = 180; // every column in view
    win.place(b.listFeq(), 4, 4, 292, 150);
    int x = 4;
    // Select shows only to pick a record; its place stays.
    for (const int f : {b.selectButton, b.insertButton, b.changeButton, b.deleteButton})
        win.place(f, x, 160, 50, 14), x += 54;
    win.place(b.closeButton, 246, 160, 50, 14);
    b.updateForm(UPDATEARBATCH);
    w.run();
    // Only a choice is left in the buffer.
    if (!selecting || GLOBALRESPONSE != Response::Completed)
        ARB = kept;
}

} // namespace crvar
