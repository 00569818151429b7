#pragma once
// Narrowing the names an expression may use to some of the bound ones.
#include <functional>
#include <string_view>

#include "platform/runtime/expr/binder.h"

namespace crv::expr {

// While a NameScope lives, compile() on this thread resolves only the names it admits: any other
// name is "Unknown variable", even where the thread has it bound. A caller that bound names for
// one purpose (a view's filter) thus never reaches a binding made for another. Scopes nest; the
// innermost decides.
class NameScope {
public:
    explicit NameScope(std::function<bool(std::string_view name)> admits);
    ~NameScope();
    NameScope(const NameScope&) = delete;
    NameScope& operator=(const NameScope&) = delete;

private:
    friend const Binding* resolveName(std::string_view name);
    std::function<bool(std::string_view)> admits_;
    NameScope* outer_;
};

// The binding compile() takes for a name: the thread's innermost one, when the innermost
// NameScope (if any) admits the name; otherwise nullptr.
const Binding* resolveName(std::string_view name);

} // namespace crv::expr
