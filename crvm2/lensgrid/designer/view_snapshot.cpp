#include "crvm2/lensgrid/designer/view_snapshot.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "crvdata/CRHEADER.h"
#include "crvdata/CRLIMITS.h"
#include "crvdata/GLLIMITS.h"
#include "crvdata/IMAGES.h"
#include "crvdata/JCLIMITS.h"
#include "crvdata/LIMLIST.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/transaction.h"
#include "platform/siblings/crvmisc/image_files.h"

namespace crvm2::lensgrid {

using namespace crvdata;

namespace {

template <class R>
bool sameRecord(const crv::data::File& f, const R& a, const R& b)
{
    const crv::data::FileDesc& d = f.desc();
    for (uint16_t i = 0; i < d.fieldCount; ++i) {
        const crv::data::FieldDesc& fd = d.fields[i];
        const size_t bytes = size_t(fd.size) * fd.dim * fd.dim2;
        if (std::memcmp(reinterpret_cast<const char*>(&a) + fd.offset, reinterpret_cast<const char*>(&b) + fd.offset,
                        bytes) != 0)
            return false;
    }
    return true;
}

// Puts the rows of one file back as they were: rows picks the current rows, id names a row,
// fetchById reads a row into the buffer by its id.
template <class R, class File, class Rows, class Id, class Fetch>
std::string putBack(File& file, R& buffer, const std::vector<R>& before, Rows rows, Id id, Fetch fetchById,
                    const char* name)
{
    const std::vector<R> now = rows();
    auto fail = [&](const char* step) { return crv::data::error() + " " + step + " " + name; };
    for (const R& n : now) {
        const R* old = nullptr;
        for (const R& b : before)
            if (id(b) == id(n))
                old = &b;
        if (old && sameRecord(file, *old, n))
            continue;
        buffer = n;
        if (fetchById() != 0) {
            return fail("Reading");
        }
        if (old) {
            buffer = *old;
            if (file.put() != 0)
                return fail("Restoring");
        } else if (file.remove() != 0) {
            return fail("Deleting");
        }
    }
    for (const R& b : before) {
        bool present = false;
        for (const R& n : now)
            present = present || id(n) == id(b);
        if (!present) {
            buffer = b;
            if (file.add() != 0)
                return fail("Restoring");
        }
    }
    return {};
}

std::vector<CRLIMITS_Record> elementsOf(uint32_t reportId)
{
    std::vector<CRLIMITS_Record> out;
    CRLIMITS.clear();
    CRL.ReportID = reportId;
    CRLIMITS.set(CRLIMITS.KeyReportID, CRLIMITS.KeyReportID);
    while (CRLIMITS.next() == 0 && CRL.ReportID == reportId)
        out.push_back(CRL);
    return out;
}

std::vector<LIMLIST_Record> membersOf(const std::vector<uint32_t>& elements)
{
    std::vector<LIMLIST_Record> out;
    for (uint32_t e : elements) {
        LIMLIST.clear();
        LL.LimitFile = "CRLimits";
        LL.LimitID = int32_t(e);
        LIMLIST.set(LIMLIST.KeyLimit, LIMLIST.KeyLimit);
        while (LIMLIST.next() == 0 && LL.LimitFile == "CRLimits" && LL.LimitID == int32_t(e))
            out.push_back(LL);
    }
    return out;
}

std::vector<IMAGES_Record> logoOf(int32_t reportId)
{
    std::vector<IMAGES_Record> out;
    IMAGES.clear();
    IMG.Type = "Lensgrid";
    IMG.NumericID = reportId;
    IMAGES.set(IMAGES.KeyTypeNumericID, IMAGES.KeyTypeNumericID);
    while (IMAGES.next() == 0 && IMG.Type == "Lensgrid" && IMG.NumericID == reportId)
        if (IMG.Caption.blank())
            out.push_back(IMG);
    return out;
}

struct Opened {
    crv::data::File& f;
    bool mine;
    explicit Opened(crv::data::File& f) : f(f), mine(f.open() == 0) {}
    ~Opened()
    {
        if (mine)
            f.close();
    }
};

} // namespace

struct ViewSnapshot::State {
    std::vector<UsedRow> used;
    std::vector<AvailableRow> available;
    std::vector<SortRow> sorts;
    std::string filter, title;
    CRHEADER_Record header{};
    std::vector<CRLIMITS_Record> elements;
    std::vector<LIMLIST_Record> members;
    std::vector<GLLIMITS_Record> gl;
    std::vector<JCLIMITS_Record> jc;
    std::vector<IMAGES_Record> logo;
    std::vector<std::pair<int32_t, std::optional<std::string>>> pictures; // stored logo files
    bool taken = false;
};

ViewSnapshot::ViewSnapshot() : s_(std::make_unique<State>()) {}
ViewSnapshot::~ViewSnapshot() = default;

namespace {
template <class Q, class R>
void copyQueue(Q& q, std::vector<R>& out)
{
    out.clear();
    for (size_t i = 1; i <= q.records(); ++i)
        out.push_back(q.entry(i));
}
template <class Q, class R>
void refill(Q& q, const std::vector<R>& rows)
{
    q.free();
    for (const R& r : rows) {
        static_cast<R&>(q) = r;
        q.add();
    }
}
std::vector<uint32_t> idsOf(const std::vector<CRLIMITS_Record>& e)
{
    std::vector<uint32_t> ids;
    for (const CRLIMITS_Record& r : e)
        ids.push_back(r.LimitID);
    return ids;
}
std::optional<std::string> storedPicture(int32_t recordId)
{
    std::string bytes;
    if (!crvmisc::readStoredImage(recordId, bytes))
        return std::nullopt;
    return bytes;
}
} // namespace

void ViewSnapshot::take()
{
    State& s = *s_;
    const UsedRow u = UsedQueue;
    copyQueue(UsedQueue, s.used);
    copyQueue(AvailableQueue, s.available);
    copyQueue(SortQueue, s.sorts);
    static_cast<UsedRow&>(UsedQueue) = u;
    s.filter = std::string(LOCALFILTER.view());
    s.title = std::string(LocalReportTitle.view());
    s.header = CRH;
    Opened a(CRLIMITS), b(LIMLIST), c(GLLIMITS), d(JCLIMITS), e(IMAGES);
    const CRLIMITS_Record crl = CRL;
    s.elements = elementsOf(CRH.ReportID);
    s.members = membersOf(idsOf(s.elements));
    CRL = crl;
    s.gl.clear(), s.jc.clear();
    if (CRH.LimitID) {
        GLLIMITS.clear();
        GLL.LimitID = CRH.LimitID;
        if (GLLIMITS.fetch(GLLIMITS.KeyLimitID) == 0)
            s.gl.push_back(GLL);
        JCLIMITS.clear();
        JCL.LimitID = CRH.LimitID;
        if (JCLIMITS.fetch(JCLIMITS.KeyLimitID) == 0)
            s.jc.push_back(JCL);
    }
    s.logo = logoOf(int32_t(CRH.ReportID));
    s.pictures.clear();
    for (const IMAGES_Record& r : s.logo)
        s.pictures.emplace_back(r.RecordID, storedPicture(r.RecordID));
    s.taken = true;
}

std::string ViewSnapshot::restore()
{
    State& s = *s_;
    if (!s.taken)
        return {};
    refill(UsedQueue, s.used);
    refill(AvailableQueue, s.available);
    refill(SortQueue, s.sorts);
    LOCALFILTER = s.filter;
    LocalReportTitle = s.title;
    const uint32_t limitNow = CRH.LimitID;
    CRH = s.header;

    Opened a(CRLIMITS), b(LIMLIST), c(GLLIMITS), d(JCLIMITS), e(IMAGES);
    const bool inTransaction = crv::data::logout(5, CRLIMITS, LIMLIST, GLLIMITS, JCLIMITS, IMAGES) == 0;
    std::string why;
    const uint32_t view = s.header.ReportID;
    std::vector<uint32_t> touched = idsOf(s.elements);
    for (uint32_t id : idsOf(elementsOf(view)))
        if (std::find(touched.begin(), touched.end(), id) == touched.end())
            touched.push_back(id);
    why = putBack(LIMLIST, LL, s.members, [&] { return membersOf(touched); },
                  [](const LIMLIST_Record& r) { return r.RecordID; },
                  [] { return LIMLIST.fetch(LIMLIST.KeyRecordID); }, "LimList");
    if (why.empty())
        why = putBack(CRLIMITS, CRL, s.elements, [&] { return elementsOf(view); },
                      [](const CRLIMITS_Record& r) { return r.LimitID; },
                      [] { return CRLIMITS.fetch(CRLIMITS.KeyLimitID); }, "CRLimits");
    // The limits record the view names now, and the one it named before.
    for (uint32_t limit : {s.header.LimitID, limitNow}) {
        if (!why.empty() || limit == 0)
            continue;
        auto glRows = [&] {
            std::vector<GLLIMITS_Record> r;
            GLLIMITS.clear();
            GLL.LimitID = limit;
            if (GLLIMITS.fetch(GLLIMITS.KeyLimitID) == 0)
                r.push_back(GLL);
            return r;
        };
        std::vector<GLLIMITS_Record> glBefore;
        for (const GLLIMITS_Record& r : s.gl)
            if (r.LimitID == limit)
                glBefore.push_back(r);
        why = putBack(GLLIMITS, GLL, glBefore, glRows, [](const GLLIMITS_Record& r) { return r.LimitID; },
                      [] { return GLLIMITS.fetch(GLLIMITS.KeyLimitID); }, "GLLimits");
        if (!why.empty())
            break;
        auto jcRows = [&] {
            std::vector<JCLIMITS_Record> r;
            JCLIMITS.clear();
            JCL.LimitID = limit;
            if (JCLIMITS.fetch(JCLIMITS.KeyLimitID) == 0)
                r.push_back(JCL);
            return r;
        };
        std::vector<JCLIMITS_Record> jcBefore;
        for (const JCLIMITS_Record& r : s.jc)
            if (r.LimitID == limit)
                jcBefore.push_back(r);
        why = putBack(JCLIMITS, JCL, jcBefore, jcRows, [](const JCLIMITS_Record& r) { return r.LimitID; },
                      [] { return JCLIMITS.fetch(JCLIMITS.KeyLimitID); }, "JCLimits");
        if (s.header.LimitID == limitNow)
            break;
    }
    std::vector<IMAGES_Record> logoNow = logoOf(int32_t(view));
    if (why.empty())
        why = putBack(IMAGES, IMG, s.logo, [&] { return logoOf(int32_t(view)); },
                      [](const IMAGES_Record& r) { return r.RecordID; },
                      [] { return IMAGES.fetch(IMAGES.KeyRecordID); }, "Images");
    if (inTransaction) {
        if (why.empty()) {
            if (crv::data::commit() != 0)
                why = crv::data::error() + " Committing the restored view";
        } else if (crv::data::rollback() != 0) {
            why += "; " + crv::data::error();
        }
    }
    if (!why.empty())
        return why;
    // The stored pictures follow their records.
    for (const IMAGES_Record& r : logoNow) {
        bool kept = false;
        for (const auto& [id, bytes] : s.pictures)
            kept = kept || id == r.RecordID;
        if (!kept)
            crvmisc::removeStoredImage(r.RecordID);
    }
    for (const auto& [id, bytes] : s.pictures) {
        if (!bytes) {
            crvmisc::removeStoredImage(id);
        } else if (storedPicture(id) != bytes) {
            if (std::string f = crvmisc::writeStoredImage(id, *bytes); !f.empty())
                return f;
        }
    }
    return {};
}

} // namespace crvm2::lensgrid
