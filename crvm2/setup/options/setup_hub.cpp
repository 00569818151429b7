#include <filesystem>

#include "crvm2/frame/procedure_registry.h"
#include "crvm2/setup/options/controls.h"
#include "crvm2/setup/options/options_form.h"
#include "crvm2/setup/options/setup_options.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/services/auto_entry_class.h"
#include "platform/framework/window/window_manager.h"
#include "platform/kits/autoentry/auto_entry.h"
#include "platform/runtime/files/ini_file.h"
#include "platform/runtime/files/safe_path.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvmisc/play_training.h"
#include "platform/siblings/crvpr/payroll_setup_windows.h"

namespace crvm2 {

using namespace crvdata;

namespace {

struct HubButton {
    const char* label;
    const char* caption;
    const char* icon;
    const char* alternative;
    const char* exported; // a window of this folder is called directly (below)
    const char* window;
};

constexpr HubButton kLedgers[] = {
    {"?GL", "General Ledger Setup", "gl.ico", "GLL.ico", "SETUPOPTIONSGL", "General Ledger Setup Options"},
    {"?AP", "Accounts Payable Setup", "ap.ico", "APL.ico", "SETUPOPTIONSAP", "Accounts Payable Setup Options"},
    {"?SO", "Sales Order Setup", "so.ico", "SOL.ico", "", ""},
    {"?AR", "Accounts Receivable Setup", "ar.ico", "ARL.ico", "SETUPOPTIONSAR", "Accounts Receivable Setup Options"},
    {"?PR", "Payroll Setup", "pr.ico", "PRL.ico", "", ""},
    {"?JC", "Job Costing Setup", "jc.ico", "JCL.ico", "SETUPOPTIONSJC", "Job Costing Setup Options"},
    {"?EQ", "Equipment Costing Setup", "eq.ico", "EQL.ico", "SETUPOPTIONSEQ", "Equipment Costing Setup Options"},
    {"?PO", "Purchase Order Setup", "po.ico", "POL.ico", "", ""},
    {"?IN", "Inventory Setup", "in.ico", "INL.ico", "SETUPOPTIONSIN", "Inventory Setup Options"},
    {"?CS", "Cash Sales Setup", "pos.ico", "POSL.ico", "SETUPOPTIONSCS", "Cash Sales Setup Options"},
    {"?CC", "Credit Card Processing Setup", "cc.ico", "cc.ico", "SETUPOPTIONSCC", "Credit Card Setup Options"},
    {"?MISC", "Miscellaneous Setup", "setup.ico", "setup.ico", "", ""},
};

bool canadian() { return COUNTRY.clip() == "Canada"; }

std::string iconSet()
{
    const crv::InsidePath ini = crv::joinInside(std::string(INIPATH.clip()), "CNSetup.ini");
    if (!ini)
        return "Windows XP";
    crv::Str<32> value = crv::IniFile(ini.path).get("Wexmoor Corvana", "IconSet", "Windows XP");
    return std::string(value.clip());
}

struct Hub : crv::WindowManager {
    Hub() : WindowManager("SetupOptions", "Setup Accounting Options") {}
    int buttons[std::size(kLedgers)] = {};
    int close = 0, training = 0;

    void open() override
    {
        crv::Window& w = window();
        if (iconSet() == "Institutio")
            for (size_t i = 0; i < std::size(kLedgers); ++i)
                w.ctl(buttons[i]).icon = kLedgers[i].alternative;
        const bool setup = setup::hasSetupRight(setup::SetupRight::Setup);
        const bool payroll = setup::hasSetupRight(setup::SetupRight::PayrollSetup);
        for (size_t i = 0; i < std::size(kLedgers); ++i)
            w.ctl(buttons[i]).disable = std::string_view(kLedgers[i].label) == "?PR" ? !payroll : !setup;
        WindowManager::open();
        w.select(close);
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == close) {
            window().post(crv::event::CloseWindow);
            return crv::level::Notify;
        }
        if (f == training) {
            setup::playTraining(*this, "SUActOpt");
            return crv::level::Notify;
        }
        for (size_t i = 0; i < std::size(kLedgers); ++i)
            if (f == buttons[i]) {
                window().update();
                GLOBALREQUEST = 0;
                const std::string_view label = kLedgers[i].label;
                if (label == "?SO")
                    SetupOptionsSO();
                else if (label == "?PR")
                    SetupOptionsPR();
                else if (label == "?PO")
                    SetupOptionsPO();
                else if (label == "?MISC")
                    SetupOptionsMisc();
                else
                    setup::openWindow(kLedgers[i].exported, kLedgers[i].window);
                window().display();
                return crv::level::Notify;
            }
        return WindowManager::takeAccepted();
    }
};

struct PayrollHub : crv::WindowManager {
    PayrollHub() : WindowManager("SetupOptionsPR", "Payroll Setup") {}

