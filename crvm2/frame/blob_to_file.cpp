#include "crvm2/frame/blob_to_file.h"

#include "platform/runtime/files/safe_write.h"

namespace crvm2 {

namespace {
constexpr int kBadRecord = 47;
} // namespace

bool BlobFile::BlobToFile(const crv::data::File& file, int blobNumber, std::string_view fileName)
{
    const crv::data::FileDesc& d = file.desc();
    int n = 0;
    for (uint16_t i = 0; i < d.fieldCount; ++i)
        if (d.fields[i].blob && ++n == blobNumber) {
            const auto* blob = reinterpret_cast<const std::string*>(static_cast<const char*>(file.record()) + d.fields[i].offset);
            return BlobToFile(*blob, fileName);
        }
    LASTERROR = kBadRecord;
    return false;
}

bool BlobFile::BlobToFile(const std::string& blob, std::string_view fileName)
{
    // Written under a temporary name and renamed when whole: a short archive (a full disk, a
    // quota) must not pass for the stored one, and a reader never meets half of it.
    crv::SafeWrite out;
    crv::IoResult r = out.begin(std::string(fileName));
    for (size_t at = 0; r && at < blob.size(); at += kSlice)
        r = out.write(std::string_view(blob).substr(at, kSlice));
    if (r)
        r = out.commit();
    if (!r) {
        LASTERROR = r.code;
        return false;
    }
    return true;
}

} // namespace crvm2
