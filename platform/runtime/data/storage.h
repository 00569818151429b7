#pragma once
// The storage interface the data layer runs on. SQLite implements it (sqlite_storage.cpp); a
// server database can take its place for sites with many workstations without touching File,
// View or anything above them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/data/schema.h"
#include "platform/runtime/values/value.h"

namespace crv::data {

// Where a row is stored and the version it had when read; a write names the version it expects.
struct RowPos {
    int64_t id = 0;
    int64_t version = 0;
};

// A sequence over one file in key order (key -1: record order). It continues from the key values
// of the last row it returned, so writes in between never lose the place.
class Cursor {
public:
    virtual ~Cursor() = default;
    virtual void toStart() = 0;                       // next: the first row; previous: the last
    virtual void toValue(const void* record) = 0;     // next: first >= the key value; previous: last <= it
    virtual int next(void* record, RowPos& pos) = 0;  // 0, 33 past the end, or an error
    virtual int previous(void* record, RowPos& pos) = 0;
    // A two-stage cursor's second stage: fills its fields for the row last returned. Where the
    // row changed since it was returned, it is read as now stored, both stages' fields, and
    // changed is set; 35 when it is gone.
    virtual int fill(void* record, RowPos& pos, bool& changed) = 0;
};

// A view: files[0] joined to the others on equal fields, within ranges, in an order.
struct ViewField {
    uint16_t file;    // index into ViewSpec::files
    uint16_t field;
    uint16_t element;
};
enum class JoinKind { Inner, Left };
struct ViewJoin {
    uint16_t file;
    JoinKind kind;
    std::vector<std::pair<ViewField, ViewField>> on; // (field of the joined file, field it equals)
};
struct ViewOrder {
    ViewField f;
    bool upper;
    bool descending;
};
struct ViewRange {
    ViewField f;
    enum Op { Eq, Ge, Le } op;
    VarRef value; // read when the view starts, so it may point into a parent file's buffer
};
struct ViewSpec {
    std::vector<const FileDesc*> files;
    std::vector<ViewJoin> joins;
    std::vector<ViewOrder> order;
    std::vector<ViewRange> ranges;
};

class ViewCursor {
public:
    virtual ~ViewCursor() = default;
    virtual void toStart() = 0;
    // Fills every file's record (a left-joined file without a match is cleared).
    virtual int next(void* const* records, RowPos* positions) = 0;
    virtual int previous(void* const* records, RowPos* positions) = 0;
};

// A process's claim on one table: shared by every open, exclusive for conversions.
class TableLock {
public:
    virtual ~TableLock() = default;
    virtual int makeExclusive() = 0; // 32 when another open holds the table
};

class Storage {
public:
    virtual ~Storage() = default;

    virtual int prepareTable(const FileDesc& d) = 0; // creates the table and its indexes when missing
    virtual int tableReady(const FileDesc& d, bool& ready) = 0; // the table as the file needs it? (reads only)
    // The company's own tables and its mark as a company database.
    virtual int companyReady(bool& ready) = 0;
    virtual int prepareCompany() = 0;
    // Removes the rows reserved (reserve) by stations that have ended.
    virtual int clearAbandoned() = 0;
    // The company's own identity: made once with the company (or at the first asking of one
    // made before it had one), the same wherever its folder is opened from or moved to.
    virtual int companyIdentity(std::string& id) = 0;
    // The identity a secret of the company is saved under: the company's own, made anew first
    // when the company is open in another folder than the one its identity was made in (a copy
    // of the books, which must not change the original's secrets).
    virtual int ownCompanyIdentity(std::string& id) = 0;
    virtual int lockTable(const FileDesc& d, bool exclusive, std::unique_ptr<TableLock>& lock) = 0;

    virtual int insert(const FileDesc& d, const void* record, RowPos& pos) = 0;
    // Inserts a row that holds a number for this station until update saves it or remove gives
    // it back; a station that ends first leaves it to clearAbandoned.
    virtual int reserve(const FileDesc& d, const void* record, RowPos& pos) = 0;
    // 89 when changed since read. columns: the layout's columns that differ from the row as read,
    // in order, so only they (and the indexes over them) are rewritten; null: every column.
    virtual int update(const FileDesc& d, const void* record, RowPos& pos,
                       const std::vector<uint32_t>* columns = nullptr) = 0;
    virtual int remove(const FileDesc& d, const RowPos& pos) = 0;                // 89 when changed since read
    virtual int fetch(const FileDesc& d, int key, void* record, RowPos& pos) = 0; // exact, by the buffer's key values
    virtual int fetchPosition(const FileDesc& d, int64_t id, void* record, RowPos& pos) = 0;
    virtual int storedValue(const FileDesc& d, int64_t id, uint16_t field, uint16_t element, Value& out) = 0;
    virtual int records(const FileDesc& d, int64_t& count) = 0;
    // The largest last component of the key among rows whose other components equal the buffer's.
    virtual int highest(const FileDesc& d, int key, const void* record, Number& out) = 0;

    virtual std::unique_ptr<Cursor> cursor(const FileDesc& d, int key) = 0;
    // A cursor that fills only the fields listed (indexes into d.fields) and leaves the rest of
    // the record as it was; those of rest only when fill() asks for them.
    virtual std::unique_ptr<Cursor> cursor(const FileDesc& d, int key, const std::vector<uint16_t>& fields,
                                           const std::vector<uint16_t>& rest = {}) = 0;
    virtual std::unique_ptr<ViewCursor> view(const ViewSpec& plan, int& err) = 0;

    // Loading a new company in one go: a page cache big enough for its indexes and no syncs
    // (a crash of the machine meanwhile may lose the company). false restores the usual.
    virtual int bulkLoad(bool on) = 0;

    virtual int begin(int seconds) = 0;
    // A failed commit ends the transaction with nothing of it kept, and says why.
    [[nodiscard]] virtual int commit() = 0;
    [[nodiscard]] virtual int rollback() = 0;
    virtual bool inTransaction() const = 0;
    // Ends the read snapshots of idle sequences (an event loop calls it while waiting).
    virtual void releaseReads() = 0;
};

// SQLite: folder/company.db (WAL, 5-second busy wait) with lock files in folder/company.locks/.
// Create makes a new database (refused where one exists); Existing opens one and refuses a file
// that is empty or not a company database; Attach opens one already checked; ReadOnly opens
// another company's existing database that is never written (no file is created or changed).
enum class Opening { Attach, Existing, Create, ReadOnly };
std::shared_ptr<Storage> openSqliteStorage(const std::string& folder, Opening how, int& err);

} // namespace crv::data
