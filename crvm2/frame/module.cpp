#include "crvm2/frame/module.h"

#include <filesystem>

#include "crvm2/frame/clipboard_menu.h"
#include "crvm2/frame/column_fit.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/frame/trace_log.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/services/auto_entry_class.h"
#include "platform/framework/services/error_class.h"
#include "platform/framework/services/fuzzy_class.h"
#include "platform/framework/services/ini_class.h"
#include "platform/framework/services/spell_check.h"
#include "platform/framework/window/window_service.h"
#include "platform/kits/autoentry/auto_entry.h"
#include "platform/kits/spell/spell_checker.h"

namespace crvm2 {

crv::ErrorClass* ModuleErrors = nullptr;
crv::IniClass* ModuleIni = nullptr;

namespace {
namespace fs = std::filesystem;

// In the order they are built; they go in the reverse.
struct ModuleObjects {
    crv::AutoEntry typeAhead;
    crv::FuzzyClass fuzzy;
    crv::ErrorClass errors;
    crv::IniClass ini;
    crv::SpellChecker spell;
};
// A plain pointer: no static destructor may release the objects before the library's unload
// has run its shut-down on them.
ModuleObjects* objects = nullptr;

std::string currentFolder()
{
    std::error_code ec;
    fs::path p = fs::current_path(ec);
    return ec ? std::string(".") : p.string();
}
} // namespace

ModuleState& moduleState()
{
    static ModuleState state;
    return state;
}

crv::ErrorClass* moduleOwnErrors() { return objects ? &objects->errors : nullptr; }
crv::IniClass* moduleOwnIni() { return objects ? &objects->ini : nullptr; }

std::string typeAheadFolderOf(std::string folder)
{
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

void moduleLoad()
{
    if (objects) return;
    moduleState() = ModuleState{};
    objects = new ModuleObjects;
    ModuleInit();
}

void moduleUnload()
{
    if (!objects) return;
    ModuleKill();
    delete objects;
    objects = nullptr;
}

void ModuleInit()
{
    ModuleObjects& o = *objects;
    ModuleState& st = moduleState();
    o.errors.init();
    o.ini.init("crvm2.INI"); // beside the program: resolved against the current folder
    ModuleIni = &o.ini;
    if (!ModuleErrors) ModuleErrors = &o.errors;
    o.fuzzy.init();
    o.fuzzy.setOption(crv::FuzzyClass::IgnoreCase, 1);
    o.fuzzy.setOption(crv::FuzzyClass::WordsOnly, 0);

    const std::string here = currentFolder();
    st.spellSettingsFile = (fs::path(here) / "sol.ini").string();
    st.spellLanguage = "en_US";
    crv::SpellSettings spell;
    spell.settingsFile = std::string(st.spellSettingsFile.clip());
    spell.language = std::string(st.spellLanguage.clip());
    crv::installSpellCheck(o.spell, spell); // without a dictionary F7 finds nothing to check

    installClipboardMenu(); // every window of the module offers Copy/Cut/Paste on a right click
    installDividerFit();    // and fits a list column on a double click on its divider
    traceModule(false);

    // The remembered entries are what users typed into the company's forms: they live with the
    // company, which the stations that share the company share, never in whatever folder the
    // program was started from. Without a company open there is nowhere to keep them.
    const std::string company(crvdata::DATAPATH.clip());
    st.typeAheadFolder = company.empty() ? std::string() : typeAheadFolderOf(company);
    if (!company.empty())
        if (o.typeAhead.open(std::string(st.typeAheadFolder.clip()) + "EasyAutoEntry.cvd")) crv::setAutoEntryStore(&o.typeAhead);
}

void ModuleKill()
{
    ModuleObjects& o = *objects;
    traceModule(true);
    if (crv::autoEntryStore() == &o.typeAhead) crv::setAutoEntryStore(nullptr);
    o.typeAhead.close();
    o.fuzzy.kill();
    o.ini.kill(); // the host's settings object, when one was adopted, is the host's to close
    crv::windowKits().spellCheck = nullptr;
    removeClipboardMenu();
    removeDividerFit();
    // No file manager may keep reporting to the handler that goes with the library.
    for (crv::FileManager* m : moduleFileManagers())
        if (m->errors() == &o.errors) m->setErrors(nullptr);
    o.errors.kill();
    if (ModuleErrors && ModuleErrors != &o.errors) crv::setProcedureNameTarget(ModuleErrors);
    ModuleIni = nullptr;
    ModuleErrors = nullptr;
}

void Crvm2Init(crv::ErrorClass* errors, crv::IniClass* settings)
{
    ModuleState& st = moduleState();
    if (st.initialised) return;
    st.initialised = true;
    if (errors) {
        ModuleErrors = errors;
        crv::setProcedureNameTarget(errors); // the windows name themselves to the handler in use
    }
    if (settings) ModuleIni = settings;
    for (crv::FileManager* m : moduleFileManagers()) m->setErrors(ModuleErrors);
}

void Crvm2Kill()
{
    moduleState().finished = true;
}

} // namespace crvm2
