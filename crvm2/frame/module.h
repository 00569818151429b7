#pragma once
// The module's life: what it builds when the library is loaded, the host's set-up calls
// (CRVM2:INIT hands over the host's error handler and settings object, CRVM2:KILL marks the
// end) and what it releases when the library is unloaded.
#include <string>

#include "platform/runtime/values/str.h"

namespace crv {
class ErrorClass;
class IniClass;
} // namespace crv

namespace crvm2 {

// The error handler and settings object in use: the module's own until the host gives its
// own; null after shut-down.
extern crv::ErrorClass* ModuleErrors;
extern crv::IniClass* ModuleIni;

struct ModuleState {
    crv::Str<255> spellSettingsFile; // the spell checker's file of the user's words
    crv::Str<5> spellLanguage;       // every window passes it to the spell checker
    crv::CStr<260> typeAheadFolder;  // the company folder, ending in a "/"; blank without one
    bool initialised = false;        // by the first CRVM2:INIT; never cleared
    bool finished = false;           // by the first CRVM2:KILL; never cleared
};
ModuleState& moduleState();

// The module's own objects, alive between load and unload.
crv::ErrorClass* moduleOwnErrors();
crv::IniClass* moduleOwnIni();

// Load: builds the objects (type-ahead store, fuzzy matcher, error handler, settings object)
// and runs ModuleInit. Unload: ModuleKill, then the objects go in reverse order.
void moduleLoad();
void moduleUnload();
void ModuleInit();
void ModuleKill();

void Crvm2Init(crv::ErrorClass* errors, crv::IniClass* settings);
void Crvm2Kill();

// The type-ahead folder for a company folder: the folder with one "/" at its end.
std::string typeAheadFolderOf(std::string folder);

} // namespace crvm2
