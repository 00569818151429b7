#include "platform/runtime/data/company.h"

#include <atomic>
#include <filesystem>
#include <mutex>

#include "platform/runtime/data/errors.h"
#include "platform/runtime/files/database_file.h"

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

namespace {
int endFailed(Storage& s)
{
    // The first failure is the one to report; the rollback's own outcome adds nothing to it.
    const KeptError kept;
    (void)s.rollback();
    return kept.restore();
}

int openWith(const std::string& folder, Opening how)
{
    int err = 0;
    auto s = openSqliteStorage(folder, how, err);
    if (!s)
        return err;
    size_t n = 0;
    const FileDesc* const* files = allFiles(n);
    // Tables are made with a new company or when the schema has grown; an up-to-date company
    // opens with reads only, so a station in a long transaction keeps no one out.
    bool ready = how != Opening::Create;
    if (ready && (err = s->companyReady(ready)))
        return err;
    for (size_t i = 0; i < n && ready; ++i)
        if ((err = s->tableReady(*files[i], ready)))
            return err;
    if (!ready) {
        if ((err = s->begin(5)))
            return err;
        if ((err = s->prepareCompany()))
            return endFailed(*s);
        for (size_t i = 0; i < n; ++i)
            if ((err = s->prepareTable(*files[i])))
                return endFailed(*s);
        if ((err = s->commit()))
            return err;
    }
    if ((err = s->clearAbandoned()))
        return err;
    {
        std::lock_guard lock(companyMutex);
        companyFolder = folder;
        ++companyGeneration;
    }
    noteDatabaseFolder(folder); // its files are refused to file code under any name
    threadConnection = {s, companyGeneration.load()};
    return setError(Ok);
}
} // namespace

int openCompany(const std::string& folder) { return openWith(folder, Opening::Existing); }

int createCompany(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        return setDriverError(ec.value(), ("cannot make the folder: " + ec.message()).c_str());
    const fs::path db = fs::path(folder) / "company.db";
    const bool had = fs::exists(fs::symlink_status(db, ec));
    const int e = openWith(folder, Opening::Create);
    if (e && !had) {
        // A company half made is none: the next attempt starts from nothing again.
        const KeptError kept;
        for (const char* tail : {"", "-wal", "-shm"})
            fs::remove(db.string() + tail, ec);
        return kept.restore();
    }
    return e;
}

std::string currentCompany()
{
    std::lock_guard lock(companyMutex);
    return companyFolder;
}

int companyIdentity(std::string& id)
{
    id.clear();
    auto s = threadStorage();
    return s ? s->companyIdentity(id) : errorCode();
}

int ownCompanyIdentity(std::string& id)
{
    id.clear();
    auto s = threadStorage();
    return s ? s->ownCompanyIdentity(id) : errorCode();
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
    auto s = openSqliteStorage(folder, Opening::Attach, err);
    if (!s)
        return nullptr;
    tc = {s, gen};
    return s;
}

std::shared_ptr<Storage> openOtherCompany(const std::string& folder, int& err)
{
    return openSqliteStorage(folder, Opening::ReadOnly, err);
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
