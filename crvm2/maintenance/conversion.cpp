#include "crvm2/maintenance/conversion.h"

#include <chrono>
#include <cstring>
#include <set>
#include <stdexcept>
#include <thread>

#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/layout.h"
#include "platform/runtime/data/transaction.h"

namespace crvm2::maint {

namespace data = crv::data;

WorkFile::WorkFile(const data::FileDesc& desc, std::string label)
    : desc_(&desc), label_(std::move(label)),
      buffer_(new std::max_align_t[desc.recordSize / sizeof(std::max_align_t) + 1])
{
    desc.clearRecord(buffer_.get());
    file_ = std::make_unique<data::File>(desc, buffer_.get());
}

WorkFile::~WorkFile()
{
    while (file_->isOpen())
        file_->close();
}

int WorkFile::field(const char* name) const { return data::findField(*desc_, name); }

size_t WorkFile::width(int field) const { return desc_->fields[field].size; }

std::string WorkFile::text(int field) const
{
    const auto* at = static_cast<const char*>(data::fieldAddress(*desc_, buffer_.get(), uint16_t(field), 0));
    return std::string(at, desc_->fields[field].size);
}

void WorkFile::setText(int field, const std::string& value)
{
    auto* at = static_cast<char*>(data::fieldAddress(*desc_, buffer_.get(), uint16_t(field), 0));
    const size_t w = desc_->fields[field].size;
    std::memset(at, ' ', w);
    std::memcpy(at, value.data(), std::min(w, value.size()));
}

std::vector<std::string> valuesOfOtherLength(WorkFile& f, const char* fieldName, size_t length, const char* skip,
                                             size_t most, size_t& count)
{
    count = 0;
    std::vector<std::string> found;
    std::set<std::string> seen;
    const int field = f.field(fieldName);
    const bool opened = !f.file().isOpen();
    if (field < 0 || (opened && f.file().open() != 0))
        return found;
    const data::Fields only({data::fieldAddress(f.desc(), f.record(), uint16_t(field), 0)});
    if (f.file().set(only) == 0)
        while (!(most == 1 && !found.empty()) && f.file().next() == 0) { // the first alone needs no count
            std::string v = f.text(field);
            while (!v.empty() && v.back() == ' ')
                v.pop_back();
            if (v.empty() || v.size() == length || (skip && v == skip) || !seen.insert(v).second)
                continue;
            ++count;
            if (found.size() < most)
                found.push_back(v);
        }
    if (opened)
        f.file().close();
    return found;
}

std::string firstOfOtherLength(WorkFile& f, const char* fieldName, size_t length, const char* skip)
{
    size_t count = 0;
    const auto found = valuesOfOtherLength(f, fieldName, length, skip, 1, count);
    return found.empty() ? std::string() : found.front();
}

Conversion::~Conversion() { release(); }

WorkFile& Conversion::add(const char* fileName, const char* label)
{
    if (WorkFile* f = find(fileName))
        return *f;
    const data::FileDesc* d = data::findFile(fileName);
    if (!d)
        throw std::logic_error(std::string("no data file ") + fileName);
    files_.push_back(std::make_unique<WorkFile>(*d, label));
    return *files_.back();
}

WorkFile* Conversion::find(const char* fileName)
{
    for (auto& f : files_)
        if (data::equalNoCase(f->desc().name, fileName))
            return f.get();
    return nullptr;
}

bool Conversion::holdAll()
{
    // A station that has a file open is given up to 5 seconds in all to let it go, as the
    // transaction's own wait for its locks.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (auto& f : files_)
        while (f->file().openExclusive() != 0) {
            if (data::errorCode() != data::IsLockedErr || std::chrono::steady_clock::now() >= deadline)
                return fail(f->label(), data::errorWithCode());
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    return true;
}

bool Conversion::begin()
{
    if (files_.empty())
        return fail("", "no files");
    // The files share the company's database: one transaction holds them all.
    if (data::logout(5, {&files_.front()->file()}) != 0)
        return fail(files_.front()->label(), data::errorWithCode());
    begun_ = true;
    return true;
}

bool Conversion::fail(const std::string& label, const std::string& why)
{
    failedFile_ = label;
    reason_ = why;
    return false;
}

bool Conversion::walk(WorkFile& f, const std::function<bool(WorkFile&)>& convert, const Progress& progress,
                      const Narrow* narrow)
{
    data::File& file = f.file();
    const int64_t total = file.records();
    int64_t done = 0;
    auto at = [&](const std::vector<int>& fields) {
        std::vector<const void*> out;
        for (int i : fields)
            out.push_back(data::fieldAddress(f.desc(), f.record(), uint16_t(i), 0));
        return data::Fields(std::move(out));
    };
    const data::Fields reads = at(narrow ? narrow->reads : std::vector<int>{}),
                       writes = at(narrow ? narrow->writes : std::vector<int>{});
    if ((narrow ? file.set(reads) : file.set()) != 0)
        return fail(f.label(), data::errorWithCode());
    for (;;) {
        const int r = file.next();
        if (r == data::NoRecordErr)
            break;
        if (r != 0)
            return fail(f.label(), data::errorWithCode());
        ++done;
        bool changed = false;
        try {
            changed = convert(f);
        } catch (const std::exception& e) { // a value that does not fit its field
            return fail(f.label(), e.what());
        }
        if (changed) {
            if ((narrow ? file.put(writes) : file.put()) != 0)
                return fail(f.label(), data::errorWithCode());
            ++written_;
        }
        if (progress)
            progress(f, done, total);
    }
    return true;
}

bool Conversion::commit()
{
    if (!begun_)
        return fail("", "no transaction");
    begun_ = false;
    // The commit writes what the run changed in every file into the company's database.
    if (data::commit() != 0)
        return fail("company.db", data::errorWithCode());
    return true;
}

void Conversion::rollback()
{
    if (begun_) {
        begun_ = false;
        (void)data::rollback(); // a failed rollback still ends the transaction: nothing is kept
    }
}

void Conversion::release()
{
    rollback();
    files_.clear();
}

} // namespace crvm2::maint
