#pragma once
// What a schema file declares, as the parser hands it to the emitter.
#include <string>
#include <vector>

namespace schemagen {

enum class Type { Str, CStr, Decimal, Byte, Short, UShort, Long, ULong, Real, SReal, Date, Time, Blob, Memo };

struct Field {
    std::string name;
    Type type = Type::Long;
    int size = 0;    // str/cstr/memo width; decimal digits
    int places = 0;  // decimal only
    int dim = 1;
    int dim2 = 1;
    std::string group;
    int line = 0;
};

struct KeyPart {
    int field = 0;
    int element = 0;
    bool descending = false;
};

struct Key {
    std::string name;
    std::vector<KeyPart> parts;
    bool unique = false;
    bool nocase = false;
    bool primary = false;
    bool autoNumber = false;
    int line = 0;
};

enum class Rule { None, Cascade, Restrict, Clear };

struct Relation {
    std::string child;
    std::string childKey;
    std::string parentKey;
    Rule onUpdate = Rule::None;
    Rule onDelete = Rule::None;
    int line = 0;
};

struct Schema {
    std::string path;   // the schema file, for messages
    std::string name;   // data file name
    std::string prefix; // as written before the colon
    std::string buffer; // C++ name of the record buffer: the prefix unless it collides
    std::string base;   // alias only: the file whose table, fields and keys it shares
    std::vector<Field> fields;
    std::vector<Key> keys;
    std::vector<Relation> relations;
    bool isAlias() const { return !base.empty(); }
};

} // namespace schemagen
