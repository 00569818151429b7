#include "tools/demo/lib/table.h"

#include <cstdint>
#include <mutex>
#include <stdexcept>

#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/layout.h"

namespace demo {

namespace {
std::mutex missingMutex;
std::set<std::string>& missingSet()
{
    static std::set<std::string> s;
    return s;
}

// Whole numbers beyond an integer field's range would wrap silently.
bool fits(crv::Kind k, const crv::Value& v)
{
    int64_t lo = 0, hi = 0;
    switch (k) {
    case crv::Kind::Byte: hi = UINT8_MAX; break;
    case crv::Kind::Short: lo = INT16_MIN, hi = INT16_MAX; break;
    case crv::Kind::UShort: hi = UINT16_MAX; break;
    case crv::Kind::Long: lo = INT32_MIN, hi = INT32_MAX; break;
    case crv::Kind::ULong: hi = UINT32_MAX; break;
    default: return true;
    }
    const crv::Number n = v.number();
    const auto whole = n.scaledTo(0);
    return whole >= lo && whole <= hi;
}

[[noreturn]] void fail(const crv::data::File& f, const char* what)
{
    throw std::runtime_error(std::string(f.name()) + ": " + what + " failed: " + crv::data::errorWithCode());
}
} // namespace

const std::set<std::string>& missingFields() { return missingSet(); }

const char* internName(const std::string& name)
{
    static std::mutex m;
    static std::set<std::string> names;
    std::lock_guard lock(m);
    return names.insert(name).first->c_str();
}

namespace {
thread_local void (*addHook)(void*) = nullptr;
thread_local void* addContext = nullptr;
} // namespace

void setAddHook(void (*hook)(void*), void* context)
{
    addHook = hook;
    addContext = context;
}

Table::Table(crv::data::File& file) : file_(file)
{
    if (file_.open())
        fail(file_, "open");
}

Table& Table::clear()
{
    file_.clear();
    return *this;
}

int Table::fieldIndex(const char* field)
{
    auto it = fields_.find(field);
    if (it != fields_.end())
        return it->second;
    const int i = crv::data::findField(file_.desc(), field);
    if (i < 0) {
        std::lock_guard lock(missingMutex);
        missingSet().insert(std::string(file_.name()) + ":" + field);
    }
    fields_.emplace(field, i);
    return i;
}

Table& Table::set(const char* field, const crv::Value& v, int element)
{
    const int i = fieldIndex(field);
    if (i < 0)
        return *this;
    const crv::data::FieldDesc& f = file_.desc().fields[i];
    if (element >= int(f.dim) * int(f.dim2)) {
        std::lock_guard lock(missingMutex);
        missingSet().insert(std::string(file_.name()) + ":" + field + "[" + std::to_string(element + 1) + "]");
        return *this;
    }
    if (!fits(f.kind, v)) {
        std::lock_guard lock(missingMutex);
        missingSet().insert(std::string(file_.name()) + ":" + field + " (too narrow)");
        return *this;
    }
    try {
        crv::data::fieldRef(file_.desc(), file_.record(), uint16_t(i), uint16_t(element)).set(v);
    } catch (const std::exception&) {
        // A value wider than the layout's field: the layout is the one to widen.
        std::lock_guard lock(missingMutex);
        missingSet().insert(std::string(file_.name()) + ":" + field + " (too narrow)");
    }
    return *this;
}

void Table::add()
{
    if (file_.add())
        fail(file_, "add");
    ++written_;
    if (addHook)
        addHook(addContext);
}

} // namespace demo
