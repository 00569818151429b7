#include "crvdata/PRSTATE.h"
#include "crvm2/setup/tax/tax_files.h"
#include "crvm2/setup/tax/tax_windows.h"
#include "crvm2/setup/taximport/tax_import.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/form_manager.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/layout.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;
using crvdata::Request;

namespace {

constexpr const char* kStates = "AL|AK|AZ|AR|CA|CO|CT|DE|DC|FL|GA|HI|ID|IL|IN|IA|KS|KY|LA|ME|MD|MA|MI|MN|MS|MO|MT|NE|NV|"
                                "NH|NJ|NM|NY|NC|ND|OH|OK|OR|PA|PR|RI|SC|SD|TN|TX|UT|VT|VA|WA|WV|WI|WY|OS";
constexpr const char* kProvinces = "AB|BC|MB|NB|NL|NS|NT|NU|ON|PE|QC|SK|YT";

bool canada() { return COUNTRY.clip() == "Canada"; }

struct StateForm : crv::FormManager {
    StateForm() : FormManager("UpdateTaxStates", "Update the PRState File", tax::prstateFiles())
    {
        const char* place = canada() ? "Province" : "State";
        insertTitle = std::string("Adding a Tax ") + place;
        changeTitle = std::string("Changing a Tax ") + place;
        viewTitle = "View Record";
    }
    int code = 0;

    int init() override { return tax::mayOpenTaxForm(window().title) ? FormManager::init() : crv::level::Fatal; }

    int takeAccepted() override
    {
        if (field() == code && !acceptingAll()) {
            // The name comes from the table; a code the table does not hold keeps its name.
            if (const std::string name = setup::stateName(PRS.StateID.clip()); !name.empty())
                PRS.StateName = name;
            window().display();
        }
        return FormManager::takeAccepted();
    }

    // One record a state: the tax-code form and payroll read a state by its code alone.
    int writeRecord() override
    {
        const PRSTATE_Record edited = PRS;
        const int64_t self = request == Request::Insert ? 0 : PRSTATE.position();
        const int64_t version = PRSTATE.version();
        bool taken = false;
        PRSTATE.clear();
        PRS.StateID = edited.StateID;
        PRSTATE.set(PRSTATE.KeyStateID, PRSTATE.KeyStateID);
        while (!taken && PRSTATE.next() == 0 && crv::data::equalNoCase(PRS.StateID.clip(), edited.StateID.clip()))
            taken = PRSTATE.position() != self;
        // Back on the record being changed, as read: a change by another station since is still caught.
        if (self) {
            const int e = PRSTATE.reget(self);
            if (e != 0 || PRSTATE.version() != version) {
                PRS = edited;
                return files().report(e ? e : crv::data::setError(89), "Saving");
            }
        }
        PRS = edited;
        if (taken) {
            crv::message(std::string(canada() ? "Province " : "State ") + edited.StateID.str() + " already has a record.",
                         window().title, crv::Icon::Exclamation);
            window().select(code);
            return 1;
        }
        return FormManager::writeRecord();
    }
};

} // namespace

void UpdateTaxStates()
{
    StateForm f;
    crv::Window& w = f.window();
    w.icon = "ar.ico";
    w.prompt(canada() ? "Province" : "State ID");
    f.code = w.dropList({ref(PRS.StateID), "PRS:StateID"}, canada() ? kProvinces : kStates);
    w.ctl(w.string({ref(PRS.StateName), "PRS:StateName"}, "@s20")).serves = f.code;
    const int rate = f.entry("Sales Tax Rate", {ref(PRS.SalesTaxRate), "PRS:SALESTAXRATE"}, "@n8.4b");
    w.ctl(w.string("%")).serves = rate;
    f.okCancel();
    f.recordHistory({f.code, rate});
    f.run();
}

void BrowsePRStateTax()
{
    bool mayChange = false;
    if (!tax::openTaxList("State/Province Sales Taxes", mayChange))
        return;
    crv::WindowManager w("BrowsePRStateTax", "State/Province Sales Taxes");
    w.window().icon = "ar.ico";
    crv::BrowseClass b(w, tax::prstateFiles());
    const int list = b.list({{"ID", ref(PRS.StateID), "s2", 36},
                             {"Name", ref(PRS.StateName), "s20", 85},
                             {"Sales Tax Rate", ref(PRS.SalesTaxRate), "n8.4", 32, 'D'}});
    w.window().ctl(list).label = "?List";
    b.sortOrders({{"", PRSTATE.KeyStateID, ref(PRS.StateID), crv::Locator::Step}});
    b.standardButtons();
    w.procedure(1, UpdateTaxStates);
    b.updateForm(1);
    tax::ListServices services(w, b);
    tax::lockTaxList(w.window(), b, mayChange);
    tax::StartAt start(b, GLOBALREQUEST == Request::Select ? PRS.StateID.str() : "");
    w.addService(start);
    w.run();
}

} // namespace crvm2
