#include "platform/runtime/data/file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/runtime/data/company.h"
#include "platform/runtime/data/layout.h"

namespace crv::data {

File::~File() = default;

int File::ready() { return opens_ > 0 ? Ok : setError(NotOpenErr); }

int File::attach(bool exclusive)
{
    auto s = threadStorage();
    if (!s)
        return errorCode();
    if (int e = s->prepareTable(*desc_))
        return e;
    if (int e = s->lockTable(*desc_, exclusive, lock_))
        return e;
    storage_ = std::move(s);
    cursors_.clear();
    cursors_.resize(desc_->keyCount + 1);
    narrowed_.clear();
    seq_ = nullptr;
    partial_ = false;
    pos_ = {};
    imagePos_ = {};
    return Ok;
}

int File::open()
{
    if (opens_ == 0)
        if (int e = attach(false))
            return e;
    ++opens_;
    return setError(Ok);
}

int File::openExclusive()
{
    if (opens_ == 0) {
        if (int e = attach(true))
            return e;
    } else if (!exclusive_) {
        if (int e = lock_->makeExclusive())
            return e;
    }
    exclusive_ = true;
    ++opens_;
    return setError(Ok);
}

int File::close()
{
    if (opens_ == 0)
        return setError(NotOpenErr);
    if (--opens_ == 0) {
        seq_ = nullptr;
        cursors_.clear();
        narrowed_.clear();
        lock_.reset();
        storage_.reset();
        exclusive_ = false;
    }
    return setError(Ok);
}

// Fields named by their place in the buffer, as indexes into the file's fields.
bool File::fieldsOf(const Fields& at, std::vector<uint16_t>& out)
{
    const FileDesc& d = *desc_;
    for (const void* p : at.at) {
        const auto off = static_cast<const char*>(p) - static_cast<const char*>(record_);
        uint16_t f = 0;
        while (f < d.fieldCount &&
               !(off >= d.fields[f].offset &&
                 off < d.fields[f].offset + ptrdiff_t(d.fields[f].size) * d.fields[f].dim * d.fields[f].dim2))
            ++f;
        if (f == d.fieldCount) {
            setError(BadRecordErr);
            return false;
        }
        out.push_back(f);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return true;
}

// The cursor of a narrowed sequence, kept for the next use of the same key and fields.
Cursor* File::narrowCursor(int key, const Fields& only, const Fields* second)
{
    const FileDesc& d = *desc_;
    std::vector<uint16_t> fields, rest;
    if (!fieldsOf(only, fields) || (second && !fieldsOf(*second, rest)))
        return nullptr;
    if (key >= 0)
        for (uint16_t p = 0; p < d.keys[key].partCount; ++p)
            fields.push_back(d.keys[key].parts[p].field);
    std::sort(fields.begin(), fields.end());
    fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
    std::erase_if(rest, [&](uint16_t f) { return std::binary_search(fields.begin(), fields.end(), f); });
    auto it = std::find_if(narrowed_.begin(), narrowed_.end(),
                           [&](const Narrowed& n) { return n.key == key && n.fields == fields && n.rest == rest; });
    if (it == narrowed_.end()) {
        // A few shapes per file at most; the oldest goes when a caller keeps inventing new ones.
        constexpr size_t kKept = 8;
        if (narrowed_.size() == kKept)
            narrowed_.pop_back();
        auto c = storage_->cursor(d, key, fields, rest);
        narrowed_.insert(narrowed_.begin(), Narrowed{key, std::move(fields), std::move(rest), std::move(c)});
    } else if (it != narrowed_.begin()) {
        std::rotate(narrowed_.begin(), it, it + 1);
    }
    return narrowed_.front().cursor.get();
}

int File::setSequence(int key, bool atValue, const Fields* only, const Fields* rest)
{
    if (int e = ready())
        return e;
    if (key < -1 || key >= desc_->keyCount)
        return setError(BadRecordErr);
    Cursor* c = nullptr;
    if (only) {
        if (!(c = narrowCursor(key, *only, rest)))
            return errorCode();
    } else {
        auto& full = cursors_[size_t(key + 1)];
        if (!full)
            full = storage_->cursor(*desc_, key);
        c = full.get();
    }
    seq_ = c;
    seqNarrow_ = only != nullptr;
    if (only)
        seqFields_ = narrowed_.front().fields;
    seqRow_ = 0;
    if (atValue)
        seq_->toValue(record_);
    else
        seq_->toStart();
    return setError(Ok);
}

int File::set() { return setSequence(-1, false); }
int File::set(KeyRef key) { return setSequence(key.index, false); }
int File::set(KeyRef key, KeyRef values)
{
    if (values.index != key.index)
        return setError(BadRecordErr);
    return setSequence(key.index, true);
}
int File::set(Fields only) { return setSequence(-1, false, &only); }
int File::set(KeyRef key, Fields only) { return setSequence(key.index, false, &only); }
int File::set(KeyRef key, KeyRef values, Fields only)
{
    if (values.index != key.index)
        return setError(BadRecordErr);
    return setSequence(key.index, true, &only);
}

int File::setStaged(Fields first, Fields rest) { return setSequence(-1, false, &first, &rest); }
int File::setStaged(KeyRef key, Fields first, Fields rest) { return setSequence(key.index, false, &first, &rest); }
int File::setStaged(KeyRef key, KeyRef values, Fields first, Fields rest)
{
    if (values.index != key.index)
        return setError(BadRecordErr);
    return setSequence(key.index, true, &first, &rest);
}

int File::fill(bool& changed)
{
    changed = false;
    if (int e = ready())
        return e;
    if (!seq_ || seqRow_ == 0 || pos_.id != seqRow_)
        return setError(NoRecordErr);
    return seq_->fill(record_, pos_, changed);
}

int File::next()
{
    if (int e = ready())
        return e;
    if (!seq_)
        return setError(NoRecordErr);
    const int e = seq_->next(record_, pos_);
    if (e == Ok) {
        partial_ = seqNarrow_;
        if (!partial_)
            keepImage();
    }
    seqRow_ = e == Ok ? pos_.id : 0;
    return e;
}

int File::previous()
{
    if (int e = ready())
        return e;
    if (!seq_)
        return setError(NoRecordErr);
    const int e = seq_->previous(record_, pos_);
    if (e == Ok) {
        partial_ = seqNarrow_;
        if (!partial_)
            keepImage();
    }
    seqRow_ = e == Ok ? pos_.id : 0;
    return e;
}

int File::fetch(KeyRef key)
{
    if (int e = ready())
        return e;
    const int e = storage_->fetch(*desc_, key.index, record_, pos_);
    if (e == Ok) {
        partial_ = false;
        keepImage();
    }
    return e;
}

int File::reget(int64_t position)
{
    if (int e = ready())
        return e;
    const int e = storage_->fetchPosition(*desc_, position, record_, pos_);
    if (e == Ok) {
        partial_ = false;
        keepImage();
    }
    return e;
}

int File::add()
{
    if (int e = ready())
        return e;
    const int e = storage_->insert(*desc_, record_, pos_);
    if (e == Ok) {
        partial_ = false;
        keepImage();
    }
    return e;
}

int File::reserve()
{
    if (int e = ready())
        return e;
    const int e = storage_->reserve(*desc_, record_, pos_);
    if (e == Ok) {
        partial_ = false;
        keepImage();
    }
    return e;
}

int File::put()
{
    if (int e = ready())
        return e;
    // The fields a narrowed read left alone would overwrite what is stored.
    if (partial_)
        return setError(NoRecordErr);
    std::vector<uint32_t> changed;
    const bool narrow = changedColumns(changed);
    const int e = storage_->update(*desc_, record_, pos_, narrow ? &changed : nullptr);
    if (e == Ok)
        keepImage();
    return e;
}

int File::put(Fields only)
{
    if (int e = ready())
        return e;
    std::vector<uint16_t> fields;
    if (!fieldsOf(only, fields))
        return errorCode();
    if (partial_)
        for (uint16_t f : fields)
            if (!std::binary_search(seqFields_.begin(), seqFields_.end(), f))
                return setError(NoRecordErr);
    const Layout& l = layoutOf(*desc_);
    std::vector<uint32_t> columns;
    for (uint16_t f : fields)
        for (uint32_t e = 0; e < uint32_t(desc_->fields[f].dim) * desc_->fields[f].dim2; ++e)
            columns.push_back(l.column(f, uint16_t(e)));
    std::sort(columns.begin(), columns.end());
    const int e = storage_->update(*desc_, record_, pos_, &columns);
    if (e == Ok)
        imagePos_ = {}; // the buffer's other fields need not be what is stored
    return e;
}

void File::keepImage()
{
    if (!image_)
        image_ = std::make_unique<char[]>(desc_->recordSize);
    std::memcpy(image_.get(), record_, desc_->recordSize);
    imagePos_ = pos_;
}

// false when no image of the row as read is at hand (a view read it): then every column goes.
bool File::changedColumns(std::vector<uint32_t>& out) const
{
    if (!image_ || imagePos_.id != pos_.id || imagePos_.version != pos_.version || pos_.id == 0)
        return false;
    const Layout& l = layoutOf(*desc_);
    for (uint32_t c = 0; c < l.columns.size(); ++c) {
        const Column& col = l.columns[c];
        const FieldDesc& f = desc_->fields[col.field];
        // A BLOB is an object in the buffer, not its bytes: it is always written.
        if (f.kind == Kind::String || std::memcmp(fieldAddress(*desc_, record_, col.field, col.element),
                        fieldAddress(*desc_, image_.get(), col.field, col.element), f.size) != 0)
            out.push_back(c);
    }
    return true;
}

int File::remove()
{
    if (int e = ready())
        return e;
    const int e = storage_->remove(*desc_, pos_);
    if (e == Ok)
        pos_ = {};
    return e;
}

int64_t File::records()
{
    int64_t n = 0;
    if (ready() == Ok)
        storage_->records(*desc_, n);
    return n;
}

int64_t File::bytes() { return records() * int64_t(desc_->recordSize); }

int File::storedValue(uint16_t field, uint16_t element, Value& out)
{
    if (int e = ready())
        return e;
    if (pos_.id == 0)
        return setError(NoRecordErr);
    return storage_->storedValue(*desc_, pos_.id, field, element, out);
}

namespace {
template <class T> void extreme(void* p, bool high)
{
    const T v = high ? std::numeric_limits<T>::max() : std::numeric_limits<T>::lowest();
    std::memcpy(p, &v, sizeof v);
}
} // namespace

void File::clear(int how)
{
    const FileDesc& d = *desc_;
    if (how == 0 && d.clearRecord) {
        d.clearRecord(record_);
        return;
    }
    const Layout& l = layoutOf(d);
    for (auto& c : l.columns) {
        const FieldDesc& f = d.fields[c.field];
        void* p = fieldAddress(d, record_, c.field, c.element);
        const bool high = how > 0;
        if (how == 0) {
            fieldRef(d, record_, c.field, c.element).clear();
            continue;
        }
        switch (f.kind) {
        case Kind::Str: std::memset(p, high ? 0xFF : ' ', f.size); break;
        case Kind::CStr:
            std::memset(p, high ? 0xFF : 0, f.size);
            static_cast<char*>(p)[f.size - 1] = '\0';
            break;
        case Kind::String: static_cast<std::string*>(p)->clear(); break;
        case Kind::Decimal: {
            const int128 v = (pow10i(f.digits) - 1) * (high ? 1 : -1);
            std::memcpy(p, &v, sizeof v);
            break;
        }
        case Kind::Byte: extreme<uint8_t>(p, high); break;
        case Kind::Short: extreme<int16_t>(p, high); break;
        case Kind::UShort: extreme<uint16_t>(p, high); break;
        case Kind::Long:
        case Kind::Date:
        case Kind::Time: extreme<int32_t>(p, high); break;
        case Kind::ULong: extreme<uint32_t>(p, high); break;
        case Kind::Real: extreme<double>(p, high); break;
        case Kind::SReal: extreme<float>(p, high); break;
        }
    }
}

int File::autoNumberKey() const
{
    for (uint16_t k = 0; k < desc_->keyCount; ++k)
        if (desc_->keys[k].autoNumber)
            return k;
    return -1;
}

int File::primeAutoInc()
{
    if (int e = ready())
        return e;
    const int key = autoNumberKey();
    if (key < 0)
        return setError(BadRecordErr);
    Number top;
    if (int e = storage_->highest(*desc_, key, record_, top))
        return e;
    const KeyDesc& k = desc_->keys[key];
    const KeyPart& last = k.parts[k.partCount - 1];
    try {
        fieldRef(*desc_, record_, last.field, last.element).set(Value(top + Number(1)));
    } catch (const std::exception&) {
        return setError(BadRecordErr);
    }
    return setError(Ok);
}

} // namespace crv::data
