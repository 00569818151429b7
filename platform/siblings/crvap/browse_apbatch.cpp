// The payables invoice batches in their least working form: the list, and a batch's id,
// description and account through the record form.
#include "crvdata/APBATCH.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/framework/window/form_manager.h"
#include "platform/siblings/crvap/crvap.h"

namespace crvap {

using namespace crvdata;
using crv::ref;

crv::FileManager& apbatchFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return APBATCH; }, "APBatch");
    return m;
}

void UPDATEAPBATCH()
{
    crv::FormManager f("UpdateAPBatch", "Payables Batch", apbatchFiles());
    f.entry("&Batch ID:", {ref(APB.BatchID), "APB:BatchID"}, "@s10");
    f.entry("&Description:", {ref(APB.Description), "APB:Description"}, "@s40");
    f.entry("&Account:", {ref(APB.Account1), "APB:Account1"}, "@s12");
    f.standardButtons();
    f.run();
}

void BROWSEAPBATCH()
{
    const APBATCH_Record kept = APB;
    const bool selecting = GLOBALREQUEST == Request::Select;
    crv::WindowManager w("BrowseAPBatch", "Payables Invoice Batches");
    crv::BrowseClass b(w, apbatchFiles());
    b.list({{"Batch ID", ref(APB.BatchID), "s10", 44},
            {"Description", ref(APB.Description), "s40", 160},
            {"Account", ref(APB.Account1), "s12", 60}});
    b.sortOrders({{"", APBATCH.KeyBatchID, ref(APB.BatchID)}});
    b.standardButtons();
    crv::Window& win = w.window();
    win.width = 300, win.height = 180; // every column in view
    win.place(b.listFeq(), 4, 4, 292, 150);
    int x = 4;
    // Select shows only to pick a record; its place stays.
    for (const int f : {b.selectButton, b.insertButton, b.changeButton, b.deleteButton})
        win.place(f, x, 160, 50, 14), x += 54;
    win.place(b.closeButton, 246, 160, 50, 14);
    b.updateForm(UPDATEAPBATCH);
    w.run();
    // Only a choice is left in the buffer.
    if (!selecting || GLOBALRESPONSE != Response::Completed)
        APB = kept;
}

} // namespace crvap
