// The credit-card options: the card processor and its merchant credentials. The merchant
// password is the user's secret: it lives in the secret store under the company's own identity
// (so a moved company keeps it), never in the settings record, and the window never shows it back.
#include <filesystem>
#include <optional>

#include "crvdata/SYSTEMS.h"
#include "crvm2/setup/options/controls.h"
#include "crvm2/setup/options/cs_windows.h"
#include "crvm2/setup/options/options_form.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/kits/secret/secret_store.h"
#include "platform/runtime/data/company.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;
using namespace setup;

std::string setup::merchantPasswordSecretName(bool saving)
{
    std::string id;
    if ((saving ? crv::data::ownCompanyIdentity(id) : crv::data::companyIdentity(id)) || id.empty())
        return {};
    return "Merchant Password " + id;
}

namespace {

// The name the password had while it was kept by the folder's path: a password stored so goes
// over to the company's own name, so that the user need not type it again.
void adoptPathKeyedPassword(const std::string& name)
{
    const std::filesystem::path folder(std::string(DATAPATH.clip()));
    std::error_code ec;
    std::filesystem::path where = std::filesystem::weakly_canonical(folder, ec);
    if (ec)
        where = folder.lexically_normal();
    const std::string old = "Merchant Password " + where.string();
    if (name.empty() || crv::secret::get(name))
        return;
    if (const std::optional<std::string> kept = crv::secret::get(old); kept && crv::secret::put(name, *kept))
        (void)crv::secret::erase(old);
}

} // namespace

namespace {

std::vector<AuditedSetting> creditCardAudit()
{
    auto set = [](const char* choice) { return std::string("Credit Card System set to '") + choice + "'"; };
    return {
        auditChoice(ref(SYS.CREDITCARDSYSTEM), {{0, set("None")},
                                                {1, set("Mercury Payment Systems (Using DSI Client)")},
                                                {2, set("ChargeItPro")},
                                                {3, set("GoEmerchant")},
                                                {4, set("Mercury Payment Systems")}}),
        auditFromTo(ref(SYS.MerchantNo), "Merchant Number changed from "),
        auditFromTo(ref(SYS.MerchantUserName), "User Name changed from "),
    };
}

struct CreditCardWindow : OptionsForm {
    CreditCardWindow()
        : OptionsForm("SetupOptionsCC", "Credit Card Setup Options", "Setup Accounting Options Credit Cards",
                      creditCardAudit())
    {
        helpPage = "html/SU_Accounting_Credit_Cards.htm";
    }

    crv::Str<16> typed; // LOC:USERPASSWORD: a new password, blank keeps the stored one
    crv::Str<40> passwordState;
    int processor = 0, mercury = 0, chargeItPro = 0;

    // The credentials of the processor chosen; the two systems without a group of their own
    // show the window as it opens.
    void showGroups()
    {
        crv::Window& w = window();
        const uint8_t p = SYS.CREDITCARDSYSTEM;
        w.ctl(mercury).hide = p == 0 || p == 2;
        w.ctl(chargeItPro).hide = p != 2;
        w.display();
    }

    void prepare() override
    {
        typed = "";
        const std::string name = merchantPasswordSecretName();
        adoptPathKeyedPassword(name);
        passwordState = !name.empty() && crv::secret::get(name) ? "A password is set" : "No password is set";
    }

    void open() override
    {
        showGroups();
        OptionsForm::open();
    }

    int writeAlso() override
    {
        // Whatever an earlier version enciphered into the record goes: the record holds no password.
        SYS.MerchantPassword = "";
        if (typed.blank())
            return 0;
        const std::string name = merchantPasswordSecretName(true);
        if (name.empty()) {
            crv::message(crv::data::errorWithCode() + " Reading the company's identity|Nothing was saved.", window().title,
                         crv::Icon::Exclamation);
            return 1;
        }
        if (const crv::IoResult r = crv::secret::put(name, typed.clip()); !r) {
            crv::message(r.message + " Saving the merchant password|Nothing was saved.", window().title,
                         crv::Icon::Exclamation);
            return 1;
        }
        return 0;
    }

    void applySaved() override
    {
        typed = "";
        passwordState = "A password is set";
    }

    int takeAccepted() override
    {
        if (field() == processor && !acceptingAll()) {
            window().update();
            showGroups();
            return crv::level::Notify;
        }
        return OptionsForm::takeAccepted();
    }
};

} // namespace

void SetupOptionsCC()
{
    CreditCardWindow m;
    crv::Window& w = m.window();
    w.icon = "cc.ico";
    m.processor = radioGroup(w, "Select Credit Card System", ref(SYS.CREDITCARDSYSTEM), "SYS:CREDITCARDSYSTEM",
                             {{"None", 0},
                              {"Mercury Payment Systems (Using DSI Client)", 1},
                              {"ChargeItPro", 2},
                              {"GoEmerchant", 3},
                              {"Mercury Payment Systems", 4}});
    m.mercury = w.group("Mercury Payment Systems");
    w.inside(m.mercury);
    const int number = m.entry("Merchant #", {ref(SYS.MerchantNo), "SYS:MerchantNo"}, "@s20");
    const int user = m.entry("User Name", {ref(SYS.MerchantUserName), "SYS:MerchantUserName"}, "@s16");
    const int password = m.entry("Password", {ref(m.typed), "LOC:USERPASSWORD"}, "@s16");
    w.ctl(password).password = true;
    w.ctl(password).tip = "Type a new password to replace the one kept; leave it blank to keep it";
    w.string({ref(m.passwordState), "LOC:PasswordState"}, "@s40");
    w.inside(0);
    m.chargeItPro = w.group("Charge It Pro");
    m.remembered = {number, user};
    m.standardButtons({m.processor, number, user});
    m.run();
}

} // namespace crvm2
