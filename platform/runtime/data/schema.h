#pragma once
// The description of a data file: what the schema generator emits for every file and what
// storage, expression binding, Lensgrid and the conversions read generically.
#include <cstdint>
#include <string_view>

#include "platform/runtime/values/value.h"

namespace crv::data {

struct FieldDesc {
    const char* name;     // after the prefix and colon: "SubID" for PDS:SubID
    Kind kind;
    uint32_t offset;      // from the start of the record struct
    uint32_t size;        // bytes of one element (Str/CStr: declared width; Decimal: sizeof)
    uint8_t digits;       // Decimal only
    uint8_t places;       // Decimal only
    uint16_t dim;         // 1 for a scalar; elements of an array field otherwise
    uint16_t dim2;        // 1, or the second dimension of a two-dimensional array
    bool blob;            // BLOB/MEMO kept out of line (Kind::String)
    const char* group;    // enclosing GROUP name, or "" for none
};

struct KeyPart {
    uint16_t field;       // index into FileDesc::fields
    uint16_t element;     // array element (0-based) when the field is an array
    bool descending;
};

struct KeyDesc {
    const char* name;     // "KeySubID"
    const KeyPart* parts;
    uint16_t partCount;
    bool unique;          // false: duplicates allowed
    bool nocase;          // text components compare case-insensitively
    bool primary;
    bool autoNumber;      // the last component is numbered on insert
};

enum class Rule : uint8_t { None, Cascade, Restrict, Clear };

// A parent-child relation: child rows whose childKey components equal the parent's parentKey.
struct RelationDesc {
    const char* child;    // data file name of the child
    const char* childKey; // key in the child file
    const char* parentKey;// key in this (parent) file
    Rule onUpdate;
    Rule onDelete;
};

struct FileDesc {
    const char* name;     // "PDSUB"
    const char* prefix;   // "PDS"
    const char* table;    // storage table: the base file's name (aliases share it)
    const FieldDesc* fields;
    uint16_t fieldCount;
    const KeyDesc* keys;
    uint16_t keyCount;
    const RelationDesc* relations;
    uint16_t relationCount;
    uint32_t recordSize;  // sizeof the record struct
    void (*clearRecord)(void* record); // blanks text and zeroes numbers
};

// The registry of known data files, including aliases. Generated catalogs register their
// files (crvdata::registerAllFiles()); test fixtures register their own.
void registerFile(const FileDesc* file);
const FileDesc* const* allFiles(size_t& count);
const FileDesc* findFile(std::string_view name); // by name, case-insensitive
const FileDesc* findPrefix(std::string_view prefix);

// A key handle as generated on a file object: PDSUB.KeySubID.
struct KeyRef {
    int index = -1;
};

} // namespace crv::data
