#pragma once
// A data file as a procedure sees it: its record buffer and the runtime's file operations.
// Generated file classes (crvdata) derive from File and add their keys as KeyRef members.
#include "platform/runtime/data/schema.h"

namespace crv::data {

class File {
public:
    File(const FileDesc& desc, void* record) : desc_(&desc), record_(record) {}
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    virtual ~File() = default;

    const FileDesc& desc() const { return *desc_; }
    void* record() const { return record_; }

private:
    const FileDesc* desc_;
    void* record_;
};

} // namespace crv::data
