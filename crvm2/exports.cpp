#include "crvm2/exports.h"

#include <iterator>

#define CRVM2_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// name in capitals, subsystem, procedure
const crvm2::ExportedProcedure kProcedures[] = {
    {nullptr, 0, nullptr},
};

} // namespace

CRVM2_EXPORT void CRVM2_INIT(crv::ErrorClass*, crv::IniClass*) {}
CRVM2_EXPORT void CRVM2_KILL() {}

CRVM2_EXPORT const crvm2::ExportedProcedure* CRVM2_PROCEDURES(int* count)
{
    *count = int(std::size(kProcedures)) - 1; // the last row only ends the table
    return kProcedures;
}
