// The twin windows that force the receivables defaults into customers and the payables
// defaults into vendors, with the choices kept in the window's own limits record.
#include "crvdata/APLIMITS.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/ARLIMITS.h"
#include "crvdata/LIMLIST.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/maintenance/force_customer_vendor.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvmisc/limit_lists.h"
#include "platform/siblings/crvmisc/lookups.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;
using maint::Ledger;

namespace {

struct ForceWindow : crv::WindowManager {
    explicit ForceWindow(Ledger l)
        : WindowManager(l == Ledger::Customers ? "ForceARDefaults" : "ForceAPDefaults",
                        l == Ledger::Customers ? "Force Customer Defaults" : "Force Vendor Defaults"),
          ledger(l)
    {
        addFile(*moduleFile(customers() ? "ARCUST" : "APVENDOR"));
        addFile(*moduleFile(customers() ? "ARLIMITS" : "APLIMITS"));
        addFile(*moduleFile("LIMLIST"));
        addFile(*moduleFile("SYSTEMS"));
    }

    Ledger ledger;
    bool customers() const { return ledger == Ledger::Customers; }
    const char* limitsLabel() const { return customers() ? "ARLimits" : "APLimits"; }
    const char* who() const { return customers() ? "customer" : "vendor"; }

    // The vendor window's two further choices, clear at every opening.
    uint8_t stubDetailOff = 0, accounts = 0;
    double percent = 0;
    int fromEntry = 0, toEntry = 0, fromPrompt = 0, toPrompt = 0, fromLookup = 0, toLookup = 0;
    int selection = 0, editList = 0, bar = 0, proceed = 0, closeButton = 0;
    bool limitsReady = false;

    uint8_t& chosen() { return customers() ? ARL.SELECTEDCUSTOMERS : APL.SELECTEDVENDORS; }
    uint32_t& from() { return customers() ? ARL.CUSTOMERFROM : APL.VENDORFROM; }
    uint32_t& to() { return customers() ? ARL.CUSTOMERTO : APL.VENDORTO; }

    void fetchLimits()
    {
        const char* report = customers() ? "Force AR Defaults" : "Force AP Defaults";
        crv::data::File& limits = customers() ? static_cast<crv::data::File&>(ARLIMITS) : APLIMITS;
        limits.clear();
        customers() ? (void)(ARL.Report = report) : (void)(APL.Report = report);
        if ((customers() ? ARLIMITS.fetch(ARLIMITS.KeyReport) : APLIMITS.fetch(APLIMITS.KeyReport)) == 0) {
            limitsReady = true;
            return;
        }
        limits.clear();
        if (primeId() != 0) {
            crv::message(crv::data::error() + " Autoincrementing " + limitsLabel(), window().title, crv::Icon::Exclamation);
            return;
        }
        if (customers()) {
            ARL.UserID = USERID;
            ARL.Report = report;
            ARL.ModifyDate = crv::today();
            ARL.PayStatusOpen = ARL.PayStatusReady = ARL.PAYSTATUSPAID = ARL.PayStatusAsOf = 1;
        } else {
            APL.UserID = USERID;
            APL.Report = report;
            APL.ModifyDate = crv::today();
            APL.PayStatusOpen = APL.PayStatusReady = 1;
            APL.PAYSTATUSPAID = 0;
        }
        if (limits.add() != 0) {
            crv::message(crv::data::error() + " Inserting " + limitsLabel(), window().title, crv::Icon::Exclamation);
            return;
        }
        limitsReady = true;
    }

    // APLIMITS numbers itself; ARLIMITS takes the id after the highest.
    int primeId()
    {
        if (!customers())
            return APLIMITS.primeAutoInc();
        ARLIMITS_Record kept = ARL;
        ARLIMITS.set(ARLIMITS.KeyLimitID);
        const int r = ARLIMITS.previous();
        const uint32_t highest = r == 0 ? ARL.LimitID : 0;
        ARL = kept;
        if (r != 0 && r != crv::data::NoRecordErr)
            return r;
        ARL.LimitID = highest + 1;
        return 0;
    }

    void setSelectionControls()
    {
        crv::Window& w = window();
        const bool range = chosen() == 1, list = chosen() == 2;
        for (int c : {fromEntry, toEntry, fromPrompt, toPrompt, fromLookup, toLookup})
            w.ctl(c).disable = !range;
        w.ctl(editList).disable = !list;
        w.display();
    }

    int init() override
    {
        // An options window calling holds the settings open, its edits in the buffer; opened
        // on its own (from the menu), the window forces the stored settings.
        const bool fromOptions = SYSTEMS.isOpen();
        if (const int lv = WindowManager::init(); lv != crv::level::Benign)
            return lv;
        if (!fromOptions) {
            SYSTEMS.set();
            if (SYSTEMS.next() != 0) {
                crv::message("The company settings have not been set up yet.|There are no defaults to apply.",
                             window().title, crv::Icon::Exclamation);
                return crv::level::Fatal;
            }
        }
        fetchLimits();
        setSelectionControls();
        return crv::level::Benign;
    }

