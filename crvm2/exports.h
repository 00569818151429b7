#pragma once
// What the host sees of the module: the set-up calls and the table of exported procedures.
// The symbols are C names so that dlsym finds them; "CRVM2:INIT" is CRVM2_INIT here.

namespace crv {
class ErrorClass;
class IniClass;
} // namespace crv

namespace crvm2 {

struct ExportedProcedure {
    const char* name;  // in capitals, as exported: "BROWSESUBMITTALS"
    int subsystem;     // for the host's menus
    void (*run)();
};

} // namespace crvm2

extern "C" {
// Hands the module the host's error handler and settings object; either may be null.
void CRVM2_INIT(crv::ErrorClass* errors, crv::IniClass* settings);
void CRVM2_KILL();
// Every exported procedure that this build of the module holds.
const crvm2::ExportedProcedure* CRVM2_PROCEDURES(int* count);
}
