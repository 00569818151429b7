#include "company_db.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <stdexcept>

namespace demotest {

Db::Db(const std::string& folder)
{
    const std::string path = (std::filesystem::path(folder) / "company.db").string();
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + path);
}

Db::~Db() { sqlite3_close_v2(db_); }

std::vector<std::string> Db::rows(const std::string& sql) const
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in: " + sql);
    std::vector<std::string> out;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const unsigned char* t = sqlite3_column_text(st, c);
            if (c)
                row += '|';
            if (t)
                row += reinterpret_cast<const char*>(t);
        }
        out.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in: " + sql);
    return out;
}

std::string Db::text(const std::string& sql) const
{
    auto r = rows(sql);
    return r.empty() ? std::string() : r[0].substr(0, r[0].find('|'));
}

int64_t Db::one(const std::string& sql) const
{
    const std::string t = text(sql);
    return t.empty() ? 0 : std::stoll(t);
}

crv::Date fixedToday() { return crv::date(12, 15, 2026); }

std::string generateInto(const std::string& name, demo::Size size, uint64_t seed, crv::Date today)
{
    const auto dir = std::filesystem::temp_directory_path() / ("crv-demo-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    demo::Options o;
    o.folder = dir.string();
    o.size = size;
    o.seed = seed;
    o.today = today;
    demo::Result r;
    std::string error;
    if (demo::generate(o, r, error))
        throw std::runtime_error("generation failed: " + error);
    return o.folder;
}

namespace {
struct Companies {
    std::map<std::string, std::string> folders;
    ~Companies()
    {
        for (auto& [size, folder] : folders)
            std::filesystem::remove_all(folder);
    }
};
Companies companies;
} // namespace

const std::string& company(const Books& books)
{
    static const std::string byHand = std::getenv("CRV_DEMO_FOLDER") ? std::getenv("CRV_DEMO_FOLDER") : "";
    if (!books.today)
        return byHand;
    auto it = companies.folders.find(books.name);
    if (it == companies.folders.end())
        it = companies.folders.emplace(books.name, generateInto(books.name, books.size, 7, books.today)).first;
    return it->second;
}

} // namespace demotest
