#include "platform/runtime/data/company.h"

#include <atomic>
#include <mutex>

#include "platform/runtime/data/errors.h"

namespace crv::data {

namespace {
std::mutex companyMutex;
std::string companyFolder;
std::atomic<uint64_t> companyGeneration{0};

struct ThreadConnection {
    std::shared_ptr<Storage> storage;
    uint64_t generation = 0;
};
thread_local ThreadConnection threadConnection;
} // namespace

int openCompany(const std::string& folder)
{
    int err = 0;
    auto s = openSqliteStorage(folder, err);
    if (!s)
        return err;
    if ((err = s->begin(5)))
        return err;
    size_t n = 0;
    const FileDesc* const* files = allFiles(n);
    for (size_t i = 0; i < n; ++i)
        if ((err = s->prepareTable(*files[i]))) {
            s->rollback();
            return setError(err);
        }
    if ((err = s->commit()))
        return err;
    {
        std::lock_guard lock(companyMutex);
        companyFolder = folder;
        ++companyGeneration;
    }
    threadConnection = {s, companyGeneration.load()};
    return setError(Ok);
}

std::string currentCompany()
{
    std::lock_guard lock(companyMutex);
    return companyFolder;
}

std::shared_ptr<Storage> threadStorage()
{
    const uint64_t gen = companyGeneration.load();
    auto& tc = threadConnection;
    // A connection in the middle of a transaction stays until the transaction ends.
    if (tc.storage && (tc.generation == gen || tc.storage->inTransaction()))
        return tc.storage;
    const std::string folder = currentCompany();
    if (folder.empty()) {
        setError(FileNotFoundErr);
        return nullptr;
    }
    int err = 0;
    auto s = openSqliteStorage(folder, err);
    if (!s)
        return nullptr;
    tc = {s, gen};
    return s;
}

std::shared_ptr<Storage> openOtherCompany(const std::string& folder, int& err)
{
    return openSqliteStorage(folder, err, true);
}

int bulkLoad(bool on)
{
    auto s = threadStorage();
    return s ? s->bulkLoad(on) : errorCode();
}

void idle()
{
    if (auto& s = threadConnection.storage)
        s->releaseReads();
}

} // namespace crv::data
