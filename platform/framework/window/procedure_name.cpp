#include "platform/framework/window/procedure_name.h"

#include <vector>

namespace crv {
namespace {
ProcedureNameTarget* target = nullptr;
thread_local std::vector<std::string> names;

void tell()
{
    if (target)
        target->setProcedureName(names.empty() ? std::string_view() : std::string_view(names.back()));
}
} // namespace

void setProcedureNameTarget(ProcedureNameTarget* t) { target = t; }

void pushProcedureName(std::string_view name)
{
    names.emplace_back(name);
    tell();
}

void popProcedureName()
{
    if (!names.empty())
        names.pop_back();
    tell();
}

std::string currentProcedureName() { return names.empty() ? std::string() : names.back(); }

} // namespace crv
