#include "platform/siblings/crvpr/payroll_setup_windows.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "crvdata/PRDED.h"
#include "crvdata/PREMP.h"
#include "crvdata/PRFRINGE.h"
#include "crvdata/PRSHIFT.h"
#include "crvdata/PRSTATE.h"
#include "crvdata/PRUNHD.h"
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

namespace {

// A field of a least browse: its column and its entry in the form of one record.
struct Field {
    const char* caption;
    crv::VarRef ref;
    const char* name;
    const char* picture; // without its "@"
    int width;
    char align = 'L';
};

crv::FileManager& manager(crv::data::File& file, const char* name)
{
    // One manager a file, for the life of the module, as the shift list's.
    static std::map<crv::data::File*, std::unique_ptr<crv::FileManager>> all;
    auto& m = all[&file];
    if (!m)
        m = std::make_unique<crv::FileManager>([&file]() -> crv::data::File& { return file; }, name);
    return *m;
}

// A list over a payroll file with Insert, Change and Delete through a form of its fields.
void leastBrowse(crv::data::File& file, const char* browseName, const char* title, const char* formName,
                 const char* one, crv::data::KeyRef key, const std::vector<Field>& fields)
{
    crv::FileManager& files = manager(file, title);
    crv::WindowManager w(browseName, title);
    w.window().icon = "pr.ico";
    crv::BrowseClass b(w, files);
    std::vector<crv::BrowseColumn> columns;
    for (const Field& f : fields)
        columns.push_back({f.caption, f.ref, f.picture, f.width, f.align});
    b.list(columns);
    b.sortOrders({{"", key, fields.front().ref}});
    b.standardButtons();
    w.procedure(1, [&] {
        crv::FormManager f(formName, one, files);
        f.insertTitle = std::string("Adding a ") + one;
        f.changeTitle = std::string("Changing a ") + one;
        for (const Field& field : fields)
            f.entry(std::string(field.caption) + ":", {field.ref, field.name}, std::string("@") + field.picture);
        f.standardButtons();
        f.run();
    });
    b.updateForm(1);
    w.run();
}

} // namespace

void BROWSEPRDED()
{
    leastBrowse(PRDED, "BrowsePRDed", "Standard Deductions", "UpdatePRDed", "Deduction", PRDED.KeyDedNumber,
                {{"Number", ref(PRD.DedNumber), "PRD:DedNumber", "n3", 30, 'R'},
                 {"Description", ref(PRD.Description), "PRD:Description", "s25", 110},
                 {"Abbreviation", ref(PRD.Abbreviation), "PRD:Abbreviation", "s6", 40},
                 {"Account", ref(PRD.GLAccount), "PRD:GLAccount", "s12", 56},
                 {"Type", ref(PRD.Type), "PRD:Type", "s16", 70}});
}

void BROWSEPRFRINGE()
{
    leastBrowse(PRFRINGE, "BrowsePRFringe", "Fringe Benefit Dictionary", "UpdatePRFringe", "Fringe Benefit",
                PRFRINGE.KeyFringeID,
                {{"Fringe ID", ref(PRF.FringeID), "PRF:FringeID", "n6", 36, 'R'},
                 {"Description", ref(PRF.Description), "PRF:Description", "s20", 100},
                 {"Account", ref(PRF.Account), "PRF:Account", "s12", 56},
                 {"Paid By", ref(PRF.PaidBy), "PRF:PaidBy", "s8", 40}});
}

void BROWSEPRUNHD()
{
    leastBrowse(PRUNHD, "BrowsePRUnHd", "Unions", "UpdatePRUnHd", "Union", PRUNHD.KeyUnionID,
                {{"Union ID", ref(PRUH.UnionID), "PRUH:UnionID", "n5", 36, 'R'},
                 {"Description", ref(PRUH.Description), "PRUH:Description", "s30", 120},
                 {"City", ref(PRUH.City), "PRUH:City", "s20", 80},
                 {"State", ref(PRUH.State), "PRUH:State", "s2", 24},
                 {"Phone", ref(PRUH.Phone), "PRUH:Phone", "s20", 80}});
}

void BROWSEPRSTATE()
{
    leastBrowse(PRSTATE, "BrowsePRState", "State & Local Taxes", "UpdatePRState", "State", PRSTATE.KeyStateID,
                {{"State", ref(PRS.StateID), "PRS:StateID", "s2", 24},
                 {"Name", ref(PRS.StateName), "PRS:StateName", "s20", 90},
                 {"Tax ID", ref(PRS.TaxID), "PRS:TaxID", "s15", 70},
                 {"Withholding Account", ref(PRS.WithholdingAccount), "PRS:WithholdingAccount", "s12", 60}});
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
