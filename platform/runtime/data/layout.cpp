#include "platform/runtime/data/layout.h"

#include <cctype>
#include <map>
#include <memory>
#include <mutex>

namespace crv::data {

namespace {
Layout build(const FileDesc& d)
{
    Layout l;
    l.columnOf.resize(d.fieldCount);
    l.nocaseColumn.assign(d.fieldCount, false);
    l.mixedCase.assign(d.fieldCount, false);
    for (uint16_t f = 0; f < d.fieldCount; ++f) {
        const FieldDesc& fd = d.fields[f];
        l.columnOf[f] = uint32_t(l.columns.size());
        const unsigned dim = fd.dim ? fd.dim : 1, dim2 = fd.dim2 ? fd.dim2 : 1;
        if (dim * dim2 == 1) {
            l.columns.push_back({f, 0, fd.name});
            continue;
        }
        for (unsigned i = 0; i < dim; ++i)
            for (unsigned j = 0; j < dim2; ++j) {
                std::string n = std::string(fd.name) + "_" + std::to_string(i + 1);
                if (dim2 > 1)
                    n += "_" + std::to_string(j + 1);
                l.columns.push_back({f, uint16_t(i * dim2 + j), n});
            }
    }
    std::vector<bool> inNocase(d.fieldCount), inCase(d.fieldCount);
    for (uint16_t k = 0; k < d.keyCount; ++k)
        for (uint16_t p = 0; p < d.keys[k].partCount; ++p) {
            const uint16_t f = d.keys[k].parts[p].field;
            if (!isTextKind(d.fields[f].kind))
                continue;
            (d.keys[k].nocase ? inNocase : inCase)[f] = true;
        }
    for (uint16_t f = 0; f < d.fieldCount; ++f) {
        l.nocaseColumn[f] = inNocase[f] && !inCase[f];
        l.mixedCase[f] = inNocase[f] && inCase[f];
    }
    return l;
}
} // namespace

const Layout& layoutOf(const FileDesc& desc)
{
    static std::mutex m;
    static std::map<const FileDesc*, std::unique_ptr<Layout>> layouts;
    std::lock_guard lock(m);
    auto& slot = layouts[&desc];
    if (!slot)
        slot = std::make_unique<Layout>(build(desc));
    return *slot;
}

VarRef fieldRef(const FileDesc& d, void* record, uint16_t field, uint16_t element)
{
    const FieldDesc& fd = d.fields[field];
    return {fd.kind, fieldAddress(d, record, field, element), fd.size, fd.digits, fd.places};
}

bool equalNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int findField(const FileDesc& d, std::string_view name)
{
    for (uint16_t f = 0; f < d.fieldCount; ++f)
        if (equalNoCase(d.fields[f].name, name))
            return f;
    return -1;
}

} // namespace crv::data
