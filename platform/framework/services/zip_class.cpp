#include "platform/framework/services/zip_class.h"

#include <system_error>

namespace crv {

bool ZipClass::ok(bool done)
{
    error_ = done ? std::string() : zip_.error();
    return done;
}

bool ZipClass::open(const std::filesystem::path& path, int level)
{
    zip_.setLevel(level);
    return ok(zip_.open(path, ZipArchive::Update));
}

bool ZipClass::create(const std::filesystem::path& path, std::string_view comment, int level)
{
    if (!open(path, level))
        return false;
    for (const ZipMember& m : zip_.members())
        if (!ok(zip_.remove(m.name)))
            return false;
    return setComment(comment);
}

bool ZipClass::addFile(const std::filesystem::path& file, std::string_view member)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error_ = "File Not Found: " + file.string();
        return false;
    }
    return ok(zip_.addFile(file, member));
}

bool ZipClass::addBytes(std::string_view member, std::string_view bytes) { return ok(zip_.addBytes(member, bytes)); }
bool ZipClass::deleteMember(std::string_view member) { return ok(zip_.remove(member)); }
bool ZipClass::close() { return ok(zip_.close()); }

bool UnzipClass::ok(bool done) const
{
    error_ = done ? std::string() : zip_.error();
    return done;
}

bool UnzipClass::open(const std::filesystem::path& path) { return ok(zip_.open(path, ZipArchive::Read)); }

std::vector<std::string> UnzipClass::names() const
{
    std::vector<std::string> out;
    for (const ZipMember& m : zip_.members())
        out.push_back(m.name);
    return out;
}

bool UnzipClass::extract(std::string_view member, const std::filesystem::path& folder) const
{
    if (member == "*.*" || member == "*")
        return ok(zip_.extractAll(folder));
    return ok(zip_.extract(member, folder));
}

} // namespace crv