    // The host may open it directly, not only the hub's enabled button.
    int init() override
    {
        if (!setup::checkSetupRight(setup::SetupRight::PayrollSetup, "Payroll Setup"))
            return crv::level::Fatal;
        return WindowManager::init();
    }
    int accounts = 0, postings = 0, deductions = 0, other = 0, federal = 0, state = 0, fringes = 0, unions = 0;
    int training = 0, close = 0;

    void open() override
    {
        if (canadian())
            window().ctl(state).text = "Provincial Taxes";
        startPosition = false;
        window().x = STARTX;
        window().y = STARTY + 105;
        WindowManager::open();
    }

    int takeAccepted() override
    {
        const int f = field();
        window().update();
        if (f == close)
            window().post(crv::event::CloseWindow);
        else if (f == training)
            setup::playTraining(*this, "SUPR");
        else if (f == postings)
            UpdatePRPostings();
        else if (f == accounts)
            setup::openWindow("UPDATEPRACCOUNTS", "Payroll Accounts");
        else if (f == deductions)
            setup::openWindow("BROWSEPRDED", "Standard Deductions", crvpr::BROWSEPRDED);
        else if (f == other)
            setup::openWindow("BROWSEPROTHER", "Other Pay Types");
        else if (f == federal)
            canadian() ? setup::openWindow("UPDATEPRFEDCANADA", "Federal Taxes") : setup::openWindow("UPDATEPRFED", "Federal Taxes");
        else if (f == state)
            setup::openWindow("BROWSEPRSTATE", canadian() ? "Provincial Taxes" : "State & Local Taxes", crvpr::BROWSEPRSTATE);
        else if (f == fringes)
            setup::openWindow("BROWSEPRFRINGE", "Fringe Benefit Dictionary", crvpr::BROWSEPRFRINGE);
        else if (f == unions)
            setup::openWindow("BROWSEPRUNHD", "Unions", crvpr::BROWSEPRUNHD);
        else
            return WindowManager::takeAccepted();
        window().display();
        return crv::level::Notify;
    }
};

} // namespace

void SetupOptions()
{
    Hub h;
    crv::Window& w = h.window();
    w.icon = "setup.ico";
    // Two columns of ledger buttons, Close and the training button below them.
    w.width = 324;
    w.height = 182;
    for (size_t i = 0; i < std::size(kLedgers); ++i) {
        // The caption starts right of the icon drawn at the button's left edge.
        h.buttons[i] = w.button(std::string(12, ' ') + kLedgers[i].caption);
        w.ctl(h.buttons[i]).label = kLedgers[i].label;
        w.ctl(h.buttons[i]).icon = kLedgers[i].icon;
        w.place(h.buttons[i], i < 6 ? 8 : 166, 8 + int(i % 6) * 24, 150, 20);
    }
    h.close = w.button("Close");
    w.ctl(h.close).label = "?CLOSE";
    w.ctl(h.close).isCancel = true;
    w.place(h.close, 246, 156, 70, 18);
    h.training = setup::trainingButton(w);
    w.place(h.training, 8, 156, 22, 18);
    h.run();
}

void SetupOptionsPR()
{
    PayrollHub h;
    crv::Window& w = h.window();
    w.icon = "pr.ico";
    auto button = [&](const char* caption, const char* label) {
        const int b = w.button(caption);
        w.ctl(b).label = label;
        return b;
    };
    h.accounts = button("Accounts && Accrual Distribution", "?ACCOUNTS");
    h.postings = button("Postings && Paychecks", "?POSTINGS");
    h.deductions = button("Standard Deductions", "?DEDUCTIONS");
    h.other = button("Other Pay Types", "?OTHER");
    h.federal = button("Federal Taxes", "?FEDERAL");
    h.state = button("State && Local Taxes", "?STATE");
    h.fringes = button("Fringe Benefit Dictionary", "?FRINGES");
    h.unions = button("Unions", "?UNIONS");
    h.training = setup::trainingButton(w);
    h.close = button("Close", "?CLOSE");
    w.ctl(h.close).isCancel = true;
    // One column of buttons, the training button and Close below.
    w.width = 182;
    w.height = 8 + 8 * 22 + 26;
    int y = 8;
    for (int b : {h.accounts, h.postings, h.deductions, h.other, h.federal, h.state, h.fringes, h.unions}) {
        w.place(b, 8, y, 166, 18);
        y += 22;
    }
    w.place(h.training, 8, y + 4, 22, 18);
    w.place(h.close, 104, y + 4, 70, 18);
    h.run();
}

void TOGGLEEASYAUTOENTRYM2()
{
    crv::AutoEntry* store = crv::autoEntryStore();
    if (!store)
        return;
    store->setEnabled(GLO_EASYAUTOENTRY != 0);
    // Re-initialised on the company's own file whether switched on or off.
    store->close();
    (void)store->open(std::filesystem::path(std::string(DATAPATH.clip())) / "EasyAutoEntry.cvd");
}

} // namespace crvm2
