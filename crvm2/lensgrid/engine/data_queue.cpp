#include "crvm2/lensgrid/engine/data_queue.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <numeric>

#include "crvm2/lensgrid/engine/data_slots.h"
#include "crvm2/lensgrid/engine/working_data.h"

namespace crvm2::lensgrid {

using namespace data_queue_detail;

namespace {

constexpr size_t kBlock = 256 * 1024;

// Without the processor's own instruction the library's popcount is a call; rows ask it often.
inline int bits(uint32_t v)
{
    v = v - ((v >> 1) & 0x55555555u);
    v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
    return int((((v + (v >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

// The text field of a packed row for a text slot (1-20, 42); -1 for any other slot.
int textField(int slot)
{
    if (slot >= 1 && slot <= 20)
        return slot - 1;
    return slot == kMemoSlot ? kMemoBit : -1;
}

size_t lengthBytes(int field) { return field == kMemoBit ? 2 : 1; }

std::string_view fieldText(const DataRow& r, int field)
{
    if (field < 20)
        return slotText(r, field + 1);
    if (field == kMemoBit)
        return r.DQMEMO.clip();
    if (field == kRecordIdBit)
        return r.DQRECORDID.clip();
    return r.DQTERMINATOR.clip();
}

void setFieldText(DataRow& r, int field, std::string_view t)
{
    if (field < 20)
        setSlotText(r, field + 1, t);
    else if (field == kMemoBit)
        r.DQMEMO = t;
    else if (field == kRecordIdBit)
        r.DQRECORDID = t;
    else
        r.DQTERMINATOR = t;
}

PackedRows::Header header(const char* p)
{
    PackedRows::Header h;
    std::memcpy(&h, p, sizeof h);
    return h;
}

// Where the texts of a packed row begin.
const char* textsOf(const char* p, const PackedRows::Header& h)
{
    return p + sizeof(PackedRows::Header) + 8 * size_t(bits(h.numbers));
}

std::string_view textAt(const char* p, int field)
{
    const PackedRows::Header h = header(p);
    if (field < 0 || !(h.texts & (1u << field)))
        return {};
    const char* t = textsOf(p, h);
    for (int f = 0; f < field; ++f) {
        if (!(h.texts & (1u << f)))
            continue;
        const size_t n = f == kMemoBit ? size_t(uint8_t(t[0])) | size_t(uint8_t(t[1])) << 8 : size_t(uint8_t(t[0]));
        t += lengthBytes(f) + n;
    }
    const size_t n = field == kMemoBit ? size_t(uint8_t(t[0])) | size_t(uint8_t(t[1])) << 8 : size_t(uint8_t(t[0]));
    return {t + lengthBytes(field), n};
}

// Byte offset of a stored numeric slot's value, 0 when the row does not store it.
size_t numberOffset(const PackedRows::Header& h, int slot)
{
    if (!isNumericSlot(slot))
        return 0;
    const uint32_t bit = 1u << (slot - kFirstNumericSlot);
    if (!(h.numbers & bit))
        return 0;
    return sizeof(PackedRows::Header) + 8 * size_t(bits(h.numbers & (bit - 1)));
}

} // namespace

char* PackedRows::allocate(size_t bytes)
{
    if (blocks_.empty() || used_ + bytes > blockSize_) {
        blockSize_ = std::max(kBlock, bytes);
        blocks_.push_back(std::make_unique<char[]>(blockSize_));
        used_ = 0;
    }
    char* p = blocks_.back().get() + used_;
    used_ += bytes;
    return p;
}

// A text as a slot of that width keeps it: cut at a whole character, trailing blanks off.
static std::string_view keptText(std::string_view t, size_t width)
{
    return crv::clipView(t.substr(0, crv::utf8Fit(t, width)));
}

void PackedRows::Values::setNumber(int slot, double v)
{
    if (!isNumericSlot(slot))
        return;
    const int k = slot - kFirstNumericSlot;
    number[k] = v;
    numbers |= 1u << k;
}

void PackedRows::Values::setText(int slot, std::string_view t)
{
    const int f = textField(slot);
    if (f < 0)
        return;
    text[f] = keptText(t, f == kMemoBit ? decltype(DataRow::DQMEMO)::capacity : decltype(DataRow::DQ1)::capacity);
    if (text[f].empty())
        texts &= ~(1u << f);
    else
        texts |= 1u << f;
}

void PackedRows::Values::setRecordId(std::string_view t)
{
    text[kRecordIdBit] = keptText(t, decltype(DataRow::DQRECORDID)::capacity);
    if (text[kRecordIdBit].empty())
        texts &= ~(1u << kRecordIdBit);
    else
        texts |= 1u << kRecordIdBit;
}

const char* PackedRows::pack(const DataRow& r, uint32_t reserved)
{
    Values v;
    v.natural = r.DQNATURALORDER;
    v.numbers = ~0u >> 12;
    for (int k = 0; k < 20; ++k)
        v.number[k] = slotNumber(r, kFirstNumericSlot + k);
    for (int f = 0; f < kTextFields; ++f) {
        v.text[f] = fieldText(r, f);
        if (!v.text[f].empty())
            v.texts |= 1u << f;
    }
    return pack(v, reserved);
}

const char* PackedRows::pack(const Values& v, uint32_t reserved)
{
    Header h{0, v.texts, v.natural};
    double numbers[20];
    int count = 0;
    for (int k = 0; k < 20; ++k) {
        const double x = v.numbers & (1u << k) ? v.number[k] : 0.0;
        if (x != 0 || (reserved & (1u << k))) {
            h.numbers |= 1u << k;
            numbers[count++] = x;
        }
    }
    size_t bytes = sizeof h + 8 * size_t(count);
    for (int f = 0; f < kTextFields; ++f)
        if (h.texts & (1u << f))
            bytes += lengthBytes(f) + v.text[f].size();
    char* p = allocate(bytes);
    char* w = p;
    std::memcpy(w, &h, sizeof h);
    w += sizeof h;
    std::memcpy(w, numbers, 8 * size_t(count));
    w += 8 * size_t(count);
    for (int f = 0; f < kTextFields; ++f) {
        if (!(h.texts & (1u << f)))
            continue;
        const size_t n = v.text[f].size();
        *w++ = char(n & 0xFF);
        if (f == kMemoBit)
            *w++ = char(n >> 8);
        std::memcpy(w, v.text[f].data(), n);
        w += n;
    }
    return p;
}

void PackedRows::unpack(const char* p, DataRow& r)
{
    r = DataRow{};
    const Header h = header(p);
    r.DQNATURALORDER = h.natural;
    const char* n = p + sizeof h;
    for (int k = 0; k < 20; ++k)
        if (h.numbers & (1u << k)) {
            double v;
            std::memcpy(&v, n, 8);
            n += 8;
            setSlotNumber(r, kFirstNumericSlot + k, v);
        }
    const char* t = n;
    for (int f = 0; f < kTextFields; ++f) {
        if (!(h.texts & (1u << f)))
            continue;
        const size_t len = f == kMemoBit ? size_t(uint8_t(t[0])) | size_t(uint8_t(t[1])) << 8 : size_t(uint8_t(t[0]));
        t += lengthBytes(f);
        setFieldText(r, f, {t, len});
        t += len;
    }
}

double PackedRows::number(const char* p, int slot)
{
    const size_t at = numberOffset(header(p), slot);
    if (!at)
        return 0;
    double v;
    std::memcpy(&v, p + at, 8);
    return v;
}

void PackedRows::numbers(const char* p, double out[20])
{
    const Header h = header(p);
    const char* n = p + sizeof h;
    for (int k = 0; k < 20; ++k) {
        if (h.numbers & (1u << k)) {
            std::memcpy(&out[k], n, 8);
            n += 8;
        } else {
            out[k] = 0;
        }
    }
}

bool PackedRows::setNumber(const char* p, int slot, double value)
{
    const size_t at = numberOffset(header(p), slot);
    if (!at)
        return false;
    std::memcpy(const_cast<char*>(p) + at, &value, 8);
    return true;
}

std::string_view PackedRows::text(const char* p, int slot) { return textAt(p, textField(slot)); }
std::string_view PackedRows::recordId(const char* p) { return textAt(p, kRecordIdBit); }
uint32_t PackedRows::natural(const char* p) { return header(p).natural; }

void PackedRows::setNatural(const char* p, uint32_t natural)
{
    std::memcpy(const_cast<char*>(p) + offsetof(Header, natural), &natural, sizeof natural);
}

void PackedRows::clear()
{
    blocks_.clear();
    rows_.clear();
    rows_.shrink_to_fit();
    used_ = blockSize_ = 0;
}

size_t PackedRows::bytesHeld() const
{
    size_t n = rows_.capacity() * sizeof(const char*);
    for (size_t i = 0; i < blocks_.size(); ++i)
        n += i + 1 == blocks_.size() ? used_ : kBlock; // the last block's free end is not the rows'
    return n;
}

void DataRowQueueBase::setNumber(size_t pos, int slot, double value)
{
    if (pos < 1 || pos > rows_.size() || !isNumericSlot(slot))
        return;
    if (PackedRows::setNumber(rows_.row(pos - 1), slot, value))
        return;
    DataRow r;
    PackedRows::unpack(rows_.row(pos - 1), r);
    setSlotNumber(r, slot, value);
    rows_.rowRef(pos - 1) = rows_.pack(r, reserved_ | (1u << (slot - kFirstNumericSlot)));
}

void DataRowQueueBase::reorder(const std::vector<uint32_t>& order)
{
    std::vector<const char*> next;
    next.reserve(order.size());
    for (uint32_t old : order)
        next.push_back(rows_.row(old - 1));
    rows_.index().swap(next);
    current_ = 0;
}

crv::Value DataRowQueueBase::cell(size_t row, size_t field) const
{
    if (row < 1 || row > rows_.size())
        return crv::Value();
    const int f = int(field);
    if (isNumericSlot(f))
        return crv::Value(number(row, f));
    if (f == 43)
        return crv::Value(std::string(recordId(row)));
    if (f == 44)
        return crv::Value(double(natural(row)));
    return crv::Value(std::string(text(row, f)));
}

int DataRowQueue::add(size_t pos)
{
    std::vector<const char*>& rows = rows_.index();
    const size_t at = std::min(std::max<size_t>(pos, 1), rows.size() + 1);
    rows.insert(rows.begin() + std::ptrdiff_t(at - 1), rows_.pack(buffer(), reserved_));
    current_ = at;
    return 0;
}

int DataRowQueue::remove()
{
    if (current_ < 1 || current_ > rows_.size())
        return crv::kEntryNotFound;
    rows_.index().erase(rows_.index().begin() + std::ptrdiff_t(current_ - 1));
    current_ = 0;
    return 0;
}

} // namespace crvm2::lensgrid