    // The id in the master file's buffer when it is there; otherwise the look-up's choice.
    bool validId(uint32_t& id, bool always)
    {
        if (id == 0 && !always)
            return true;
        if (id != 0) {
            if (customers()) {
                ARCUST.clear();
                ARC.CustomerID = id;
                if (ARCUST.fetch(ARCUST.KeyCustomerID) == 0)
                    return true;
            } else {
                APVENDOR.clear();
                APV.VendorID = id;
                if (APVENDOR.fetch(APVENDOR.KeyVendorID) == 0)
                    return true;
            }
        }
        GLOBALREQUEST = Request::Select;
        customers() ? crvmisc::LOOKUPARCUST() : crvmisc::LOOKUPAPVENDOR();
        if (GLOBALRESPONSE != Response::Completed)
            return false;
        id = customers() ? ARC.CustomerID : APV.VendorID;
        return true;
    }

    maint::DefaultChoices choices() const
    {
        maint::DefaultChoices c;
        if (customers()) {
            c.taxRate = ARL.PayStatusOpen, c.financeCharge = ARL.PayStatusReady;
            c.dueTerms = ARL.PAYSTATUSPAID, c.discountTerms = ARL.PayStatusAsOf;
        } else {
            c.dueTerms = APL.PayStatusOpen, c.discountTerms = APL.PayStatusReady, c.salesTax = APL.PAYSTATUSPAID;
            c.stubDetailOff = stubDetailOff, c.accounts = accounts;
        }
        return c;
    }

    void runForce()
    {
        crv::Window& w = window();
        w.update();
        const maint::DefaultChoices c = choices();
        if (!c.any()) {
            crv::message("Select at least one setting to apply.", w.title, crv::Icon::Exclamation);
            return;
        }
        maint::DefaultsSelection s;
        s.how = chosen() == 1 ? maint::Chosen::Range : chosen() == 2 ? maint::Chosen::List : maint::Chosen::All;
        s.from = from(), s.to = to();
        if (s.how == maint::Chosen::List)
            s.list = maint::listMembers(ledger, customers() ? int64_t(ARL.LimitID) : int64_t(APL.LimitID));
        if (const std::string why = maint::selectionProblem(ledger, s); !why.empty()) {
            crv::message(why + "|Nothing was changed.", w.title, crv::Icon::Exclamation);
            return;
        }
        const std::string question =
            customers() ? "This process will find all the selected customer records and |apply all the selected settings.  "
                          "This process cannot be undone.|Are you sure you wish to proceed?"
                        : "This process will find all the selected vendor records and |apply the default settings.  This "
                          "process cannot be undone.|Are you sure you wish to proceed?";
        if (crv::message(question, customers() ? "Confirm Forcing Customer Defaults" : "Confirm Forcing Vendor Defaults",
                         crv::Icon::Question, "&No|&Yes") != 2)
            return;
        w.cursor = "wait";
        percent = 0;
        w.ctl(bar).hide = false;
        w.displayNow();
        int shown = 0;
        const maint::ForceOutcome out = maint::forceDefaults(ledger, c, s, [&](int64_t done, int64_t total) {
            percent = total > 0 ? 100.0 * double(done) / double(total) : 100.0;
            if (int(percent) != shown) {
                shown = int(percent);
                w.displayNow();
            }
        });
        w.cursor = "";
        if (!out.done) {
            percent = 0;
            w.displayNow();
            crv::message(out.failure, w.title, crv::Icon::Exclamation);
            return;
        }
        crv::message(customers() ? "The selected customers have been updated." : "The selected Vendors have been updated.",
                     "Process Complete", crv::Icon::Information, crv::button::Ok);
        response = Response::Completed;
        close();
    }

    int takeAccepted() override
    {
        crv::Window& w = window();
        const int f = field();
        if (f == selection || (w.has(f) && w.ctl(f).parent == selection)) {
            setSelectionControls();
        } else if (f == fromEntry || f == toEntry) {
            uint32_t& id = f == fromEntry ? from() : to();
            if (!validId(id, false))
                return refuse(f);
            w.display(f);
        } else if (f == fromLookup || f == toLookup) {
            w.update();
            uint32_t& id = f == fromLookup ? from() : to();
            uint32_t picked = 0;
            if (validId(picked, true))
                id = picked;
            w.display();
            w.select(f == fromLookup ? fromEntry : toEntry);
        } else if (f == editList) {
            w.update();
            JOBFIELD = limitsLabel();
            REPORTFILTER = customers() ? "CustomerID" : "VendorID";
            crvmisc::UPDATELIMLIST();
        } else if (f == proceed) {
            runForce();
        } else if (f == closeButton) {
            close();
        } else {
            return WindowManager::takeAccepted();
        }
        return crv::level::Notify;
    }

