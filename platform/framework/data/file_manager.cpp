#include "platform/framework/data/file_manager.h"

#include <unordered_map>

#include "platform/runtime/data/errors.h"

namespace crv {

using namespace data;

namespace {
// Which managers hold a reserved auto-number record on this thread.
thread_local std::unordered_map<const FileManager*, bool> primedHere;
constexpr int kAutoIncTries = 20;
} // namespace

std::string fileErrorMessage(int code, std::string_view operation, std::string_view file)
{
    std::string text = code == FileSystemErr && errorCode() == FileSystemErr ? fileError() : errorText(code);
    text += " ";
    text += operation;
    text += " ";
    text += file;
    return text;
}

FileManager::FileManager(std::function<File&()> file, std::string label) : file_(std::move(file)), label_(std::move(label))
{
    if (label_.empty())
        label_ = file_().name();
}

FileManager::FileManager(File& file, std::string label)
    : FileManager([f = &file]() -> File& { return *f; }, std::move(label))
{
}

int FileManager::report(int code, std::string_view operation)
{
    if (code != Ok && errors_)
        errors_->fileError(code, operation, label_);
    return code;
}

int FileManager::open() { return report(file().open(), "Opening"); }
int FileManager::close()
{
    if (file().isOpen() && primed())
        cancelAutoInc();
    return file().close();
}

int FileManager::tryFetch(KeyRef key) { return file().fetch(key); }
int FileManager::fetch(KeyRef key) { return report(tryFetch(key), "Fetching"); }
int FileManager::tryNext() { return file().next(); }
int FileManager::next()
{
    const int e = tryNext();
    return e == NoRecordErr ? e : report(e, "Reading");
}
int FileManager::tryPrevious() { return file().previous(); }
int FileManager::previous()
{
    const int e = tryPrevious();
    return e == NoRecordErr ? e : report(e, "Reading");
}

int FileManager::tryInsert()
{
    if (!primed())
        return file().add();
    const int e = file().put();
    if (e == Ok)
        primedHere.erase(this);
    return e;
}
int FileManager::insert() { return report(tryInsert(), "Inserting"); }
int FileManager::tryUpdate() { return file().put(); }
int FileManager::update() { return report(tryUpdate(), "Saving"); }
int FileManager::tryRemove() { return file().remove(); }
int FileManager::remove() { return report(tryRemove(), "Deleting"); }

bool FileManager::primed() const
{
    auto it = primedHere.find(this);
    return it != primedHere.end() && it->second;
}

int FileManager::primeAutoInc()
{
    File& f = file();
    if (f.autoNumberKey() < 0)
        return setError(Ok);
    if (primed())
        cancelAutoInc();
    int e = Ok;
    for (int i = 0; i < kAutoIncTries; ++i) {
        if ((e = f.primeAutoInc()))
            break;
        // Another station may take the same number between the look-up and the add.
        if ((e = f.reserve()) != DupKeyErr)
            break;
    }
    if (e == Ok)
        primedHere[this] = true;
    return report(e, "Autoincrementing");
}

int FileManager::cancelAutoInc()
{
    if (!primed())
        return setError(Ok);
    primedHere.erase(this);
    return file().remove();
}

} // namespace crv
