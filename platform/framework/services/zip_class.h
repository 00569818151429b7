#pragma once
// The framework's zip archive classes over the zip kit: ZipClass (ZIPCLASSTYPE) writes an
// archive, UnzipClass (UNZIPCLASSTYPE) reads one. Member names never reach outside the folder
// they are extracted to.
//
//   ZipClass zip;
//   if (!zip.open(path) || !zip.addFile(doc) || !zip.close()) show(zip.error());
//   UnzipClass unzip;
//   unzip.open(path) && unzip.extract("*.*", folder);
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kits/zip/zip_archive.h"

namespace crv {

class ZipClass {
public:
    // Opens for changes, creating the archive when it does not exist; level 0 stores members.
    bool open(const std::filesystem::path& path, int level = 6);
    // A new archive in place of any old one.
    bool create(const std::filesystem::path& path, std::string_view comment = {}, int level = 6);
    bool addFile(const std::filesystem::path& file, std::string_view member = {});
    bool addBytes(std::string_view member, std::string_view bytes);
    bool deleteMember(std::string_view member);
    bool contains(std::string_view member) const { return zip_.contains(member); }
    std::vector<ZipMember> members() const { return zip_.members(); }
    bool setComment(std::string_view comment) { return ok(zip_.setComment(comment)); }
    // Writes the archive; false with error() when it could not (the old archive stays).
    bool close();
    void discard() { zip_.discard(); }
    bool isOpen() const { return zip_.isOpen(); }
    const std::string& error() const { return error_; }

private:
    bool ok(bool done);
    ZipArchive zip_;
    std::string error_;
};

class UnzipClass {
public:
    bool open(const std::filesystem::path& path);
    std::vector<ZipMember> members() const { return zip_.members(); }
    std::vector<std::string> names() const;
    bool contains(std::string_view member) const { return zip_.contains(member); }
    bool read(std::string_view member, std::string& bytes) const { return ok(zip_.read(member, bytes)); }
    // One member, or every member for "*.*" (then nothing is written when any name is refused).
    bool extract(std::string_view member, const std::filesystem::path& folder) const;
    void close() { zip_.discard(); }
    const std::string& error() const { return error_; }

private:
    bool ok(bool done) const;
    ZipArchive zip_;
    mutable std::string error_;
};

using ZIPCLASSTYPE = ZipClass;
using UNZIPCLASSTYPE = UnzipClass;

} // namespace crv
