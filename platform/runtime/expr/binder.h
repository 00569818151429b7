#pragma once
// The expression binder: names the evaluator may read, with the storage behind them.
// Bindings belong to the runtime thread that made them (each thread has its own buffers).
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/runtime/values/value.h"

namespace crv::data {
struct FileDesc;
}

namespace crv::expr {

// A bound name: a variable read live at each evaluation, or a value computed on demand.
struct Binding {
    VarRef ref;                     // valid() for a variable
    std::function<Value()> compute; // set for a computed name
};

// Names are matched case-insensitively and may carry a prefix ("GLT:Amount").
// Binding a name again in the same bind level replaces it; in an inner level it hides
// the outer binding until popBind().
// The overloads take the name as a forwarding reference so that they are preferred to
// std::bind, which argument-dependent lookup brings in when an argument comes from std.
template <class Name>
concept BindName = std::is_convertible_v<const std::remove_cvref_t<Name>&, std::string_view>;
template <class T>
concept BindVariable = requires(T& v) { crv::ref(v); };

namespace detail {
void bindRef(std::string_view name, VarRef ref);
void bindComputed(std::string_view name, std::function<Value()> compute);
}

template <BindName Name>
void bind(Name&& name, VarRef ref) { detail::bindRef(name, ref); }
template <BindName Name, BindVariable T>
void bind(Name&& name, T& variable) { detail::bindRef(name, crv::ref(variable)); }
template <BindName Name, class F>
    requires std::is_invocable_r_v<Value, F&> && (!BindVariable<std::remove_reference_t<F>>)
void bind(Name&& name, F&& compute) { detail::bindComputed(name, std::function<Value()>(std::forward<F>(compute))); }

// Every field of a record buffer as PREFIX:Field. Array elements are bound one by one with
// 1-based subscripts, PREFIX:Field[3] and PREFIX:Field[2,5]; BLOB/MEMO fields as text.
void bindRecord(const data::FileDesc& file, void* record);

// Removes the innermost binding of the name; false when it was not bound.
bool unbind(std::string_view name);

// Bind levels: popBind() drops every binding made since the matching pushBind(), uncovering
// what they hid. Outer bindings stay visible inside a level. popBind() without a push does nothing
// and returns false.
void pushBind();
bool popBind();
// Removes every binding of this thread, levels included.
void unbindAll();

// The innermost binding of the name, or nullptr. The pointer is valid until the next bind change.
const Binding* findBinding(std::string_view name);
// Number of names bound on this thread (for checks).
size_t boundCount();

} // namespace crv::expr
