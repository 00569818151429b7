#include "platform/runtime/data/sqlite_fields.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/runtime/data/errors.h"

namespace crv::data::sqlite {

std::string ident(std::string_view name)
{
    std::string q = "\"";
    for (char c : name) {
        q += c;
        if (c == '"')
            q += '"';
    }
    return q + "\"";
}

namespace {

// The system's error of the last failed call on the database's file, else on its log.
int fileErrno(sqlite3* db)
{
    int e = 0;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &e) == SQLITE_OK && e)
        return e;
    sqlite3_file* log = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK || !log || !log->pMethods ||
        !log->pMethods->xFileControl)
        return 0;
    e = 0;
    return log->pMethods->xFileControl(log, SQLITE_FCNTL_LAST_ERRNO, &e) == SQLITE_OK ? e : 0;
}

} // namespace

ErrorCause causeOf(sqlite3* db, int rc, const std::string& folder)
{
    const int primary = rc & 0xff;
    if (primary == SQLITE_FULL)
        return ErrorCause::DiskFull;
    // Only these results come from a system call: after the others errno is someone else's.
    if (primary != SQLITE_IOERR && primary != SQLITE_CANTOPEN && primary != SQLITE_READONLY && primary != SQLITE_PERM)
        return ErrorCause::None;
    // SQLite's own note of errno may have been overwritten by the calls that cleaned up after
    // the failure; each file keeps the errno of its own last failure.
    const int e = db ? sqlite3_system_errno(db) : 0;
    if (const ErrorCause c = causeOfErrno(e); c != ErrorCause::None)
        return c;
    if (const ErrorCause c = db ? causeOfErrno(fileErrno(db)) : ErrorCause::None; c != ErrorCause::None)
        return c;
    // A folder this user may not write to: SQLite says only that it cannot open the log beside
    // the database, or that the database is read-only.
    std::string dir = folder;
    if (dir.empty() && db)
        if (const char* file = sqlite3_db_filename(db, "main"); file && *file)
            dir = std::filesystem::path(file).parent_path().string();
    if (dir.empty())
        return ErrorCause::None;
    struct statvfs fs {};
    if (::statvfs(dir.c_str(), &fs) == 0 && (fs.f_flag & ST_RDONLY))
        return ErrorCause::ReadOnly;
    if ((e == EACCES || e == EPERM || e == 0) && ::access(dir.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS))
        return ErrorCause::ReadOnly;
    return ErrorCause::None;
}

int driverError(sqlite3* db, int rc)
{
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
            return setError(DupKeyErr);
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return setError(IsLockedErr);
    case SQLITE_NOMEM:
        return setError(NoMemoryErr);
    case SQLITE_PERM:
    case SQLITE_READONLY:
        return setError(AccessDeniedErr, causeOf(db, rc));
    }
    return setDriverError(rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), causeOf(db, rc));
}

void capture(sqlite3_stmt* st, int col, Captured& c)
{
    c.type = sqlite3_column_type(st, col);
    switch (c.type) {
    case SQLITE_INTEGER: c.i = sqlite3_column_int64(st, col); break;
    case SQLITE_FLOAT: c.d = sqlite3_column_double(st, col); break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        c.s.assign(p ? p : "", size_t(sqlite3_column_bytes(st, col)));
        c.type = SQLITE_TEXT;
        break;
    }
    default: break;
    }
}

void bindCaptured(sqlite3_stmt* st, int idx, const Captured& c)
{
    switch (c.type) {
    case SQLITE_INTEGER: sqlite3_bind_int64(st, idx, c.i); break;
    case SQLITE_FLOAT: sqlite3_bind_double(st, idx, c.d); break;
    // Copied: the captured text changes with every row while the statement runs.
    case SQLITE_TEXT: sqlite3_bind_text(st, idx, c.s.data(), int(c.s.size()), SQLITE_TRANSIENT); break;
    default: sqlite3_bind_null(st, idx); break;
    }
}

static std::string_view storedText(const FieldDesc& f, const void* p)
{
    switch (f.kind) {
    case Kind::Str: return clipView(std::string_view(static_cast<const char*>(p), f.size));
    case Kind::CStr: return clipView(std::string_view(static_cast<const char*>(p), strnlen(static_cast<const char*>(p), f.size)));
    default: return *static_cast<const std::string*>(p);
    }
}

std::string_view columnText(sqlite3_stmt* st, int col)
{
    const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return t ? std::string_view(t, size_t(sqlite3_column_bytes(st, col))) : std::string_view();
}

// A wide decimal's mantissa, kept as text.
int128 wideDecimal(sqlite3_stmt* st, int col)
{
    const auto n = Number::parse(columnText(st, col));
    return n ? n->scaledTo(0) : 0;
}

static std::string wideText(int128 v) { return (v < 0 ? "-" : "") + int128ToString(v); }

