#include "platform/runtime/data/view.h"

#include <cctype>

#include "platform/runtime/data/layout.h"

namespace crv::data {

View::View(File& primary) : files_{&primary} { spec_.files.push_back(&primary.desc()); }
View::~View() = default;

// "PRE:Field" or "PRE:Field[n]" (n from 1) of a file in the view.
int View::resolve(std::string_view name, ViewField& out)
{
    name = trimView(name);
    const size_t colon = name.find(':');
    if (colon == std::string_view::npos)
        return EntryNotFoundErr;
    const std::string_view prefix = name.substr(0, colon);
    std::string_view field = name.substr(colon + 1);
    uint16_t element = 0;
    if (const size_t b = field.find('['); b != std::string_view::npos) {
        element = uint16_t(std::atoi(std::string(field.substr(b + 1)).c_str()) - 1);
        field = field.substr(0, b);
    }
    for (size_t f = 0; f < files_.size(); ++f) {
        if (!equalNoCase(files_[f]->desc().prefix, prefix))
            continue;
        const int idx = findField(files_[f]->desc(), field);
        if (idx < 0)
            return EntryNotFoundErr;
        const FieldDesc& fd = files_[f]->desc().fields[idx];
        if (element >= unsigned(fd.dim ? fd.dim : 1) * unsigned(fd.dim2 ? fd.dim2 : 1))
            return EntryNotFoundErr;
        out = {uint16_t(f), uint16_t(idx), element};
        return Ok;
    }
    return EntryNotFoundErr;
}

View& View::join(File& child, KeyRef childKey, std::vector<std::string> fields, JoinKind kind)
{
    const uint16_t index = uint16_t(files_.size());
    files_.push_back(&child);
    spec_.files.push_back(&child.desc());
    ViewJoin j{index, kind, {}};
    const FileDesc& d = child.desc();
    if (childKey.index < 0 || childKey.index >= d.keyCount || fields.size() > d.keys[childKey.index].partCount) {
        pending_ = pending_ ? pending_ : BadRecordErr;
        return *this;
    }
    for (size_t i = 0; i < fields.size(); ++i) {
        ViewField parent;
        if (int e = resolve(fields[i], parent); e || parent.file == index) {
            pending_ = pending_ ? pending_ : EntryNotFoundErr;
            return *this;
        }
        const KeyPart& p = d.keys[childKey.index].parts[i];
        j.on.push_back({{index, p.field, p.element}, parent});
    }
    spec_.joins.push_back(std::move(j));
    return *this;
}

View& View::order(KeyRef key)
{
    const FileDesc& d = files_[0]->desc();
    if (key.index < 0 || key.index >= d.keyCount) {
        pending_ = pending_ ? pending_ : BadRecordErr;
        return *this;
    }
    const KeyDesc& k = d.keys[key.index];
    for (uint16_t p = 0; p < k.partCount; ++p)
        spec_.order.push_back({{0, k.parts[p].field, k.parts[p].element}, k.nocase && isTextKind(d.fields[k.parts[p].field].kind), k.parts[p].descending});
    return *this;
}

View& View::order(std::string_view expression)
{
    size_t start = 0;
    while (start <= expression.size()) {
        size_t end = expression.find(',', start);
        if (end == std::string_view::npos)
            end = expression.size();
        std::string_view term = trimView(expression.substr(start, end - start));
        start = end + 1;
        if (term.empty())
            continue;
        bool descending = false;
        if (term[0] == '+' || term[0] == '-') {
            descending = term[0] == '-';
            term = trimView(term.substr(1));
        }
        bool upper = false;
        if (term.size() > 7 && equalNoCase(term.substr(0, 6), "UPPER(") && term.back() == ')') {
            upper = true;
            term = term.substr(6, term.size() - 7);
        }
        ViewField f;
        if (resolve(term, f) != Ok) {
            pending_ = pending_ ? pending_ : EntryNotFoundErr;
            return *this;
        }
        spec_.order.push_back({f, upper, descending});
    }
    return *this;
}

View& View::range(std::string_view field, VarRef equals)
{
    ViewField f;
    if (resolve(field, f) != Ok)
        pending_ = pending_ ? pending_ : EntryNotFoundErr;
    else
        spec_.ranges.push_back({f, ViewRange::Eq, equals});
    return *this;
}

View& View::range(std::string_view field, VarRef low, VarRef high)
{
    ViewField f;
    if (resolve(field, f) != Ok)
        pending_ = pending_ ? pending_ : EntryNotFoundErr;
    else {
        spec_.ranges.push_back({f, ViewRange::Ge, low});
        spec_.ranges.push_back({f, ViewRange::Le, high});
    }
    return *this;
}

View& View::filter(std::function<bool()> keep)
{
    filter_ = std::move(keep);
    return *this;
}

int View::open()
{
    if (pending_)
        return setError(pending_);
    for (File* f : files_)
        if (!f->isOpen())
            return setError(NotOpenErr);
    int err = 0;
    cursor_.reset();
    storage_ = files_[0]->storage_;
    cursor_ = storage_->view(spec_, err);
    if (!cursor_)
        return setError(err ? err : FileSystemErr);
    records_.clear();
    for (File* f : files_)
        records_.push_back(f->record());
    positions_.assign(files_.size(), {});
    cursor_->toStart();
    return setError(Ok);
}

int View::read(bool forward)
{
    if (!cursor_)
        return setError(NotOpenErr);
    for (;;) {
        const int e = forward ? cursor_->next(records_.data(), positions_.data())
                              : cursor_->previous(records_.data(), positions_.data());
        if (e != Ok)
            return e;
        if (!filter_ || filter_()) {
            for (size_t i = 0; i < files_.size(); ++i) {
                files_[i]->pos_ = positions_[i];
                files_[i]->partial_ = false;
            }
            return setError(Ok);
        }
    }
}

int View::next() { return read(true); }
int View::previous() { return read(false); }

int View::reset()
{
    if (!cursor_)
        return setError(NotOpenErr);
    cursor_->toStart();
    return setError(Ok);
}

int View::close()
{
    cursor_.reset();
    storage_.reset();
    return setError(Ok);
}

} // namespace crv::data
