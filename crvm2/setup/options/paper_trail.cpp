// The paper-trail preferences: whether posting reports are printed or previewed, and whether
// the final posting sheet is. The dialog edits the pending module values only; the general
// ledger options store them at their OK.
#include "crvm2/setup/options/controls.h"
#include "crvm2/setup/options/ledger_options.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

constexpr const char* kPreviewSheet = "Preview Final Sheet (Confirmation) with the Option to Print";
constexpr const char* kPrintSheet = "Print Final Sheet (Confirmation)";

struct PaperTrail : crv::WindowManager {
    PaperTrail() : WindowManager("SetupPaperTrail", "Preferences for Creating a Paper Trail") {}
    crv::Str<1> choice;
    int options = 0, sheet = 0, ok = 0, cancel = 0;

    void showChoice()
    {
        window().ctl(sheet).text = choice.clip() == "P" ? kPreviewSheet : kPrintSheet;
        window().display();
    }

    void open() override
    {
        choice = MOD_PREVIEWPOSTINGREPORTS == 1 ? "P" : "T";
        startPosition = false;
        window().x = STARTX + 45;
        window().y = STARTY + 55;
        WindowManager::open();
        showChoice();
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == options) {
            window().update();
            MOD_PREVIEWPOSTINGREPORTS = choice.clip() == "P" ? 1 : 0;
            showChoice();
            return crv::level::Notify;
        }
        if (f == ok || f == cancel) {
            // Either way the choices made stay pending for the ledger options' OK.
            window().update();
            response = f == ok ? Response::Completed : Response::Cancelled;
            close();
            return crv::level::Notify;
        }
        return WindowManager::takeAccepted();
    }
};

} // namespace

void SetupPaperTrail()
{
    PaperTrail m;
    crv::Window& w = m.window();
    w.icon = "gl.ico";
    w.prompt("Each \"finished\" posting will automatically generate a PDF file containing images of the Posting "
             "Reports and will not be affected by the following selections.");
    m.options = setup::radioGroup(w, "Posting Reports", ref(m.choice), "LOC:PaperTrail",
                                  {{"Traditional - Always Print Posting Reports", "T"},
                                   {"Paperless - Preview Posting Reports with the Option to Print", "P"}});
    m.sheet = setup::checkBox(w, kPrintSheet, ref(MOD_PREVIEWCONFIRMATION), "MOD:PREVIEWCONFIRMATION");
    m.ok = w.button("&OK");
    w.ctl(m.ok).isDefault = true;
    m.cancel = w.button("&Cancel");
    w.ctl(m.cancel).isCancel = true;
    m.run();
}

} // namespace crvm2
