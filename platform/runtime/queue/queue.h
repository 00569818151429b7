#pragma once
// QUEUE: an in-memory list of typed records with a buffer, as the runtime keeps them.
//
//   struct UsedRow { crv::Str<40> Caption; crv::Decimal<15,2> Total; int32_t Id; };
//   crv::QueueFields queueFields(UsedRow& r)   // optional, found by ADL: names the columns
//   { return {{"Caption", crv::ref(r.Caption)}, {"Total", crv::ref(r.Total)}, {"Id", crv::ref(r.Id)}}; }
//
//   crv::Queue<UsedRow> q;
//   q.Caption = "Rent"; q.Total = 12; q.add();            // append the buffer
//   q.add(crv::asc(q.Caption));                           // insert in Caption order
//   q.sort(crv::asc(q.Caption).nocase(), crv::desc(q.Total));
//   q.Caption = "Rent"; if (q.get(crv::asc(q.Caption)) == 0) { q.Total = 5; q.put(); }
//
// The queue's buffer is the record the queue derives from; get() copies an entry into it,
// add() and put() copy it out. Positions are 1-based.
#include <algorithm>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/queue/queue_key.h"
#include "platform/runtime/queue/row_source.h"

namespace crv {

inline constexpr int kQueueOk = 0;
inline constexpr int kEntryNotFound = 30; // the runtime's "Entry Not Found"

template <class T>
concept DescribedRecord = requires(T& r) {
    { queueFields(r) } -> std::convertible_to<QueueFields>;
};

template <class T>
class Queue : public T, public RowSource {
    static_assert(std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>);

public:
    Queue()
    {
        if constexpr (DescribedRecord<T>)
            describe(queueFields(buffer()));
    }
    Queue(const Queue&) = delete;
    Queue& operator=(const Queue&) = delete;

    T& buffer() { return *this; }
    const T& buffer() const { return *this; }

    // Names the columns (fields of the buffer) for cells, named sorts and generic code.
    void describe(QueueFields f)
    {
        bound_ = queue_detail::bindFields(f, &buffer(), sizeof(T));
        fields_ = std::move(f);
    }
    const QueueFields& fields() const { return fields_; }

    size_t records() const { return rows_.size(); }
    // Position of the entry last read or written, 0 when there is none.
    size_t position() const { return current_; }

    // Appends the buffer, or with keys inserts it after the entries that sort before or with it.
    template <class... K>
        requires(std::convertible_to<K, SortKey> && ...)
    int add(const K&... keys)
    {
        if constexpr (sizeof...(K) == 0) {
            rows_.push_back(buffer());
            current_ = rows_.size();
            sortedBy_.clear();
            return kQueueOk;
        } else {
            const SortKey k[] = {keys...};
            return addSorted(queue_detail::bind(k, &buffer(), sizeof(T)));
        }
    }

    // Entry `pos` into the buffer; kEntryNotFound (buffer untouched) when out of range.
    int get(size_t pos)
    {
        if (pos < 1 || pos > rows_.size())
            return kEntryNotFound;
        buffer() = rows_[pos - 1];
        current_ = pos;
        return kQueueOk;
    }

    // The first entry whose key fields equal the buffer's.
    template <class... K>
        requires(std::convertible_to<K, SortKey> && ...)
    int get(const SortKey& first, const K&... rest)
    {
        const SortKey k[] = {first, rest...};
        return getBound(queue_detail::bind(k, &buffer(), sizeof(T)));
    }

    // Writes the buffer over the entry last read or written.
    int put()
    {
        if (current_ < 1 || current_ > rows_.size())
            return kEntryNotFound;
        rows_[current_ - 1] = buffer();
        sortedBy_.clear();
        return kQueueOk;
    }

    // Deletes the entry last read or written; the entries after it move up.
    int remove()
    {
        if (current_ < 1 || current_ > rows_.size())
            return kEntryNotFound;
        rows_.erase(rows_.begin() + std::ptrdiff_t(current_ - 1));
        current_ = 0;
        return kQueueOk;
    }

