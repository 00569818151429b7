#pragma once
// Test fixtures for anything on the data layer: a FileDesc built from a plain record struct,
// a file object over it, and a temporary company folder that is removed afterwards.
//
//   struct Row { int32_t ID{}; crv::Str<20> Name; };
//   const FileDesc& rowDesc()
//   {
//       return describe<Row>("TESTF", "TST", [](auto& x) {
//           x.field("ID", &Row::ID).field("Name", &Row::Name)
//               .key("KeyID", {"ID"}, Unique | AutoNumber).key("KeyName", {"-Name"}, NoCase);
//       });
//   }
//   rowDesc();             // registered before the company opens, so it gets the table
//   TempCompany company;
//   TestFile<Row> f(rowDesc());
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/data/company.h"
#include "platform/runtime/data/file.h"
#include "platform/runtime/data/layout.h"

namespace crv::test {

enum KeyFlags : unsigned { Dup = 0, Unique = 1, NoCase = 2, Primary = 4, AutoNumber = 8 };

template <class R>
class FileDescBuilder {
public:
    FileDescBuilder(const char* name, const char* prefix, const char* table = nullptr)
    {
        d_.name = name;
        d_.prefix = prefix;
        d_.table = table ? table : name;
        d_.recordSize = sizeof(R);
        d_.clearRecord = [](void* p) { *static_cast<R*>(p) = R(); };
    }

    template <class T>
    FileDescBuilder& field(const char* name, T R::*member)
    {
        static R sample;
        return add(name, crv::ref(sample.*member), offset(sample, &(sample.*member)), 1);
    }
    template <class T, size_t N>
    FileDescBuilder& field(const char* name, T (R::*member)[N])
    {
        static R sample;
        return add(name, crv::ref((sample.*member)[0]), offset(sample, &(sample.*member)[0]), N, sizeof(T));
    }

    // parts: field names, "-Name" for a descending component, "Name[3]" for an array element (1-based).
    FileDescBuilder& key(const char* name, std::initializer_list<std::string> parts, unsigned flags = Dup)
    {
        auto& ps = partStore_.emplace_back();
        for (std::string p : parts) {
            const bool desc = !p.empty() && p[0] == '-';
            if (desc)
                p.erase(0, 1);
            uint16_t element = 0;
            if (auto b = p.find('['); b != std::string::npos) {
                element = uint16_t(std::stoi(p.substr(b + 1)) - 1);
                p.erase(b);
            }
            ps.push_back({uint16_t(fieldIndex(p)), element, desc});
        }
        keys_.push_back({name, nullptr, uint16_t(ps.size()), bool(flags & Unique), bool(flags & NoCase),
                         bool(flags & Primary), bool(flags & AutoNumber)});
        return *this;
    }

    FileDescBuilder& relation(const char* child, const char* childKey, const char* parentKey, data::Rule onUpdate,
                              data::Rule onDelete)
    {
        rels_.push_back({child, childKey, parentKey, onUpdate, onDelete});
        return *this;
    }

    // The finished description; the builder must outlive its use (keep it static).
    const data::FileDesc& desc()
    {
        for (size_t k = 0; k < keys_.size(); ++k)
            keys_[k].parts = partStore_[k].data();
        d_.fields = fields_.data();
        d_.fieldCount = uint16_t(fields_.size());
        d_.keys = keys_.data();
        d_.keyCount = uint16_t(keys_.size());
        d_.relations = rels_.data();
        d_.relationCount = uint16_t(rels_.size());
        data::registerFile(&d_);
        return d_;
    }

private:
    static uint32_t offset(const R& r, const void* m)
    {
        return uint32_t(static_cast<const char*>(m) - reinterpret_cast<const char*>(&r));
    }
    FileDescBuilder& add(const char* name, VarRef r, uint32_t off, size_t dim, size_t elementSize = 0)
    {
        const uint32_t size = r.kind == Kind::String ? uint32_t(sizeof(std::string))
                              : elementSize && r.kind != Kind::Str && r.kind != Kind::CStr ? uint32_t(elementSize)
                                                                                              : r.size;
        fields_.push_back({name, r.kind, off, r.kind == Kind::Str || r.kind == Kind::CStr ? r.size : size, r.digits,
                           r.places, uint16_t(dim), 1, r.kind == Kind::String, ""});
        return *this;
    }
    int fieldIndex(const std::string& n) const
    {
        for (size_t i = 0; i < fields_.size(); ++i)
            if (n == fields_[i].name)
                return int(i);
        std::abort(); // a fixture names a field it does not have
    }

    data::FileDesc d_{};
    std::vector<data::FieldDesc> fields_;
    std::vector<data::KeyDesc> keys_;
    std::deque<std::vector<data::KeyPart>> partStore_;
    std::vector<data::RelationDesc> rels_;
};

// The description built once by build(builder) and registered; every call site (each lambda)
// has its own.
template <class R, class Build>
const data::FileDesc& describe(const char* name, const char* prefix, Build build, const char* table = nullptr)
{
    static FileDescBuilder<R> b(name, prefix, table);
    static const data::FileDesc& d = (build(b), b.desc());
    return d;
}

// A file object with its own buffer, as the generated classes have.
template <class R>
class TestFile : public data::File {
public:
    explicit TestFile(const data::FileDesc& d) : File(d, &rec) {}
    data::KeyRef key(std::string_view name) const
    {
        for (uint16_t k = 0; k < desc().keyCount; ++k)
            if (name == desc().keys[k].name)
                return {k};
        return {};
    }
    R rec;
};

// A fresh empty folder, removed at the end.
class TempFolder {
public:
    explicit TempFolder(const char* prefix = "crv-folder-")
    {
        // In the test program's own folder where it has one, so a killed run leaves nothing in /tmp.
        const char* own = std::getenv("TEST_TMPDIR");
        const std::filesystem::path base = (own && *own) ? std::filesystem::path(own) : std::filesystem::temp_directory_path();
        std::string tmpl = (base / (std::string(prefix) + "XXXXXX")).string();
        if (!mkdtemp(tmpl.data()))
            std::abort();
        path_ = tmpl;
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string database() const { return path_ + "/company.db"; }

private:
    std::string path_;
};

// A fresh company folder, current for every thread, with the given files' tables; removed at the end.
class TempCompany : public TempFolder {
public:
    TempCompany() : TempFolder("crv-company-")
    {
        if (data::createCompany(path()) != 0)
            std::abort();
    }
};

} // namespace crv::test
