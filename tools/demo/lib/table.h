#pragma once
// Writing one data file's records by field name. The generator names fields as the books know
// them; a field the file's layout lacks is left out and remembered (missingFields()), so the books
// still come out whole while a layout is being completed.
#include <set>
#include <string>
#include <unordered_map>

#include "platform/runtime/data/file.h"
#include "platform/runtime/values/value.h"

namespace demo {

class Table {
public:
    explicit Table(crv::data::File& file);
    ~Table() { file_.close(); }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Starts a record: blanks and zeros.
    Table& clear();
    // element is 0-based for array fields.
    Table& set(const char* field, const crv::Value& v, int element = 0);
    // Writes the record; throws std::runtime_error with the runtime's error text on failure.
    void add();
    int64_t written() const { return written_; }
    crv::data::File& file() { return file_; }

private:
    int fieldIndex(const char* field);

    crv::data::File& file_;
    std::unordered_map<const char*, int> fields_;
    int64_t written_ = 0;
};

// Called after every record written (the generator commits in large transactions from it).
void setAddHook(void (*hook)(void*), void* context);

// "FILE:Field" of every field set by the generator that a file's layout does not have.
const std::set<std::string>& missingFields();

// A field name made at run time, as a pointer that lives as long as the process (Table keys
// its field cache by the name's address).
const char* internName(const std::string& name);

// Money is kept in cents (exact integers) and handed to fields as two-place numbers.
inline crv::Number money(int64_t cents) { return crv::Number::fromScaled(cents, 2); }

} // namespace demo
