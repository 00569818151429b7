#include "platform/siblings/crvgl/update_bank_info.h"

#include "crvdata/GLBANK.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/data/file_manager.h"
#include "platform/framework/window/form_manager.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvpr/routing_number.h"

namespace crvgl {

using namespace crvdata;
using crv::ref;

namespace {

crv::FileManager& banks()
{
    static crv::FileManager f([]() -> crv::data::File& { return GLBANK; }, "Bank Information");
    return f;
}

struct BankForm : crv::FormManager {
    BankForm() : FormManager("UpdateBankInfo", "Bank Information", banks())
    {
        insertTitle = "Adding Bank Information";
        changeTitle = "Changing Bank Information";
    }
    int routing = 0;
    crv::Str<12> account;

    void primeFields() override { GLBK.Account1 = account; }

    int takeAccepted() override
    {
        if (field() == routing || (field() == okButton && !viewOnly())) {
            window().update();
            const std::string r(GLBK.RoutingNumber.clip());
            if (!r.empty() && (r.size() != 9 || r.find_first_not_of("0123456789") != std::string::npos)) {
                crv::message("A routing number has nine digits.", window().title, crv::Icon::Exclamation);
                return refuse(routing);
            }
            // The ACH export refuses a number whose ninth digit does not check the first eight.
            if (!r.empty() && !crvpr::routingNumberChecks(r)) {
                crv::message("Routing number " + r + " fails its check digit.|Check the number against the bank's.",
                             window().title, crv::Icon::Exclamation);
                return refuse(routing);
            }
        }
        return FormManager::takeAccepted();
    }
};

} // namespace

void UPDATEBANKINFO()
{
    BankForm f;
    // ACCOUNTFIELD holds ten characters: an account of twelve comes whole in the buffer.
    f.account = GLBK.Account1.blank() ? crv::Str<12>(ACCOUNTFIELD.clip()) : GLBK.Account1;
    crv::Window& w = f.window();
    w.icon = "gl.ico";
    w.prompt("Account:");
    w.string({ref(GLBK.Account1), "GLBK:Account1"}, "@s12");
    f.entry("Bank Name:", {ref(GLBK.BankName), "GLBK:BankName"}, "@s40");
    f.routing = f.entry("Routing Number:", {ref(GLBK.RoutingNumber), "GLBK:RoutingNumber"}, "@s9");
    f.entry("Account Number at the Bank:", {ref(GLBK.BankAccount), "GLBK:BankAccount"}, "@s17");
    f.standardButtons();
    f.run();
}

} // namespace crvgl
