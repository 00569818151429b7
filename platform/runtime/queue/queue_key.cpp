#include "platform/runtime/queue/queue_key.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/runtime/values/str.h"

namespace crv::queue_detail {

namespace {

template <class N>
N load(const char* p)
{
    N v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class N>
int cmp(const N& a, const N& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

char fold(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

int compareFolded(std::string_view a, std::string_view b)
{
    a = clipView(a);
    b = clipView(b);
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(fold(a[i]));
        const auto y = static_cast<unsigned char>(fold(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return cmp(a.size(), b.size());
}

std::string_view textAt(const BoundKey& k, const char* p)
{
    switch (k.kind) {
    case Kind::Str: return std::string_view(p, k.size);
    case Kind::CStr: return std::string_view(p, strnlen(p, k.size));
    default: return *reinterpret_cast<const std::string*>(p);
    }
}

int compareField(const BoundKey& k, const char* a, const char* b)
{
    switch (k.kind) {
    case Kind::Str:
    case Kind::CStr:
    case Kind::String: {
        const auto x = textAt(k, a), y = textAt(k, b);
        return k.caseless ? compareFolded(x, y) : compareText(x, y);
    }
    case Kind::Decimal: return cmp(load<int128>(a), load<int128>(b)); // same column, same scale
    case Kind::Byte: return cmp(load<uint8_t>(a), load<uint8_t>(b));
    case Kind::Short: return cmp(load<int16_t>(a), load<int16_t>(b));
    case Kind::UShort: return cmp(load<uint16_t>(a), load<uint16_t>(b));
    case Kind::Long:
    case Kind::Date:
    case Kind::Time: return cmp(load<int32_t>(a), load<int32_t>(b));
    case Kind::ULong: return cmp(load<uint32_t>(a), load<uint32_t>(b));
    case Kind::Real: return cmp(load<double>(a), load<double>(b));
    case Kind::SReal: return cmp(load<float>(a), load<float>(b));
    }
    return 0;
}

BoundKey bindOne(const VarRef& f, bool descending, bool caseless, const void* buffer, size_t recordSize)
{
    const auto* base = static_cast<const char*>(buffer);
    const auto* p = static_cast<const char*>(f.ptr);
    if (!f.valid() || p < base || p >= base + recordSize)
        throw std::invalid_argument("queue key is not a field of the queue's buffer");
    return {f.kind, size_t(p - base), f.size, f.digits, f.places, descending, caseless};
}


} // namespace

std::vector<BoundKey> bind(std::span<const SortKey> keys, const void* buffer, size_t recordSize)
{
    std::vector<BoundKey> out;
    out.reserve(keys.size());
    for (const SortKey& k : keys)
        out.push_back(bindOne(k.field, k.descending, k.caseless, buffer, recordSize));
    return out;
}

std::vector<BoundKey> bindFields(const QueueFields& fields, const void* buffer, size_t recordSize)
{
    std::vector<BoundKey> out;
    out.reserve(fields.size());
    for (const QueueField& f : fields)
        out.push_back(bindOne(f.ref, false, false, buffer, recordSize));
    return out;
}

std::vector<BoundKey> parseOrder(std::string_view order, const QueueFields& fields,
                                 const std::vector<BoundKey>& bound)
{
    std::vector<BoundKey> out;
    while (!order.empty()) {
        const size_t comma = order.find(',');
        std::string_view item = trimView(order.substr(0, comma));
        order = comma == std::string_view::npos ? std::string_view() : order.substr(comma + 1);
        if (item.empty())
            continue;
        bool descending = false, caseless = false;
        if (item.front() == '+' || item.front() == '-') {
            descending = item.front() == '-';
            item = trimView(item.substr(1));
        }
        if (item.size() > 7 && compareFolded(item.substr(0, 6), "UPPER(") == 0 && item.back() == ')') {
            caseless = true;
            item = trimView(item.substr(6, item.size() - 7));
        }
        size_t i = 0;
        while (i < fields.size() && compareFolded(fields[i].name, item) != 0)
            ++i;
        if (i == fields.size())
            throw std::invalid_argument("unknown queue field in sort order: " + std::string(item));
        BoundKey k = bound[i];
        k.descending = descending;
        k.caseless = caseless;
        out.push_back(k);
    }
    if (out.empty())
        throw std::invalid_argument("empty queue sort order");
    return out;
}

int compare(std::span<const BoundKey> keys, const void* a, const void* b)
{
    const auto* x = static_cast<const char*>(a);
    const auto* y = static_cast<const char*>(b);
    for (const BoundKey& k : keys) {
        const int c = compareField(k, x + k.offset, y + k.offset);
        if (c != 0)
            return k.descending ? -c : c;
    }
    return 0;
}

VarRef at(const BoundKey& k, const void* record)
{
    VarRef r;
    r.kind = k.kind;
    r.ptr = const_cast<char*>(static_cast<const char*>(record)) + k.offset;
    r.size = k.size;
    r.digits = k.digits;
    r.places = k.places;
    return r;
}

} // namespace crv::queue_detail
