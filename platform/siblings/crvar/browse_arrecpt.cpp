// The receipts not yet posted in their least working form: the list, and a receipt's customer,
// date, check, amount and deposit through the record form.
#include <algorithm>

#include "crvdata/ARRCPT.h"
#include "crvdata/ARRCPTB.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/framework/window/form_manager.h"
#include "platform/siblings/crvar/crvar.h"

namespace crvar {

using namespace crvdata;
using crv::ref;

crv::FileManager& arrcptbFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return ARRCPTB; }, "ARRcptB");
    return m;
}

namespace {

// A receipt keeps its number when posted, so a new one follows the last of both files.
uint32_t lastReceiptNumber(crv::data::File& file, crv::data::KeyRef key, const uint32_t& number)
{
    uint32_t last = 0;
    if (file.open() != 0)
        return 0;
    file.clear();
    file.set(key);
    while (file.next() == 0)
        last = std::max(last, number);
    file.close();
    return last;
}

} // namespace

void UPDATEARRECPT()
{
    struct ReceiptForm : crv::FormManager {
        ReceiptForm() : FormManager("UpdateARRecpt", "Receipt", arrcptbFiles()) {}
        void primeFields() override
        {
            const ARRCPTB_Record entered = ARRB;
            const ARRCPT_Record keptPosted = ARR;
            const uint32_t last = std::max(lastReceiptNumber(ARRCPTB, ARRCPTB.KeyReceiptNumber, ARRB.ReceiptNumber),
                                           lastReceiptNumber(ARRCPT, ARRCPT.KeyReceiptNumber, ARR.ReceiptNumber));
            ARRB = entered;
            ARR = keptPosted;
            ARRB.ReceiptNumber = last + 1;
            ARRB.ReceiptDate = crv::today();
        }
    } f;
    f.window().prompt("Receipt #:");
    f.window().string({ref(ARRB.ReceiptNumber), "ARRB:ReceiptNumber"}, "@n10");
    f.entry("&Customer ID:", {ref(ARRB.CustomerID), "ARRB:CustomerID"}, "@n10");
    f.entry("&Date:", {ref(ARRB.ReceiptDate), "ARRB:ReceiptDate"}, "@d1");
    f.entry("C&heck #:", {ref(ARRB.CheckNumber), "ARRB:CheckNumber"}, "@s15");
    f.entry("&Amount:", {ref(ARRB.Amount), "ARRB:Amount"}, "@n-15.2");
    f.entry("De&posit Ref:", {ref(ARRB.DepositRef), "ARRB:DepositRef"}, "@s15");
    f.standardButtons();
    f.run();
}

void BROWSEARRECPT()
{
    const ARRCPTB_Record kept = ARRB;
    const bool selecting = GLOBALREQUEST == Request::Select;
    crv::WindowManager w("BrowseARRecpt", "Receipts");
    crv::BrowseClass b(w, arrcptbFiles());
    b.list({{"Receipt #", ref(ARRB.ReceiptNumber), "n10", 44, 'R'},
            {"Customer", ref(ARRB.CustomerID), "n10", 44, 'R'},
            {"Date", ref(ARRB.ReceiptDate), "d1", 44, 'R'},
            {"Check #", ref(ARRB.CheckNumber), "s15", 60},
            {"Amount", ref(ARRB.Amount), "n-15.2", 60, 'R'},
            {"Deposit Ref", ref(ARRB.DepositRef), "s15", 60}});
    b.sortOrders({{"", ARRCPTB.KeyReceiptNumber, ref(ARRB.ReceiptNumber)}});
    b.standardButtons();
    crv::Window& win = w.window();
    win.width = 350, win.height = 180; // every column in view
    win.place(b.listFeq(), 4, 4, 342, 150);
    int x = 4;
    // Select shows only to pick a record; its place stays.
    for (const int f : {b.selectButton, b.insertButton, b.changeButton, b.deleteButton})
        win.place(f, x, 160, 50, 14), x += 54;
    win.place(b.closeButton, 296, 160, 50, 14);
    b.updateForm(UPDATEARRECPT);
    w.run();
    // Only a choice is left in the buffer.
    if (!selecting || GLOBALRESPONSE != Response::Completed)
        ARRB = kept;
}

} // namespace crvar
