#include "platform/runtime/expr/binder.h"

#include <vector>

#include "platform/runtime/data/schema.h"
#include "platform/runtime/values/text.h"

namespace crv::expr {
namespace {

struct Entry {
    std::string key; // upper case
    size_t level;
    Binding binding;
};

struct Binder {
    std::vector<Entry> entries; // innermost last
    size_t level = 0;           // pushBind() depth
};

thread_local Binder g_binder;

std::string keyOf(std::string_view name) { return upper(name); }

// Index of the innermost entry with the key, or -1.
long findEntry(const std::string& key)
{
    const auto& e = g_binder.entries;
    for (size_t i = e.size(); i-- > 0;)
        if (e[i].key == key)
            return long(i);
    return -1;
}

void put(std::string_view name, Binding b)
{
    std::string key = keyOf(name);
    const size_t level = g_binder.level;
    const long i = findEntry(key);
    if (i >= 0 && g_binder.entries[size_t(i)].level == level) {
        g_binder.entries[size_t(i)].binding = std::move(b);
        return;
    }
    g_binder.entries.push_back({std::move(key), level, std::move(b)});
}

} // namespace

void detail::bindRef(std::string_view name, VarRef ref) { put(name, Binding{ref, {}}); }

void detail::bindComputed(std::string_view name, std::function<Value()> compute)
{
    put(name, Binding{{}, std::move(compute)});
}

void bindRecord(const data::FileDesc& file, void* record)
{
    char* base = static_cast<char*>(record);
    const std::string prefix = std::string(file.prefix) + ":";
    for (uint16_t f = 0; f < file.fieldCount; ++f) {
        const data::FieldDesc& d = file.fields[f];
        VarRef r{d.kind, base + d.offset, d.size, d.digits, d.places};
        const std::string name = prefix + d.name;
        const unsigned dim = d.dim ? d.dim : 1, dim2 = d.dim2 ? d.dim2 : 1;
        if (dim == 1 && dim2 == 1) {
            detail::bindRef(name, r);
            continue;
        }
        for (unsigned i = 0; i < dim; ++i)
            for (unsigned j = 0; j < dim2; ++j) {
                VarRef e = r;
                e.ptr = base + d.offset + size_t(i * dim2 + j) * d.size;
                const std::string sub = dim2 == 1 ? std::to_string(i + 1)
                                                  : std::to_string(i + 1) + "," + std::to_string(j + 1);
                detail::bindRef(name + "[" + sub + "]", e);
            }
    }
}

bool unbind(std::string_view name)
{
    const long i = findEntry(keyOf(name));
    if (i < 0)
        return false;
    g_binder.entries.erase(g_binder.entries.begin() + i);
    return true;
}

void pushBind() { ++g_binder.level; }

bool popBind()
{
    if (g_binder.level == 0)
        return false;
    const size_t level = g_binder.level--;
    std::erase_if(g_binder.entries, [level](const Entry& x) { return x.level >= level; });
    return true;
}

void unbindAll()
{
    g_binder.entries.clear();
    g_binder.level = 0;
}

const Binding* findBinding(std::string_view name)
{
    const long i = findEntry(keyOf(name));
    return i < 0 ? nullptr : &g_binder.entries[size_t(i)].binding;
}

size_t boundCount() { return g_binder.entries.size(); }

} // namespace crv::expr
