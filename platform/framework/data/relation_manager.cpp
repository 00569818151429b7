#include "platform/framework/data/relation_manager.h"

#include <cctype>
#include <map>
#include <mutex>
#include <string>

#include "platform/runtime/data/layout.h"
#include "platform/runtime/data/transaction.h"

namespace crv {

using namespace data;

namespace {
std::mutex registryMutex;
std::map<std::string, RelationManager*>& registry()
{
    static std::map<std::string, RelationManager*> m;
    return m;
}
std::string upper(std::string_view s)
{
    std::string u(s);
    for (char& c : u)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return u;
}
int keyIndex(const FileDesc& d, const char* name)
{
    for (uint16_t k = 0; k < d.keyCount; ++k)
        if (equalNoCase(d.keys[k].name, name))
            return k;
    return -1;
}
bool sameValue(const Value& a, const Value& b, bool nocase)
{
    if (a.isText() && b.isText()) {
        return nocase ? equalNoCase(clipView(a.text()), clipView(b.text())) : compareText(a.text(), b.text()) == 0;
    }
    return a.number() == b.number();
}

// One relation of a parent file, resolved to the child's manager and both keys' components.
struct Link {
    const RelationDesc* rel;
    RelationManager* child;
    const KeyDesc* parentKey;
    const KeyDesc* childKey;
    int childKeyIndex;
    uint16_t parts; // components shared by the two keys
};

int resolve(const FileDesc& parent, const RelationDesc& r, Link& link)
{
    link.rel = &r;
    link.child = RelationManager::find(r.child);
    const int pk = keyIndex(parent, r.parentKey);
    if (!link.child || pk < 0)
        return setError(BadRecordErr);
    const FileDesc& cd = link.child->files().file().desc();
    link.childKeyIndex = keyIndex(cd, r.childKey);
    if (link.childKeyIndex < 0)
        return setError(BadRecordErr);
    link.parentKey = &parent.keys[pk];
    link.childKey = &cd.keys[link.childKeyIndex];
    link.parts = std::min(link.parentKey->partCount, link.childKey->partCount);
    return Ok;
}

// Walks the children whose shared key components equal values, calling visit on each; visit
// returns 0 to go on.
template <class Visit>
int eachChild(const Link& l, const std::vector<Value>& values, Visit visit)
{
    File& c = l.child->files().file();
    const FileDesc& cd = c.desc();
    c.clear();
    for (uint16_t i = 0; i < l.parts; ++i)
        fieldRef(cd, c.record(), l.childKey->parts[i].field, l.childKey->parts[i].element).set(values[i]);
    if (int e = c.set(KeyRef{l.childKeyIndex}, KeyRef{l.childKeyIndex}))
        return e;
    for (;;) {
        int e = c.next();
        if (e == NoRecordErr)
            return setError(Ok);
        if (e)
            return e;
        for (uint16_t i = 0; i < l.parts; ++i)
            if (!sameValue(fieldRef(cd, c.record(), l.childKey->parts[i].field, l.childKey->parts[i].element).get(), values[i],
                           l.childKey->nocase))
                return setError(Ok);
        if ((e = visit(c)))
            return e;
    }
}

std::vector<Value> keyValues(File& f, const KeyDesc& k, uint16_t parts)
{
    std::vector<Value> v;
    for (uint16_t i = 0; i < parts; ++i)
        v.push_back(fieldRef(f.desc(), f.record(), k.parts[i].field, k.parts[i].element).get());
    return v;
}

constexpr int kRestricted = RelationManager::Restricted;
} // namespace

RelationManager::RelationManager(FileManager& files) : files_(files), key_(upper(files.file().name()))
{
    std::lock_guard lock(registryMutex);
    registry()[key_] = this;
}

RelationManager::~RelationManager()
{
    std::lock_guard lock(registryMutex);
    auto it = registry().find(key_);
    if (it != registry().end() && it->second == this)
        registry().erase(it);
}

RelationManager* RelationManager::find(std::string_view fileName)
{
    std::lock_guard lock(registryMutex);
    auto it = registry().find(upper(fileName));
    return it == registry().end() ? nullptr : it->second;
}

int RelationManager::openTree(int direction)
{
    const FileDesc& d = files_.file().desc();
    if (int e = direction > 0 ? files_.open() : files_.close())
        return e;
    for (uint16_t r = 0; r < d.relationCount; ++r)
        if (RelationManager* c = find(d.relations[r].child); c && c != this)
            if (int e = c->openTree(direction))
                return e;
    return Ok;
}

int RelationManager::open() { return openTree(1); }
int RelationManager::close() { return openTree(-1); }

int RelationManager::inTransaction(int (RelationManager::*work)())
{
    const bool mine = !data::inTransaction();
    if (mine)
        if (int e = logout(5, files_.file()))
            return files_.report(e, "Beginning a transaction on");
    int e;
    try {
        e = (this->*work)();
    } catch (const std::exception&) { // a linking value that does not fit the child's field
        e = setError(BadRecordErr);
    }
    if (mine) {
        if (e == Ok) {
            if (int c = commit())
                return files_.report(c, "Committing");
        } else if (e != kRestricted) {
            // The work's own failure is what the caller reports; a failed rollback is told first.
            const KeptError kept;
            if (int r = rollback())
                files_.report(r, "Rolling back");
            kept.restore();
        } else if (int r = rollback())
            return files_.report(r, "Rolling back");
    }
    return e;
}

int RelationManager::remove()
{
    const int e = inTransaction(&RelationManager::applyDelete);
    if (e > 0)
        files_.report(e, "Deleting");
    return e;
}

int RelationManager::update()
{
    const int e = inTransaction(&RelationManager::applyUpdate);
    if (e > 0)
        files_.report(e, "Saving");
    return e;
}

// Children first, depth first; the parent row goes last so a failure leaves it in place.
int RelationManager::applyDelete()
{
    File& p = files_.file();
    const FileDesc& d = p.desc();
    const int64_t self = p.position();
    for (uint16_t r = 0; r < d.relationCount; ++r) {
        const RelationDesc& rel = d.relations[r];
        if (rel.onDelete == Rule::None)
            continue;
        Link l;
        if (int e = resolve(d, rel, l))
            return e;
        const std::vector<Value> values = keyValues(p, *l.parentKey, l.parts);
        const int e = eachChild(l, values, [&](File& c) -> int {
            switch (rel.onDelete) {
            case Rule::Restrict:
                if (auto* h = files_.errors())
                    h->restricted(files_.label(), l.child->files().label(), true);
                return kRestricted;
            case Rule::Cascade:
                if (int e2 = l.child->applyDelete())
                    return e2;
                return Ok;
            case Rule::Clear:
                for (uint16_t i = 0; i < l.parts; ++i)
                    fieldRef(c.desc(), c.record(), l.childKey->parts[i].field, l.childKey->parts[i].element).clear();
                return c.put();
            default:
                return Ok;
            }
        });
        if (e)
            return e;
    }
    if (p.position() != self)
        return setError(RecordNotFoundErr);
    return p.remove();
}

int RelationManager::applyUpdate()
{
    File& p = files_.file();
    const FileDesc& d = p.desc();
    for (uint16_t r = 0; r < d.relationCount; ++r) {
        const RelationDesc& rel = d.relations[r];
        if (rel.onUpdate == Rule::None)
            continue;
        Link l;
        if (int e = resolve(d, rel, l))
            return e;
        std::vector<Value> before(l.parts);
        bool changed = false;
        const std::vector<Value> after = keyValues(p, *l.parentKey, l.parts);
        for (uint16_t i = 0; i < l.parts; ++i) {
            if (int e = p.storedValue(l.parentKey->parts[i].field, l.parentKey->parts[i].element, before[i]))
                return e;
            changed = changed || !sameValue(before[i], after[i], false);
        }
        if (!changed)
            continue;
        const int e = eachChild(l, before, [&](File& c) -> int {
            if (rel.onUpdate == Rule::Restrict) {
                if (auto* h = files_.errors())
                    h->restricted(files_.label(), l.child->files().label(), false);
                return kRestricted;
            }
            for (uint16_t i = 0; i < l.parts; ++i) {
                VarRef f = fieldRef(c.desc(), c.record(), l.childKey->parts[i].field, l.childKey->parts[i].element);
                if (rel.onUpdate == Rule::Cascade)
                    f.set(after[i]);
                else
                    f.clear();
            }
            return c.put();
        });
        if (e == kRestricted)
            for (uint16_t i = 0; i < l.parts; ++i)
                fieldRef(d, p.record(), l.parentKey->parts[i].field, l.parentKey->parts[i].element).set(before[i]);
        if (e)
            return e;
    }
    return p.put();
}

} // namespace crv
