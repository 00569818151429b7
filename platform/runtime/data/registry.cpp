// The process-wide list of known data files. Registration happens at start-up (generated
// catalogs) or in test set-up; look-ups after that only read.
#include <mutex>
#include <vector>

#include "platform/runtime/data/layout.h"

namespace crv::data {

namespace {
std::mutex& registryMutex()
{
    static std::mutex m;
    return m;
}
std::vector<const FileDesc*>& registry()
{
    static std::vector<const FileDesc*> files;
    return files;
}
} // namespace

void registerFile(const FileDesc* file)
{
    std::lock_guard lock(registryMutex());
    auto& files = registry();
    for (auto& f : files)
        if (equalNoCase(f->name, file->name)) {
            f = file; // a fixture may re-register a file of the same name
            return;
        }
    files.push_back(file);
}

const FileDesc* const* allFiles(size_t& count)
{
    std::lock_guard lock(registryMutex());
    count = registry().size();
    return registry().data();
}

namespace {
const FileDesc* findBy(const char* FileDesc::*member, std::string_view value)
{
    std::lock_guard lock(registryMutex());
    for (auto* f : registry())
        if (equalNoCase(f->*member, value))
            return f;
    return nullptr;
}
} // namespace

const FileDesc* findFile(std::string_view name) { return findBy(&FileDesc::name, name); }
const FileDesc* findPrefix(std::string_view prefix) { return findBy(&FileDesc::prefix, prefix); }

} // namespace crv::data
