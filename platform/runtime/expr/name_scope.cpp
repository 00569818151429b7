#include "platform/runtime/expr/name_scope.h"

namespace crv::expr {
namespace {

thread_local NameScope* t_scope = nullptr;

} // namespace

NameScope::NameScope(std::function<bool(std::string_view)> admits) : admits_(std::move(admits)), outer_(t_scope)
{
    t_scope = this;
}

NameScope::~NameScope() { t_scope = outer_; }

const Binding* resolveName(std::string_view name)
{
    if (t_scope && !(t_scope->admits_ && t_scope->admits_(name)))
        return nullptr;
    return findBinding(name);
}

} // namespace crv::expr
