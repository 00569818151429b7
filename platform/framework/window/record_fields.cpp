#include "platform/framework/window/record_fields.h"

namespace crv {
namespace {

VarRef elementRef(const data::FieldDesc& f, void* record, size_t element)
{
    char* p = static_cast<char*>(record) + f.offset + element * f.size;
    const uint32_t size = f.kind == Kind::String ? 0 : f.size;
    return VarRef{f.kind, p, size, f.digits, f.places};
}

size_t elements(const data::FieldDesc& f) { return size_t(f.dim) * f.dim2; }

} // namespace

std::vector<VarRef> recordFields(const data::FileDesc& file, void* record)
{
    std::vector<VarRef> out;
    for (uint16_t i = 0; i < file.fieldCount; ++i)
        for (size_t e = 0; e < elements(file.fields[i]); ++e)
            out.push_back(elementRef(file.fields[i], record, e));
    return out;
}

std::vector<Value> recordValues(const data::FileDesc& file, void* record)
{
    std::vector<Value> out;
    for (const VarRef& r : recordFields(file, record))
        out.push_back(r.get());
    return out;
}

bool sameValues(const std::vector<Value>& a, const std::vector<Value>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].isText() != b[i].isText())
            return false;
        if (a[i].isText() ? *a[i].textPtr() != *b[i].textPtr() : !(a[i].number() == b[i].number()))
            return false;
    }
    return true;
}

std::string fieldName(const data::FileDesc& file, const void* record, const VarRef& ref)
{
    const char* base = static_cast<const char*>(record);
    const char* p = static_cast<const char*>(ref.ptr);
    for (uint16_t i = 0; i < file.fieldCount; ++i) {
        const data::FieldDesc& f = file.fields[i];
        for (size_t e = 0; e < elements(f); ++e)
            if (p == base + f.offset + e * f.size) {
                std::string name = std::string(file.prefix) + ":" + f.name;
                if (elements(f) > 1)
                    name += "[" + std::to_string(e + 1) + "]";
                return name;
            }
    }
    return {};
}

} // namespace crv
