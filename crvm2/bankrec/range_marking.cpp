// The check-number range to mark, and the warning that a reconciliation whose balances differ
// cannot be finished.
#include "crvm2/bankrec/bankrec.h"
#include "crvm2/bankrec/rec_values.h"
#include "crvm2/bankrec/worksheet_figures.h"
#include "crvm2/overview/jobs/job_layout.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2 {

using namespace bankrec;
using crv::ref;

namespace {
// The key of the out-of-balance warning that overrides it; the window shows it nowhere.
constexpr int kOverrideKey = 'O';
} // namespace

void SetMarkRange()
{
    struct W : crv::WindowManager {
        W() : WindowManager("SetMarkRange", "Set Check Number Range") {}
        int ok = 0, cancel = 0;
        int takeAccepted() override
        {
            if (field() == ok) {
                window().update();
                RangeAccepted = 1;
                close();
                return crv::level::Notify;
            }
            if (field() == cancel) {
                close();
                return crv::level::Notify;
            }
            return WindowManager::takeAccepted();
        }
    } w;
    crv::Window& win = w.window();
    win.icon = "gl.ico";
    win.width = 260;
    win.height = 52;
    placeAt(win, win.prompt("Mark Range of Check Numbers from"), nullptr, 6, 8, 136, 10);
    placeAt(win, win.entry({ref(MOD_RANGESTART), "MOD:RANGESTART"}, "@n_13b"), nullptr, 146, 7, 46, 10);
    placeAt(win, win.prompt("to"), nullptr, 196, 8, 10, 10);
    placeAt(win, win.entry({ref(MOD_RANGEEND), "MOD:RANGEEND"}, "@n_13b"), nullptr, 208, 7, 46, 10);
    w.ok = placeButton(win, "&OK", "?OK", 146, 30, 52, 14);
    win.ctl(w.ok).isDefault = true;
    w.cancel = placeButton(win, "&Cancel", "?CANCEL", 202, 30, 52, 14);
    win.ctl(w.cancel).isCancel = true;
    w.run();
}

void UnbalancedBankRecWarning()
{
    struct W : crv::WindowManager {
        W() : WindowManager("UnbalancedBankRecWarning", "Figures Do Not Match!") {}
        int ok = 0;
        void open() override
        {
            WindowManager::open();
            crv::beep(crv::sound::Exclamation);
        }
        int takeEvent() override
        {
            if (event() == crv::event::AlertKey && (keyCode() == kOverrideKey || keyCode() == (kOverrideKey | crv::key::Shift))) {
                OverrideOutOfBalance = 1;
                close();
                return crv::level::Notify;
            }
            return WindowManager::takeEvent();
        }
        int takeAccepted() override
        {
            if (field() == ok) {
                close();
                return crv::level::Notify;
            }
            return WindowManager::takeAccepted();
        }
    } w;
    crv::Window& win = w.window();
    win.width = 220;
    win.height = 70;
    placeAt(win, win.string("The reconciliation process cannot be completed by setting the 'marked' transactions to 'cleared' until "
                            "the 'Actual Computer Balance' matches the 'Computer Balance Should Be' Amount."),
            "?MESSAGE", 8, 6, 204, 36);
    w.ok = placeButton(win, "OK", "?OK", 84, 48, 52, 14);
    win.ctl(w.ok).isDefault = true;
    win.ctl(w.ok).isCancel = true;
    win.alert(kOverrideKey);
    win.alert(kOverrideKey | crv::key::Shift);
    w.run();
}

} // namespace crvm2
