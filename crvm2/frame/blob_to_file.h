#pragma once
// Writes a BLOB field of a data file's record out to a new file, in slices of 4096 bytes, so
// that a stored archive can be brought back to disk.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/data/file.h"

namespace crvm2 {

struct BlobFile {
    int32_t LASTERROR = 0; // the runtime's code of the last failed create or open

    static constexpr size_t kSlice = 4096;

    // blobNumber counts the record's BLOB fields from 1. False, with the code in LASTERROR,
    // when the file cannot be created, opened or fully written (or the record has no such BLOB).
    bool BlobToFile(const crv::data::File& file, int blobNumber, std::string_view fileName);
    bool BlobToFile(const std::string& blob, std::string_view fileName);
};

} // namespace crvm2
