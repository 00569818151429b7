#include "platform/siblings/crvpr/payroll_setup_windows.h"

#include <functional>

#include "crvdata/PREMP.h"
#include "crvdata/PRSHIFT.h"
#include "crvdata/SYSTEMS.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/framework/data/file_manager.h"
#include "platform/framework/window/form_manager.h"
#include "platform/siblings/crvar/listing.h"

namespace crvpr {

using namespace crvdata;
using crv::ref;

void PRINTALIGNMENTPRCHECK()
{
    const std::string format(SYS.PRCHECKFORMAT.clip());
    crvar::Listing page("PR Check Alignment" + (format.empty() ? std::string() : " (" + format + ")"),
                        {{"Field", 1800}, {"Sample", 5200}});
    if (SYS.PRPRINTCHECKNUMBER == 1)
        page.line({"Check Number", "000000"});
    page.line({"Date", "XX/XX/XXXX"});
    page.line({"Net Pay", "$***,***.**"});
    page.line({"Amount in Words", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"});
    page.line({"Pay to the Order of", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"});
    for (int i = 1; i <= 3; ++i)
        page.line({"Address " + std::to_string(i), "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"});
    page.line({"Pay Period", "XX/XX/XXXX - XX/XX/XXXX"});
    for (const char* s : {"Regular", "Overtime", "Federal Tax", "Social Security", "Medicare", "State Tax", "Deductions"})
        page.line({s, "XXX.XX  ***,***.**  ***,***.**"});
    if (SYS.PRVACATIONONSTUB == 1)
        page.line({"Vacation Hours", "XXX.XX"});
    if (SYS.PRSICKPAYONSTUB == 1)
        page.line({"Sick Hours", "XXX.XX"});
    page.finish();
}

namespace {

// A window over one switch of a record the caller stores: OK keeps what was set, Cancel puts
// the switch back. declare adds the controls shown above the switch.
void switchWindow(const char* procedure, const char* title, uint8_t& flag, crv::Use use, const char* caption,
                  const std::function<void(crv::Window&)>& declare)
{
    struct Window : crv::WindowManager {
        using WindowManager::WindowManager;
        uint8_t* flag = nullptr;
        uint8_t atOpen = 0;
        int ok = 0, cancel = 0;
        int takeAccepted() override
        {
            if (field() == ok || field() == cancel) {
                window().update();
                if (field() == cancel)
                    *flag = atOpen;
                response = field() == ok ? Response::Completed : Response::Cancelled;
                close();
                return crv::level::Notify;
            }
            return WindowManager::takeAccepted();
        }
    } w(procedure, title);
    w.flag = &flag;
    w.atOpen = flag;
    crv::Window& win = w.window();
    win.icon = "pr.ico";
    declare(win);
    win.check(caption, std::move(use));
    w.ok = win.button("OK");
    win.ctl(w.ok).isDefault = true;
    w.cancel = win.button("Cancel");
    win.ctl(w.cancel).isCancel = true;
    w.run();
}

} // namespace

void APINVOICESETUP()
{
    switchWindow("APInvoiceSetup", "Accrual Invoice Settings", SYS.CREATEAPINVOICE,
                 {ref(SYS.CREATEAPINVOICE), "SYS:CREATEAPINVOICE"}, "Create Payables Invoices for Payroll Liabilities",
                 [](crv::Window& w) { w.string("Each payroll posting makes a payables invoice of the liabilities it accrues."); });
}

namespace {
crv::FileManager& shifts()
{
    static crv::FileManager f([]() -> crv::data::File& { return PRSHIFT; }, "Shift Differentials");
    return f;
}
} // namespace

void UPDATEPRSHIFT()
{
    crv::FormManager f("UpdatePRShift", "Shift Differential", shifts());
    f.insertTitle = "Adding a Shift Differential";
    f.changeTitle = "Changing a Shift Differential";
    f.entry("Shift ID:", {ref(PRSH.ShiftID), "PRSH:ShiftID"}, "@s10");
    f.entry("Description:", {ref(PRSH.Description), "PRSH:Description"}, "@s30");
    f.entry("Added per Hour:", {ref(PRSH.HourlyAmount), "PRSH:HourlyAmount"}, "@n-10.4");
    f.standardButtons();
    f.run();
}

void BROWSEPRSHIFT()
{
    crv::WindowManager w("BrowsePRShift", "Shift Differentials");
    w.window().icon = "pr.ico";
    crv::BrowseClass b(w, shifts());
    b.list({{"Shift ID", ref(PRSH.ShiftID), "s10", 48},
            {"Description", ref(PRSH.Description), "s30", 130},
            {"Added per Hour", ref(PRSH.HourlyAmount), "n-10.4", 50, 'R'}});
    b.sortOrders({{"", PRSHIFT.KeyShiftID, ref(PRSH.ShiftID)}});
    b.standardButtons();
    w.procedure(1, UPDATEPRSHIFT);
    b.updateForm(1);
    w.run();
}

void UPDATEDIRECTDEPOSIT()
{
    switchWindow("UpdateDirectDeposit", "Employee Direct Deposit", PRE.DirectDeposit,
                 {ref(PRE.DirectDeposit), "PRE:DirectDeposit"}, "Paid by Direct Deposit", [](crv::Window& w) {
                     w.prompt("Employee:");
                     w.string({ref(PRE.EmployeeID), "PRE:EmployeeID"}, "@n6");
                     w.string({ref(PRE.FullName), "PRE:FullName"}, "@s50");
                 });
}

} // namespace crvpr
