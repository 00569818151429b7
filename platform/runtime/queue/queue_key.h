#pragma once
// Sort and search keys of a queue: fields of the queue's buffer, each ascending or
// descending, text compared with or without regard to case.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "platform/runtime/values/value.h"

namespace crv {

struct SortKey {
    VarRef field; // a field of the queue's buffer
    bool descending = false;
    bool caseless = false;

    SortKey nocase() const { SortKey k = *this; k.caseless = true; return k; }
};

// (Not "key": crv::key holds the key codes of windows, which many files see beside queues.)
template <class F> SortKey asc(F& field) { return {ref(field), false, false}; }
template <class F> SortKey desc(F& field) { return {ref(field), true, false}; }

// A named field of a queue's record, referenced in its buffer.
struct QueueField {
    std::string name;
    VarRef ref;
};
using QueueFields = std::vector<QueueField>;

namespace queue_detail {

// A key resolved to a place inside the record, so it applies to any entry.
struct BoundKey {
    Kind kind;
    size_t offset;
    uint32_t size;
    uint8_t digits;
    uint8_t places;
    bool descending;
    bool caseless;
    bool operator==(const BoundKey&) const = default;
};

// Throws std::invalid_argument when a key's field does not lie inside the buffer.
std::vector<BoundKey> bind(std::span<const SortKey> keys, const void* buffer, size_t recordSize);
// Offsets of the named fields relative to the buffer.
std::vector<BoundKey> bindFields(const QueueFields& fields, const void* buffer, size_t recordSize);
// An order text such as "+UPPER(Caption),-Total": names looked up without regard to case.
// Throws std::invalid_argument for an unknown name.
std::vector<BoundKey> parseOrder(std::string_view order, const QueueFields& fields,
                                 const std::vector<BoundKey>& bound);

// <0, 0, >0 as record a sorts before, with, after record b.
int compare(std::span<const BoundKey> keys, const void* a, const void* b);
VarRef at(const BoundKey& k, const void* record);

} // namespace queue_detail
} // namespace crv
