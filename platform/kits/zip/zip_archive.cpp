#include "platform/kits/zip/zip_archive.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <zip.h>

#include "platform/runtime/files/byte_file.h"
#include "platform/runtime/files/database_file.h"
#include "platform/runtime/files/folder_lock.h"
#include "platform/runtime/files/safe_path.h"
#include "platform/runtime/files/safe_write.h"

namespace crv {

namespace fs = std::filesystem;

ZipArchive::ZipArchive() = default;

ZipArchive::~ZipArchive()
{
    if (zip_)
        close();
}

bool ZipArchive::fail(std::string message) const
{
    error_ = path_.filename().string() + ": " + message;
    return false;
}

bool ZipArchive::failFromZip() const { return fail(zip_strerror(zip_)); }

bool ZipArchive::open(const fs::path& path, Mode mode)
{
    if (zip_)
        discard();
    path_ = path;
    error_.clear();
    busy_ = false;
    if (mode == Update) {
        lock_ = lockWait_.count() >= 0 ? std::make_unique<FolderLock>(path, lockWait_) : std::make_unique<FolderLock>(path);
        if (!lock_->locked()) {
            const std::string why = lock_->error();
            busy_ = lock_->busy();
            lock_.reset();
            return fail("cannot lock the archive's folder: " + why);
        }
    }
    int code = 0;
    zip_ = zip_open(path.c_str(), mode == Update ? ZIP_CREATE : ZIP_RDONLY, &code);
    if (!zip_) {
        lock_.reset();
        zip_error_t err;
        zip_error_init_with_code(&err, code);
        const std::string text = zip_error_strerror(&err);
        zip_error_fini(&err);
        if (code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS || code == ZIP_ER_CRC)
            return fail("the archive is damaged (" + text + ")");
        if (code == ZIP_ER_NOENT)
            return fail("not found");
        return fail(text);
    }
    return true;
}

bool ZipArchive::validName(std::string_view member) const
{
    const std::string refusal = nameRefusal(member);
    return refusal.empty() || fail("member refused: " + refusal);
}

bool ZipArchive::applyLevel(int64_t index)
{
    const int rc = level_ <= 0 ? zip_set_file_compression(zip_, zip_uint64_t(index), ZIP_CM_STORE, 0)
                               : zip_set_file_compression(zip_, zip_uint64_t(index), ZIP_CM_DEFLATE,
                                                          zip_uint32_t(level_ > 9 ? 9 : level_));
    return rc == 0 || failFromZip();
}

bool ZipArchive::addFile(const fs::path& file, std::string_view member)
{
    if (!zip_)
        return fail("archive not open");
    const std::string name = member.empty() ? file.filename().string() : std::string(member);
    if (!validName(name))
        return false;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return fail("cannot add " + file.string() + (fs::exists(file, ec) ? ": not a regular file" : ": File Not Found"));
    if (IoResult r = refuseDatabaseFile(file); !r)
        return fail("cannot add " + file.string() + ": " + r.detail);
    if (const uintmax_t size = fs::file_size(file, ec); !ec && size > memberLimit_)
        return fail("cannot add " + file.string() + ": " + tooLarge(file.filename().string()));
    zip_source_t* src = zip_source_file(zip_, file.c_str(), 0, -1);
    if (!src)
        return failFromZip();
    const zip_int64_t index = zip_file_add(zip_, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(src);
        return failFromZip();
    }
    return applyLevel(index);
}

bool ZipArchive::addBytes(std::string_view member, std::string_view bytes)
{
    if (!zip_)
        return fail("archive not open");
    if (!validName(member))
        return false;
    if (bytes.size() > memberLimit_)
        return fail("cannot add " + std::string(member) + ": " + tooLarge(member));
    void* copy = std::malloc(bytes.empty() ? 1 : bytes.size());
    if (!copy)
        return fail("Insufficient Memory");
    std::memcpy(copy, bytes.data(), bytes.size());
    zip_source_t* src = zip_source_buffer(zip_, copy, bytes.size(), 1); // libzip frees the copy
    if (!src) {
        std::free(copy);
        return failFromZip();
    }
    const std::string name(member);
    const zip_int64_t index = zip_file_add(zip_, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(src);
        return failFromZip();
    }
    zip_file_set_mtime(zip_, zip_uint64_t(index), std::time(nullptr), 0);
    return applyLevel(index);
}

bool ZipArchive::contains(std::string_view member) const
{
    return zip_ && zip_name_locate(zip_, std::string(member).c_str(), 0) >= 0;
}

bool ZipArchive::remove(std::string_view member)
{
    if (!zip_)
        return fail("archive not open");
    const zip_int64_t index = zip_name_locate(zip_, std::string(member).c_str(), 0);
    if (index < 0)
        return fail("no member named " + std::string(member));
    return zip_delete(zip_, zip_uint64_t(index)) == 0 || failFromZip();
}

std::vector<ZipMember> ZipArchive::members() const
{
    std::vector<ZipMember> out;
    if (!zip_)
        return out;
    const zip_int64_t n = zip_get_num_entries(zip_, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(zip_, zip_uint64_t(i), 0, &st) != 0)
            continue; // deleted in this session
        ZipMember m;
        m.name = st.name;
        m.size = st.size;
        m.compressedSize = st.comp_size;
        if (st.valid & ZIP_STAT_MTIME) {
            std::tm tm{};
            if (localtime_r(&st.mtime, &tm)) {
                m.date = date(tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
                m.time = timeOf(tm.tm_hour, tm.tm_min, tm.tm_sec);
            }
        }
        out.push_back(std::move(m));
    }
    return out;
}

std::string ZipArchive::tooLarge(std::string_view member) const
{
    const std::string most = memberLimit_ >= (uint64_t(1) << 20) ? std::to_string(memberLimit_ >> 20) + " MB"
                                                                  : std::to_string(memberLimit_) + " bytes";
    return std::string(member) + " is larger than " + most + ", more than such a document can be";
}

bool ZipArchive::inflate(std::string_view member, const std::function<bool(const char*, size_t)>& sink) const
{
    if (!zip_)
        return fail("archive not open");
    const std::string name(member);
    zip_stat_t st;
    // What the directory says is refused before anything is inflated; what inflating gives is
    // counted too, as the directory may lie.
    if (zip_stat(zip_, name.c_str(), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && st.size > memberLimit_)
        return fail("cannot read member " + name + ": " + tooLarge(member));
    zip_file_t* f = zip_fopen(zip_, name.c_str(), 0);
    if (!f)
        return fail("cannot read member " + name + ": " + zip_strerror(zip_));
    char buf[65536];
    zip_int64_t n;
    uint64_t total = 0;
    std::string why;
    while ((n = zip_fread(f, buf, sizeof buf)) > 0) {
        total += uint64_t(n);
        if (total > memberLimit_) {
            why = tooLarge(member);
            break;
        }
        if (!sink(buf, size_t(n))) {
            zip_fclose(f);
            return false; // the sink has said why
        }
    }
    if (why.empty() && n < 0) {
        zip_error_t* e = zip_file_get_error(f);
        const int code = e ? zip_error_code_zip(e) : 0;
        why = code == ZIP_ER_CRC || code == ZIP_ER_INCONS || code == ZIP_ER_ZLIB
                  ? std::string("the archive is damaged (") + zip_file_strerror(f) + ")"
                  : std::string(zip_file_strerror(f));
    }
    zip_fclose(f);
    return why.empty() || fail("cannot read member " + name + ": " + why);
}

bool ZipArchive::read(std::string_view member, std::string& bytes) const
{
    bytes.clear();
    const bool ok = inflate(member, [&](const char* p, size_t n) {
        bytes.append(p, n);
        return true;
    });
    if (!ok)
        bytes.clear();
    return ok;
}

bool ZipArchive::extract(std::string_view member, const fs::path& folder) const
{
    const InsidePath target = joinInside(folder, member);
    if (!target)
        return fail("member refused: " + target.refusal);
    std::error_code ec;
    if (!member.empty() && (member.back() == '/' || member.back() == '\\')) {
        fs::create_directories(target.path, ec);
        return !ec || fail("cannot create " + target.path.string() + ": " + ec.message());
    }
    fs::create_directories(target.path.parent_path(), ec);
    const auto failed = [&](const IoResult& r) {
        return fail("cannot write " + target.path.string() + ": " + r.message + (r.detail.empty() ? "" : " (" + r.detail + ")"));
    };
    SafeWrite out;
    if (IoResult r = out.begin(target.path); !r)
        return failed(r);
    IoResult written = ioOk();
    const bool inflated = inflate(member, [&](const char* p, size_t n) {
        written = out.write(std::string_view(p, n));
        return written.ok() || failed(written);
    });
    if (!inflated) {
        out.abandon();
        return false;
    }
    if (IoResult r = out.commit(); !r)
        return failed(r);
    return true;
}

bool ZipArchive::extractAll(const fs::path& folder) const
{
    const std::vector<ZipMember> all = members();
    for (const ZipMember& m : all)
        if (const InsidePath p = joinInside(folder, m.name); !p)
            return fail("member refused: " + p.refusal);
    for (const ZipMember& m : all)
        if (!extract(m.name, folder))
            return false;
    return true;
}

bool ZipArchive::setComment(std::string_view comment)
{
    if (!zip_)
        return fail("archive not open");
    if (comment.size() > 65535)
        return fail("comment too long");
    return zip_set_archive_comment(zip_, comment.data(), zip_uint16_t(comment.size())) == 0 || failFromZip();
}

std::string ZipArchive::comment() const
{
    if (!zip_)
        return {};
    int len = 0;
    const char* c = zip_get_archive_comment(zip_, &len, 0);
    return c ? std::string(c, size_t(len)) : std::string();
}

bool ZipArchive::close()
{
    if (!zip_)
        return true;
    const bool ok = zip_close(zip_) == 0;
    if (!ok) {
        failFromZip();
        zip_discard(zip_);
    }
    zip_ = nullptr;
    lock_.reset();
    return ok;
}

void ZipArchive::discard()
{
    if (zip_)
        zip_discard(zip_);
    zip_ = nullptr;
    lock_.reset();
}

} // namespace crv
