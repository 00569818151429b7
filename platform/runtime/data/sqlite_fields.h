#pragma once
// Fields in their stored form on SQLite: how a record element is bound and read, and the key
// values a sequence keeps between statements.
#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/layout.h"

namespace crv::data::sqlite {

std::string ident(std::string_view name); // a quoted SQL identifier
// Decimals of up to 18 digits are stored as scaled integers, wider ones as the text of theirs.
inline bool decimalAsInteger(const FieldDesc& f) { return f.digits <= 18; }
// Maps a SQLite result to the runtime's error (90 with the driver's code and text otherwise).
int driverError(sqlite3* db, int rc);
// What lies behind a failed result, from the system's own error and the company folder
// (folder: where db's file is, when db cannot say).
ErrorCause causeOf(sqlite3* db, int rc, const std::string& folder = {});

// One value as stored, kept between calls so a sequence can resume after writes.
struct Captured {
    int type = SQLITE_NULL;
    int64_t i = 0;
    double d = 0;
    std::string s;
};
void capture(sqlite3_stmt* st, int col, Captured& c);
void bindCaptured(sqlite3_stmt* st, int idx, const Captured& c);
// The stored form of a value compared with a field (ranges, key values from a buffer). A
// number too large for the field matches nothing rather than escaping as an exception.
void captureValue(const FieldDesc& f, const Value& v, Captured& c);

std::string_view columnText(sqlite3_stmt* st, int col);
int128 wideDecimal(sqlite3_stmt* st, int col);

// Binds one field element; buf (48 bytes) holds the text of a wide decimal.
void bindField(sqlite3_stmt* st, int idx, const FieldDesc& f, const void* p, char* buf);
void bindRecord(sqlite3_stmt* st, int p0, const FileDesc& d, const Layout& l, const void* rec);
void readRecord(sqlite3_stmt* st, int col0, const FileDesc& d, const Layout& l, void* rec);
// Reads the layout's columns cols[0..] from result columns col0.. into the record.
void readColumns(sqlite3_stmt* st, int col0, const FileDesc& d, const Layout& l, const std::vector<uint32_t>& cols, void* rec);

std::string columnList(const Layout& l, const std::string& alias); // ",a.\"X\",a.\"Y\""
std::string keyTerm(const Layout& l, const KeyDesc& k, const KeyPart& p);

} // namespace crv::data::sqlite