    void free()
    {
        rows_.clear();
        current_ = 0;
        sortedBy_.clear();
    }

    // Stable sort by the keys, first key most significant.
    template <class... K>
        requires(std::convertible_to<K, SortKey> && ...)
    void sort(const SortKey& first, const K&... rest)
    {
        const SortKey k[] = {first, rest...};
        sortBound(queue_detail::bind(k, &buffer(), sizeof(T)));
    }
    void sort(std::span<const SortKey> keys) { sortBound(queue_detail::bind(keys, &buffer(), sizeof(T))); }
    // By described field names: "+UPPER(Caption),-Total" (+ ascending, - descending,
    // UPPER() without regard to case). Throws std::invalid_argument for an unknown name.
    void sort(std::string_view order) { sortBound(queue_detail::parseOrder(order, fields_, bound_)); }

    // Direct read access to an entry, 1-based; the buffer is not touched.
    const T& entry(size_t pos) const { return rows_.at(pos - 1); }

    size_t columns() const { return bound_.size(); }

    // RowSource: the described fields, in their order, are the row's fields.
    size_t rowCount() const override { return rows_.size(); }
    Value cell(size_t row, size_t field) const override
    {
        if (row < 1 || row > rows_.size() || field < 1 || field > bound_.size())
            return Value();
        return queue_detail::at(bound_[field - 1], &rows_[row - 1]).get();
    }
    void setCell(size_t row, size_t field, const Value& v) override
    {
        if (row >= 1 && row <= rows_.size() && field >= 1 && field <= bound_.size())
            queue_detail::at(bound_[field - 1], &rows_[row - 1]).set(v);
    }
    std::string fieldName(size_t field) const override
    {
        return field >= 1 && field <= fields_.size() ? fields_[field - 1].name : std::string();
    }

private:
    int addSorted(std::vector<queue_detail::BoundKey> keys)
    {
        const bool keepsOrder = keys == sortedBy_ || rows_.empty();
        auto it = std::upper_bound(rows_.begin(), rows_.end(), buffer(), [&](const T& a, const T& b) {
            return queue_detail::compare(keys, &a, &b) < 0;
        });
        it = rows_.insert(it, buffer());
        current_ = size_t(it - rows_.begin()) + 1;
        if (keepsOrder)
            sortedBy_ = std::move(keys);
        else
            sortedBy_.clear();
        return kQueueOk;
    }

    int getBound(const std::vector<queue_detail::BoundKey>& keys)
    {
        const T& want = buffer();
        auto matches = [&](const T& r) { return queue_detail::compare(keys, &r, &want) == 0; };
        size_t found = 0;
        if (isSortedBy(keys)) {
            auto it = std::lower_bound(rows_.begin(), rows_.end(), want, [&](const T& a, const T& b) {
                return queue_detail::compare(keys, &a, &b) < 0;
            });
            if (it != rows_.end() && matches(*it))
                found = size_t(it - rows_.begin()) + 1;
        } else {
            auto it = std::find_if(rows_.begin(), rows_.end(), matches);
            if (it != rows_.end())
                found = size_t(it - rows_.begin()) + 1;
        }
        if (!found)
            return kEntryNotFound;
        return get(found);
    }

    void sortBound(std::vector<queue_detail::BoundKey> keys)
    {
        std::stable_sort(rows_.begin(), rows_.end(), [&](const T& a, const T& b) {
            return queue_detail::compare(keys, &a, &b) < 0;
        });
        sortedBy_ = std::move(keys);
        current_ = 0;
    }

    // Sorted by `keys` as a prefix of the last sort order: a binary search finds the first match.
    bool isSortedBy(const std::vector<queue_detail::BoundKey>& keys) const
    {
        return !sortedBy_.empty() && keys.size() <= sortedBy_.size() &&
               std::equal(keys.begin(), keys.end(), sortedBy_.begin());
    }

    std::vector<T> rows_;
    size_t current_ = 0;
    QueueFields fields_;
    std::vector<queue_detail::BoundKey> bound_;
    std::vector<queue_detail::BoundKey> sortedBy_; // empty when the order is not known
};

} // namespace crv
