#pragma once
// The error handler names, in its messages, the procedure whose window is running. The
// module's error class installs itself as the target; windows push their name while they run
// and pop it when they end, so a message after a nested window names the right procedure.
#include <string>
#include <string_view>

namespace crv {

struct ProcedureNameTarget {
    virtual ~ProcedureNameTarget() = default;
    virtual void setProcedureName(std::string_view name) = 0;
};

void setProcedureNameTarget(ProcedureNameTarget* target); // nullptr: no one listens
void pushProcedureName(std::string_view name);
void popProcedureName();
std::string currentProcedureName(); // this thread's innermost name, "" when none

} // namespace crv
