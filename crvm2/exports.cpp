#include "crvm2/exports.h"

#include <iterator>

#include "crvm2/frame/module.h"

#define CRVM2_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// name in capitals, subsystem, procedure
const crvm2::ExportedProcedure kProcedures[] = {
    {nullptr, 0, nullptr},
};

// The library's load and unload: the module's objects live exactly as long as the library.
struct ModuleLifetime {
    ModuleLifetime() { crvm2::moduleLoad(); }
    ~ModuleLifetime() { crvm2::moduleUnload(); }
} lifetime;

} // namespace

CRVM2_EXPORT void CRVM2_INIT(crv::ErrorClass* errors, crv::IniClass* settings) { crvm2::Crvm2Init(errors, settings); }
CRVM2_EXPORT void CRVM2_KILL() { crvm2::Crvm2Kill(); }

CRVM2_EXPORT const crvm2::ExportedProcedure* CRVM2_PROCEDURES(int* count)
{
    *count = int(std::size(kProcedures)) - 1; // the last row only ends the table
    return kProcedures;
}
