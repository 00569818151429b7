#include "crvm2/frame/procedure_registry.h"

#include <map>
#include <mutex>
#include <string>

namespace crvm2 {

namespace {

struct Registry {
    std::mutex lock;
    std::map<std::string, Procedure, std::less<>> procedures;
};

Registry& registry()
{
    static Registry r;
    return r;
}

} // namespace

void registerProcedure(std::string_view name, Procedure run)
{
    auto& r = registry();
    std::lock_guard g(r.lock);
    if (run)
        r.procedures[std::string(name)] = run;
    else
        r.procedures.erase(std::string(name));
}

Procedure findProcedure(std::string_view name)
{
    auto& r = registry();
    std::lock_guard g(r.lock);
    auto it = r.procedures.find(name);
    return it == r.procedures.end() ? nullptr : it->second;
}

} // namespace crvm2
