#include "tools/demo/lib/generate.h"

#include <filesystem>
#include <stdexcept>


#include "crvdata/catalog.h"
#include "crvdata/files.h"
#include "platform/runtime/data/company.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/transaction.h"
#include "tools/demo/lib/posting_archives.h"
#include "tools/demo/lib/reconciliation_work.h"

namespace demo {


bool parseSize(const std::string& text, Size& size)
{
    if (text == "small")
        size = Size::Small;
    else if (text == "medium")
        size = Size::Medium;
    else if (text == "large")
        size = Size::Large;
    else
        return false;
    return true;
}

namespace {
struct AddHook {
    explicit AddHook(Books& b) { setAddHook([](void* books) { static_cast<Books*>(books)->wrote(); }, &b); }
    ~AddHook() { setAddHook(nullptr, nullptr); }
};

void writeBooks(const Options& o, Progress& progress)
{
    Books b(o.size, o.seed, o.today ? o.today : crv::today());
    b.progress = &progress;
    AddHook hook(b);
    if (crv::data::logout(60, {}))
        throw std::runtime_error("cannot begin a transaction: " + crv::data::errorWithCode());
    writeChart(b);
    writeStatement(b);
    writeSettings(b);
    makeMasters(b);
    progress.step("settings, accounts and masters");
    writeCashAndCard(b);
    writePayables(b);
    writePayroll(b);
    writeEquipmentUse(b);
    writeReceivables(b);
    writeJobs(b);
    writeProjectDocs(b);
    writeSuspects(b);
    writeReconciliations(b);
    writeReconciliationWork(b, o.folder);
    writeBalances(b);
    writeViews(b);
    writeContacts(b);
    writeJobManagers(b);
    writeEmployeeRecords(b);
    writeAttachments(b);
    writeForms(b, o.folder);
    writePostingLog(b);
    writePostingArchives(b, o.folder);
    writeSalesTax(b);
    writeLedgerRights(b);
    writeDirectDeposit(b);
    writeCostDictionary(b);
    writeInventory(b);
    writeSalesDocuments(b);
    writeShipTos(b);
    writeActivities(b);
    writePayrollSetup(b);
    if (crv::data::commit())
        throw std::runtime_error("commit failed: " + crv::data::errorWithCode());
    progress.step("committed");
}

// What a failed run made goes again, so that the next run starts from an empty folder.
void removeCompany(const std::filesystem::path& folder, bool madeFolder)
{
    std::error_code ec;
    if (madeFolder) {
        std::filesystem::remove_all(folder, ec);
        return;
    }
    for (const char* name : {"company.db", "company.db-wal", "company.db-shm", "company.locks"})
        std::filesystem::remove_all(folder / name, ec);
}
} // namespace

int generate(const Options& o, Result& result, std::string& error)
{
    namespace fs = std::filesystem;
    const fs::path folder(o.folder);
    std::error_code ec;
    if (fs::exists(folder / "company.db", ec)) {
        error = o.folder + " already holds a company; choose an empty folder";
        return crv::data::setError(crv::data::AccessDeniedErr);
    }
    const bool madeFolder = !fs::exists(folder, ec);
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        error = "cannot create the folder " + o.folder + (ec ? ": " + ec.message() : std::string());
        return crv::data::setError(crv::data::AccessDeniedErr);
    }
    const bool bulk = o.size != Size::Small;
    Progress progress(o.progress);
    try {
        crvdata::registerAllFiles();
        if (crv::data::createCompany(o.folder))
            throw std::runtime_error("cannot make the company in " + o.folder + ": " + crv::data::errorWithCode());
        // A large company is written far faster when its indexes stay in memory.
        if (bulk && crv::data::bulkLoad(true))
            throw std::runtime_error("cannot set up the company in " + o.folder + ": " + crv::data::errorWithCode());
        writeBooks(o, progress);
    } catch (const std::exception& x) {
        const int code = crv::data::errorCode();
        // The company is removed whole, so the clean-up's own failures change nothing.
        (void)crv::data::rollback();
        if (bulk)
            crv::data::bulkLoad(false);
        removeCompany(folder, madeFolder);
        error = x.what();
        return code ? code : crv::data::setError(crv::data::FileSystemErr);
    }
    if (bulk && crv::data::bulkLoad(false)) {
        error = "cannot restore the usual settings of the company in " + o.folder + ": " + crv::data::errorWithCode();
        return crv::data::errorCode();
    }
    size_t n = 0;
    const crv::data::FileDesc* const* files = crv::data::allFiles(n);
    for (size_t i = 0; i < n; ++i) {
        if (std::string(files[i]->name) != files[i]->table)
            continue; // aliases share their base's table
        int64_t count = 0;
        if (auto s = crv::data::threadStorage(); s && s->records(*files[i], count) == 0 && count > 0)
            result.records[files[i]->name] = count;
    }
    result.seconds = progress.seconds();
    return 0;
}

} // namespace demo
