#include "platform/framework/window/insert_primes.h"

#include <utility>
#include <vector>

namespace crv::insertPrimes {
namespace {
// Per thread: a form runs on its caller's thread.
thread_local std::vector<std::pair<VarRef, Value>> pending;
} // namespace

void add(VarRef field, Value v) { pending.emplace_back(field, std::move(v)); }

void apply()
{
    for (const auto& [field, v] : pending)
        field.set(v);
    pending.clear();
}

void clear() { pending.clear(); }

} // namespace crv::insertPrimes
