#include "crvm2/setup/options/controls.h"

#include "crvm2/setup/formlogo/select_logo_file.h"

#include "crvm2/frame/procedure_registry.h"
#include "crvm2/setup/options/options_form.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvmisc/play_training.h"

namespace crvm2::setup {

int trainingButton(crv::Window& w)
{
    const int b = w.button("");
    w.ctl(b).label = "?TRAINING";
    w.ctl(b).tip = "Play training video";
    w.ctl(b).icon = "training.ico";
    return b;
}

void playTraining(crv::WindowManager& m, const char* topic)
{
    crvmisc::PLAYTRAINING(topic);
    m.window().select(m.window().nextControl(m.window().focus()));
}

void openWindow(const std::string& exported, const std::string& name, void (*least)())
{
    if (Procedure p = findProcedure(exported); p || least) {
        crvdata::GLOBALREQUEST = 0;
        (p ? p : least)();
        return;
    }
    crv::message("The window \"" + name + "\" (" + exported + ") is not available yet.", name, crv::Icon::Information);
}

void openLogoWindow(const char* code, const std::string&)
{
    LogoFormCode = code;
    SelectLogoFile();
}

void FormatRow::apply(crv::Window& w) const
{
    const bool designed = crv::clipView(w.ctl(list).use.ref.text()) == "Quillmark";
    for (int f : {prompt, file, lookup})
        if (f)
            w.ctl(f).disable = !designed;
    if (logo)
        w.ctl(logo).disable = designed;
}

bool FormatRow::take(crv::WindowManager& m, int feq) const
{
    if (feq == list) {
        m.window().update();
        apply(m.window());
        return true;
    }
    if (feq == lookup && !m.acceptingAll()) {
        m.window().update();
        chooseDesignedForm(m.window(), file, dialogTitle);
        return true;
    }
    return false;
}

} // namespace crvm2::setup