static int128 decimalRaw(const void* p)
{
    int128 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Binds one field element in its stored form. buf holds the text of a wide decimal.
void bindField(sqlite3_stmt* st, int idx, const FieldDesc& f, const void* p, char* buf)
{
    switch (f.kind) {
    case Kind::Str:
    case Kind::CStr:
    case Kind::String: {
        const std::string_view t = storedText(f, p);
        sqlite3_bind_text(st, idx, t.data(), int(t.size()), SQLITE_STATIC);
        break;
    }
    case Kind::Decimal:
        if (decimalAsInteger(f))
            sqlite3_bind_int64(st, idx, int64_t(decimalRaw(p)));
        else {
            const std::string s = wideText(decimalRaw(p));
            std::memcpy(buf, s.c_str(), s.size() + 1);
            sqlite3_bind_text(st, idx, buf, int(s.size()), SQLITE_TRANSIENT);
        }
        break;
    case Kind::Byte: sqlite3_bind_int64(st, idx, *static_cast<const uint8_t*>(p)); break;
    case Kind::Short: sqlite3_bind_int64(st, idx, *static_cast<const int16_t*>(p)); break;
    case Kind::UShort: sqlite3_bind_int64(st, idx, *static_cast<const uint16_t*>(p)); break;
    case Kind::Long:
    case Kind::Date:
    case Kind::Time: sqlite3_bind_int64(st, idx, *static_cast<const int32_t*>(p)); break;
    case Kind::ULong: sqlite3_bind_int64(st, idx, *static_cast<const uint32_t*>(p)); break;
    case Kind::Real: sqlite3_bind_double(st, idx, *static_cast<const double*>(p)); break;
    case Kind::SReal: sqlite3_bind_double(st, idx, *static_cast<const float*>(p)); break;
    }
}

static void captureChecked(const FieldDesc& f, const Value& v, Captured& c);

void captureValue(const FieldDesc& f, const Value& v, Captured& c)
{
    try {
        captureChecked(f, v, c);
    } catch (const std::exception&) {
        c.type = SQLITE_NULL;
    }
}

static void captureChecked(const FieldDesc& f, const Value& v, Captured& c)
{
    switch (f.kind) {
    case Kind::Str:
    case Kind::CStr:
    case Kind::String:
        c.type = SQLITE_TEXT;
        c.s = clipView(v.text());
        return;
    case Kind::Real:
    case Kind::SReal:
        c.type = SQLITE_FLOAT;
        c.d = v.real();
        return;
    case Kind::Decimal: {
        const int128 raw = v.number().scaledTo(f.places);
        if (decimalAsInteger(f)) {
            c.type = SQLITE_INTEGER;
            c.i = int64_t(raw);
        } else {
            c.type = SQLITE_TEXT;
            c.s = wideText(raw);
        }
        return;
    }
    default:
        c.type = SQLITE_INTEGER;
        c.i = v.number().toInt();
    }
}

static void readField(sqlite3_stmt* st, int col, const FieldDesc& f, void* p)
{
    switch (f.kind) {
    case Kind::Str: {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        const size_t n = t ? utf8Fit(std::string_view(t, size_t(sqlite3_column_bytes(st, col))), f.size) : 0;
        std::memcpy(p, t, n);
        std::memset(static_cast<char*>(p) + n, ' ', f.size - n);
        break;
    }
    case Kind::CStr: {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        size_t n = t ? utf8Fit(std::string_view(t, size_t(sqlite3_column_bytes(st, col))), f.size - 1) : 0;
        std::memcpy(p, t, n);
        static_cast<char*>(p)[n] = '\0';
        break;
    }
    case Kind::String: {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        static_cast<std::string*>(p)->assign(t ? t : "", size_t(sqlite3_column_bytes(st, col)));
        break;
    }
    case Kind::Decimal: {
        int128 v = 0;
        if (sqlite3_column_type(st, col) == SQLITE_INTEGER)
            v = sqlite3_column_int64(st, col);
        else
            v = wideDecimal(st, col);
        std::memcpy(p, &v, sizeof v);
        break;
    }
    case Kind::Byte: *static_cast<uint8_t*>(p) = uint8_t(sqlite3_column_int64(st, col)); break;
    case Kind::Short: *static_cast<int16_t*>(p) = int16_t(sqlite3_column_int64(st, col)); break;
    case Kind::UShort: *static_cast<uint16_t*>(p) = uint16_t(sqlite3_column_int64(st, col)); break;
    case Kind::Long:
    case Kind::Date:
    case Kind::Time: *static_cast<int32_t*>(p) = int32_t(sqlite3_column_int64(st, col)); break;
    case Kind::ULong: *static_cast<uint32_t*>(p) = uint32_t(sqlite3_column_int64(st, col)); break;
    case Kind::Real: *static_cast<double*>(p) = sqlite3_column_double(st, col); break;
    case Kind::SReal: *static_cast<float*>(p) = float(sqlite3_column_double(st, col)); break;
    }
}

void readRecord(sqlite3_stmt* st, int col0, const FileDesc& d, const Layout& l, void* rec)
{
    for (size_t c = 0; c < l.columns.size(); ++c)
        readField(st, col0 + int(c), d.fields[l.columns[c].field], fieldAddress(d, rec, l.columns[c].field, l.columns[c].element));
}

void readColumns(sqlite3_stmt* st, int col0, const FileDesc& d, const Layout& l, const std::vector<uint32_t>& cols, void* rec)
{
    for (size_t i = 0; i < cols.size(); ++i) {
        const Column& c = l.columns[cols[i]];
        readField(st, col0 + int(i), d.fields[c.field], fieldAddress(d, rec, c.field, c.element));
    }
}

void bindRecord(sqlite3_stmt* st, int p0, const FileDesc& d, const Layout& l, const void* rec)
{
    char buf[48];
    for (size_t c = 0; c < l.columns.size(); ++c)
        bindField(st, p0 + int(c), d.fields[l.columns[c].field], fieldAddress(d, rec, l.columns[c].field, l.columns[c].element), buf);
}

std::string columnList(const Layout& l, const std::string& alias)
{
    std::string s;
    for (auto& c : l.columns)
        s += "," + alias + ident(c.name);
    return s;
}

std::string keyTerm(const Layout& l, const KeyDesc& k, const KeyPart& p)
{
    std::string t = ident(l.columns[l.column(p.field, p.element)].name);
    if (k.nocase && l.mixedCase[p.field])
        t += " COLLATE NOCASE";
    return t;
}

} // namespace crv::data::sqlite
