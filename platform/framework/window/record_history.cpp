#include "platform/framework/window/record_history.h"

#include <map>

namespace crv::history {
namespace {
// Shared by every thread: threads take turns, and the last save of a form wins wherever it ran.
std::map<std::string, std::map<std::string, Value, std::less<>>, std::less<>> saved;
} // namespace

void save(std::string_view procedure, std::string_view field, const Value& v)
{
    saved[std::string(procedure)][std::string(field)] = v;
}

bool recall(std::string_view procedure, std::string_view field, Value& out)
{
    auto p = saved.find(procedure);
    if (p == saved.end())
        return false;
    auto f = p->second.find(field);
    if (f == p->second.end())
        return false;
    out = f->second;
    return true;
}

void clear() { saved.clear(); }

} // namespace crv::history