    int kill() override
    {
        // The next run starts with the choices of this one.
        if (limitsReady) {
            window().update();
            crv::data::File& limits = customers() ? static_cast<crv::data::File&>(ARLIMITS) : APLIMITS;
            if (limits.put() != 0)
                crv::message(crv::data::error() + " Saving " + limitsLabel() + "|The choices of this run were not kept.",
                             window().title, crv::Icon::Exclamation);
        }
        return WindowManager::kill();
    }
};

void build(ForceWindow& m)
{
    crv::Window& w = m.window();
    const bool ar = m.customers();
    w.icon = ar ? "ar.ico" : "ap.ico";
    w.inside(w.group(ar ? "Select the settings you wish to be applied to Customer Records."
                        : "Select the settings you wish to be applied to Vendor Records"));
    auto shown = [&](int check, crv::VarRef value, const std::string& name, const std::string& picture) {
        const int s = w.string({value, name}, picture);
        w.ctl(s).serves = check;
    };
    if (ar) {
        shown(w.check("Sales Tax Rate:", {ref(ARL.PayStatusOpen), "ARL:PayStatusOpen"}), ref(SYS.SalesTaxRate),
              "SYS:SalesTaxRate", "@n6.2~%~");
        shown(w.check("Finance Charge Rate:", {ref(ARL.PayStatusReady), "ARL:PayStatusReady"}),
              ref(SYS.FINANCECHARGERATE), "SYS:FINANCECHARGERATE", "@n6.2~%~");
        shown(w.check("Due Terms:", {ref(ARL.PAYSTATUSPAID), "ARL:PAYSTATUSPAID"}), ref(SYS.ARDueTerms), "SYS:ARDueTerms",
              "@s20");
        shown(w.check("Discount Terms:", {ref(ARL.PayStatusAsOf), "ARL:PayStatusAsOf"}), ref(SYS.ARDiscTerms),
              "SYS:ARDiscTerms", "@s20");
    } else {
        shown(w.check("Due Terms:", {ref(APL.PayStatusOpen), "APL:PayStatusOpen"}), ref(SYS.APDueTerms), "SYS:APDueTerms",
              "@s20");
        shown(w.check("Discount Terms:", {ref(APL.PayStatusReady), "APL:PayStatusReady"}), ref(SYS.APDiscTerms),
              "SYS:APDiscTerms", "@s20");
        shown(w.check("Sales Tax Percent:", {ref(APL.PAYSTATUSPAID), "APL:PAYSTATUSPAID"}), ref(SYS.DEFAULTAPTAX),
              "SYS:DEFAULTAPTAX", "@n10.3~%~b");
        w.check("Print Detail on Check Stub = FALSE", {ref(m.stubDetailOff), "LOC:StubDetailOff"});
        w.check("Accounts Payable and Subcontracts Payable Accounts", {ref(m.accounts), "LOC:Accounts"});
    }
    w.inside(0);
    const int whom = w.group(ar ? "Select the Customers to whom the settings will be applied."
                                : "Select the Vendors to whom the settings will be applied");
    w.inside(whom);
    m.selection = w.option("", {ar ? ref(ARL.SELECTEDCUSTOMERS) : ref(APL.SELECTEDVENDORS),
                                ar ? "ARL:SELECTEDCUSTOMERS" : "APL:SELECTEDVENDORS"});
    w.ctl(m.selection).label = "?Selection";
    w.inside(m.selection);
    w.radio("All", crv::Value(0));
    w.radio("Range", crv::Value(1));
    w.radio("List", crv::Value(2));
    w.inside(0);
    w.inside(whom);
    auto idEntry = [&](const char* prompt, uint32_t& id, const std::string& name, int& entry, int& promptFeq, int& look) {
        promptFeq = w.prompt(prompt);
        entry = w.entry({ref(id), name}, "@n6_b");
        look = w.button("...");
        w.ctl(look).label = std::string("?") + prompt + "Lookup";
        w.ctl(look).tip = ar ? "Select a Customer" : "Select a Vendor";
        w.ctl(look).skip = true;
        m.lookupButton(entry, look);
    };
    idEntry("From", m.from(), ar ? "ARL:CUSTOMERFROM" : "APL:VENDORFROM", m.fromEntry, m.fromPrompt, m.fromLookup);
    idEntry("To", m.to(), ar ? "ARL:CUSTOMERTO" : "APL:VENDORTO", m.toEntry, m.toPrompt, m.toLookup);
    m.editList = w.button(ar ? "Edit Customer List" : "Edit Vendor List");
    w.inside(0);
    m.bar = w.progress();
    w.ctl(m.bar).use = {ref(m.percent), "LOC:Percent"};
    w.ctl(m.bar).hide = true;
    m.proceed = w.button("Proceed");
    w.ctl(m.proceed).isDefault = true;
    m.closeButton = w.button("Close");
    w.ctl(m.closeButton).isCancel = true;
}

void forceWindow(Ledger ledger)
{
    ForceWindow m(ledger);
    build(m);
    m.run();
}

} // namespace

void ForceARDefaults() { forceWindow(Ledger::Customers); }
void ForceAPDefaults() { forceWindow(Ledger::Vendors); }

} // namespace crvm2
