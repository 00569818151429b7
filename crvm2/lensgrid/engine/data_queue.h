#pragma once
// DataQueue's storage. The queue keeps the runtime queue's face (a DataRow buffer, add(),
// get(pos), put(), remove(), records(), free()), but stores each row packed: only the slots
// that hold a value (and those the view reserves), texts without their padding, all rows in
// large blocks. A view of a hundred thousand ledger lines then costs what its values need,
// not 2.5 KB a row.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/runtime/queue/row_source.h"

namespace crvm2::lensgrid {

struct DataRow;

class DataRowQueue;

namespace data_queue_detail {
// The text slots of a packed row, in mask order: 1-20, then the memo, the record id and the
// terminator.
constexpr int kTextFields = 23;
constexpr int kMemoBit = 20, kRecordIdBit = 21, kTerminatorBit = 22;
} // namespace data_queue_detail

class PackedRows {
public:
    // A packed row: its header, then its numbers (8 bytes each, in slot order) and its texts
    // (a length, 1 byte or 2 for the memo, then the bytes).
    struct Header {
        uint32_t numbers;   // bit k: numeric slot 21+k is stored
        uint32_t texts;     // bit k: text field k is stored (see kTextFields)
        uint32_t natural;   // DQNATURALORDER
    };

    // A row's values as a builder sets them, without a DataRow buffer: the texts are views the
    // caller keeps alive until pack(), cut and clipped as the buffer's slots would keep them.
    struct Values {
        uint32_t natural = 0;
        uint32_t numbers = 0; // bit k: number[k] was set
        uint32_t texts = 0;   // bit k: text[k] is not blank
        double number[20];
        std::string_view text[data_queue_detail::kTextFields];
        void setNumber(int slot, double v);
        void setText(int slot, std::string_view t); // 1-20, 42
        void setRecordId(std::string_view t);
    };

    size_t size() const { return rows_.size(); }
    const char* row(size_t index) const { return rows_[index]; }
    const char*& rowRef(size_t index) { return rows_[index]; }
    std::vector<const char*>& index() { return rows_; }

    // Packs the buffer; slots in `reserved` (bit k: numeric slot 21+k) are kept even when 0.
    const char* pack(const DataRow& r, uint32_t reserved);
    const char* pack(const Values& v, uint32_t reserved);
    static void unpack(const char* packed, DataRow& r);
    static double number(const char* packed, int slot);
    static void numbers(const char* packed, double out[20]); // slots 21-40
    static std::string_view text(const char* packed, int slot); // 1-20, 42
    static std::string_view recordId(const char* packed);
    static uint32_t natural(const char* packed);
    // Writes a stored numeric slot in place; false when the row does not store it.
    static bool setNumber(const char* packed, int slot, double value);
    static void setNatural(const char* packed, uint32_t natural);

    void clear();
    size_t bytesHeld() const; // the blocks and the index

private:
    char* allocate(size_t bytes);
    std::vector<std::unique_ptr<char[]>> blocks_;
    size_t used_ = 0, blockSize_ = 0;
    std::vector<const char*> rows_;
};

// DataQueue: the built rows of the open view, in display order.
class DataRowQueueBase : public crv::RowSource {
public:
    size_t records() const { return rows_.size(); }
    size_t position() const { return current_; }

    // The numeric slots every row keeps even at 0 (running totals, written after the build).
    void reserveSlots(uint32_t numericMask) { reserved_ = numericMask; }

    // Direct reads of a row (1-based) without touching the buffer.
    double number(size_t pos, int slot) const { return PackedRows::number(rows_.row(pos - 1), slot); }
    std::string_view text(size_t pos, int slot) const { return PackedRows::text(rows_.row(pos - 1), slot); }
    std::string_view recordId(size_t pos) const { return PackedRows::recordId(rows_.row(pos - 1)); }
    uint32_t natural(size_t pos) const { return PackedRows::natural(rows_.row(pos - 1)); }
    void numbers(size_t pos, double out[20]) const { PackedRows::numbers(rows_.row(pos - 1), out); }
    const char* packedRow(size_t pos) const { return rows_.row(pos - 1); } // for PackedRows' readers
    // Writes one numeric slot of a row; the buffer is not touched.
    void setNumber(size_t pos, int slot, double value);
    void setNatural(size_t pos, uint32_t natural) { PackedRows::setNatural(rows_.row(pos - 1), natural); }

    // Appends a row from its values; the buffer is not touched.
    void addValues(const PackedRows::Values& v)
    {
        rows_.index().push_back(rows_.pack(v, reserved_));
        current_ = rows_.size();
    }

    // Reorders the rows: order[i] is the old 1-based position of the new row i+1.
    void reorder(const std::vector<uint32_t>& order);

    size_t bytesHeld() const { return rows_.bytesHeld(); }

    // RowSource: the slots by number (fields 1-40 and 42), 43 the record id, 44 the natural order.
    size_t rowCount() const override { return rows_.size(); }
    crv::Value cell(size_t row, size_t field) const override;

protected:
    PackedRows rows_;
    size_t current_ = 0;
    uint32_t reserved_ = 0;
};

} // namespace crvm2::lensgrid
