#pragma once
// A data file as a procedure sees it: its record buffer and the runtime's file operations.
// Generated file classes (crvdata) derive from File and add their keys as KeyRef members.
// Every operation returns 0 or the runtime's error code and leaves it as the thread's last error
// (errors.h); nothing throws.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/schema.h"
#include "platform/runtime/data/storage.h"

namespace crv::data {

// The fields a narrowed sequence fills, named by their place in the record buffer:
// {&ARI.Amount, &ARI.DueDate}. An element of an array field stands for the whole field.
struct Fields {
    Fields(std::initializer_list<const void*> at) : at(at) {}
    explicit Fields(std::vector<const void*> at) : at(std::move(at)) {}
    std::vector<const void*> at;
};

class File {
public:
    File(const FileDesc& desc, void* record) : desc_(&desc), record_(record) {}
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    virtual ~File();

    const FileDesc& desc() const { return *desc_; }
    void* record() const { return record_; }
    const char* name() const { return desc_->name; }

    // Opens are counted; the last close releases the file. An exclusive open fails with 32
    // while any other open of the table exists, in this process or another.
    int open();
    int openExclusive();
    int close();
    bool isOpen() const { return opens_ > 0; }

    // Sequences: set() in record order, set(key) before the first in key order, set(key, key)
    // at the key value now in the buffer (next: first at or after it; previous: last at or before).
    int set();
    int set(KeyRef key);
    int set(KeyRef key, KeyRef values);
    // Narrowed sequences, for reading many rows of a wide file for a few fields: each row fills
    // only the fields named and those of the sequence's key; the rest of the buffer keeps what
    // it held. A record read so cannot be put back (33): fetch or reget it first.
    int set(Fields only);
    int set(KeyRef key, Fields only);
    int set(KeyRef key, KeyRef values, Fields only);
    // Two-stage sequences, for walks that test a few fields of every row and need the others of
    // only the rows they keep: each row fills `first` (and the key's fields) as a narrowed
    // sequence does, and fill() adds `rest`.
    int setStaged(Fields first, Fields rest);
    int setStaged(KeyRef key, Fields first, Fields rest);
    int setStaged(KeyRef key, KeyRef values, Fields first, Fields rest);
    // The second stage of the row the sequence read last (33 when the buffer holds another
    // record since). Where a write changed the row after its first stage, both stages are read
    // as it is now stored and changed is set, so that what was tested on the first is tested
    // again; 35 when the row is gone.
    int fill(bool& changed);
    int next();     // 33 past the end
    int previous(); // 33 before the start

    int fetch(KeyRef key);          // exact match on the key's values in the buffer; 35 when none
    int64_t position() const { return pos_.id; } // stable id of the record last read or added
    int64_t version() const { return pos_.version; } // its row version, as put will check it
    int reget(int64_t position);

    int add();
    int insert() { return add(); }
    // Adds the record as a reserved number: put saves it, remove gives it back; a program that
    // ends before either leaves it to be removed when the company is next opened.
    int reserve();
    // put/remove act on the record last read; 89 when another station changed or removed it
    // since, and the stored record is left as that station wrote it.
    int put();
    int update() { return put(); }
    // Writes only the named fields of the record last read, the rest of the stored row kept as
    // it is; after a narrowed read, only fields that read filled (33 otherwise). 89 as put.
    int put(Fields only);
    int remove();

    int64_t records();
    int64_t bytes(); // an estimate for progress bars
    // 0: blanks and zeros; +1: highest values; -1: lowest values.
    void clear(int how = 0);
    // Puts the next number into the last component of the auto-number key.
    int primeAutoInc();
    int autoNumberKey() const;
    // Reads are always watched: the row version read is checked by put and remove.
    void watch() {}
    // The value of a field as stored for the record last read (what put would replace).
    int storedValue(uint16_t field, uint16_t element, Value& out);

    Storage* storage() const { return storage_.get(); }

    // Whether the driver compares this file's text with case (the runtime's file property
    // 7344h). SQLite compares as each key declares, so no; a server driver may say yes.
    bool caseSensitive() const { return caseSensitive_; }
    void setCaseSensitive(bool on) { caseSensitive_ = on; }

private:
    friend class View; // a view's reads make its rows the files' current records
    int ready();
    int attach(bool exclusive);
    int setSequence(int key, bool atValue, const Fields* only = nullptr, const Fields* rest = nullptr);
    // The buffer as the row pos_ names is stored, after a whole-row read or write: put writes
    // only the columns that differ from it.
    void keepImage();
    bool changedColumns(std::vector<uint32_t>& out) const;
    Cursor* narrowCursor(int key, const Fields& only, const Fields* rest);
    bool fieldsOf(const Fields& at, std::vector<uint16_t>& out);

    const FileDesc* desc_;
    void* record_;
    std::shared_ptr<Storage> storage_;
    std::unique_ptr<TableLock> lock_;
    std::vector<std::unique_ptr<Cursor>> cursors_; // by key + 1 (0: record order)
    struct Narrowed {
        int key;
        std::vector<uint16_t> fields, rest;
        std::unique_ptr<Cursor> cursor;
    };
    std::vector<Narrowed> narrowed_; // the latest first
    Cursor* seq_ = nullptr;
    bool seqNarrow_ = false;
    std::vector<uint16_t> seqFields_; // the fields a narrowed sequence fills, sorted
    bool partial_ = false; // the record last read is narrowed
    int64_t seqRow_ = 0;   // the row the sequence read last, while the buffer holds it
    RowPos pos_;
    std::unique_ptr<char[]> image_;
    RowPos imagePos_; // the row and version image_ holds; id 0: none
    int opens_ = 0;
    bool exclusive_ = false;
    bool caseSensitive_ = false;
};

} // namespace crv::data
