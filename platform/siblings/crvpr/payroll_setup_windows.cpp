#include "platform/siblings/crvpr/payroll_setup_windows.h"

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

void APINVOICESETUP()
{
    struct Window : crv::WindowManager {
        using WindowManager::WindowManager;
        uint8_t atOpen = 0;
        int ok = 0, cancel = 0;
        int takeAccepted() override
        {
            if (field() == ok || field() == cancel) {
                window().update();
                if (field() == cancel)
                    SYS.CREATEAPINVOICE = atOpen;
                response = field() == ok ? Response::Completed : Response::Cancelled;
                close();
                return crv::level::Notify;
            }
            return WindowManager::takeAccepted();
        }
    } w("APInvoiceSetup", "Accrual Invoice Settings");
    w.atOpen = SYS.CREATEAPINVOICE;
    crv::Window& win = w.window();
    win.icon = "pr.ico";
    win.string("Each payroll posting makes a payables invoice of the liabilities it accrues.");
    win.check("Create Payables Invoices for Payroll Liabilities", {ref(SYS.CREATEAPINVOICE), "SYS:CREATEAPINVOICE"});
    w.ok = win.button("OK");
    win.ctl(w.ok).isDefault = true;
    w.cancel = win.button("Cancel");
    win.ctl(w.cancel).isCancel = true;
    w.run();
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
    struct Window : crv::WindowManager {
        using WindowManager::WindowManager;
        uint8_t atOpen = 0;
        int ok = 0, cancel = 0;
        int takeAccepted() override
        {
            if (field() == ok || field() == cancel) {
                window().update();
                if (field() == cancel)
                    PRE.DirectDeposit = atOpen;
                response = field() == ok ? Response::Completed : Response::Cancelled;
                close();
                return crv::level::Notify;
            }
            return WindowManager::takeAccepted();
        }
    } w("UpdateDirectDeposit", "Employee Direct Deposit");
    w.atOpen = PRE.DirectDeposit;
    crv::Window& win = w.window();
    win.icon = "pr.ico";
    win.prompt("Employee:");
    win.string({ref(PRE.EmployeeID), "PRE:EmployeeID"}, "@n6");
    win.string({ref(PRE.FullName), "PRE:FullName"}, "@s50");
    win.check("Paid by Direct Deposit", {ref(PRE.DirectDeposit), "PRE:DirectDeposit"});
    w.ok = win.button("OK");
    win.ctl(w.ok).isDefault = true;
    w.cancel = win.button("Cancel");
    win.ctl(w.cancel).isCancel = true;
    w.run();
}

} // namespace crvpr
