// The generated catalog as a whole: every file registered, every field the module names present,
// descriptions that agree with the record structs, a table and an index per key in storage.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "crvdata/files.h"
#include "platform/runtime/data/storage.h"

namespace fs = std::filesystem;
using crv::data::FileDesc;

namespace {

std::string upper(std::string s)
{
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::vector<const FileDesc*> registered()
{
    crvdata::registerAllFiles();
    size_t n = 0;
    const FileDesc* const* all = crv::data::allFiles(n);
    return {all, all + n};
}

bool names(const FileDesc& d, const std::string& word)
{
    for (uint16_t i = 0; i < d.fieldCount; ++i)
        if (upper(d.fields[i].name) == upper(word))
            return true;
    for (uint16_t i = 0; i < d.keyCount; ++i)
        if (upper(d.keys[i].name) == upper(word))
            return true;
    return false;
}

} // namespace

TEST(Catalog, RegistersOneDescriptionPerSchema)
{
    size_t schemas = 0;
    for (const auto& e : fs::directory_iterator(fs::path(CRV_SOURCE_DIR) / "platform/crvdata/schema"))
        schemas += e.path().extension() == ".schema";
    auto files = registered();
    std::set<std::string> distinct;
    for (const FileDesc* d : files)
        distinct.insert(d->name);
    EXPECT_EQ(distinct.size(), schemas);
    for (const char* name : {"PDSUB", "PDSUBDET", "CRHEADER", "GLTRANS", "GLTRANSALIAS", "SYSTEMS", "USERFILE"})
        EXPECT_NE(crv::data::findFile(name), nullptr) << name;
    EXPECT_EQ(crv::data::findPrefix("PDS"), &crvdata::PDSUB_desc);
}

// Prefixes the module uses that are not data files, with why.
const std::map<std::string, std::string> notDataFiles = {
    {"ACCESS", "manager"},   {"RELATE", "manager"}, {"CRVM2", "procedure"}, {"DQ", "queue"},   {"FQ", "queue"},
    {"MJQ", "queue"},        {"FIL", "queue"},      {"DFIL", "queue"},      {"BI", "textfile"}, {"MM", "global"},
    {"LOC", "local"},        {"MOD", "module"},     {"GLO", "global"},
};

TEST(Catalog, EveryFieldTheModuleNamesIsDeclared)
{
    registered();
    std::ifstream in(fs::path(CRV_SOURCE_DIR) / "tests/platform/crvdata/catalog/referenced_fields.txt");
    ASSERT_TRUE(in) << "referenced_fields.txt is missing";
    int checked = 0;
    std::set<std::string> unknownPrefixes;
    std::vector<std::string> missing;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string prefix, field;
        if (line.empty() || line[0] == '#' || !(words >> prefix >> field) || notDataFiles.count(prefix))
            continue;
        const FileDesc* d = crv::data::findPrefix(prefix);
        if (!d)
            unknownPrefixes.insert(prefix);
        else if (!names(*d, field))
            missing.push_back(prefix + ":" + field + " in " + d->name);
        ++checked;
    }
    EXPECT_GT(checked, 2000);
    EXPECT_TRUE(unknownPrefixes.empty()) << "first unknown prefix: " << *unknownPrefixes.begin();
    EXPECT_TRUE(missing.empty()) << missing.size() << " undeclared, first " << missing.front();
}

TEST(Catalog, DescriptionsAgreeWithTheirRecords)
{
    for (const FileDesc* d : registered()) {
        SCOPED_TRACE(d->name);
        ASSERT_GT(d->fieldCount, 0);
        uint32_t end = 0;
        std::set<std::string> seen;
        for (uint16_t i = 0; i < d->fieldCount; ++i) {
            const auto& f = d->fields[i];
            EXPECT_TRUE(seen.insert(upper(f.name)).second) << f.name;
            EXPECT_GE(f.offset, end) << f.name << " overlaps the field before it";
            uint32_t bytes = f.blob ? sizeof(std::string) : f.size * f.dim * f.dim2;
            end = f.offset + bytes;
            EXPECT_LE(end, d->recordSize) << f.name;
        }
        for (uint16_t k = 0; k < d->keyCount; ++k)
            for (uint16_t p = 0; p < d->keys[k].partCount; ++p)
                ASSERT_LT(d->keys[k].parts[p].field, d->fieldCount) << d->keys[k].name;
        for (uint16_t r = 0; r < d->relationCount; ++r) {
            const auto& rel = d->relations[r];
            const FileDesc* child = crv::data::findFile(rel.child);
            ASSERT_NE(child, nullptr) << rel.child;
            EXPECT_TRUE(names(*child, rel.childKey)) << rel.childKey;
            EXPECT_TRUE(names(*d, rel.parentKey)) << rel.parentKey;
        }
        if (std::string(d->table) != d->name) { // an alias: its base's table and layout
            const FileDesc* base = crv::data::findFile(d->table);
            ASSERT_NE(base, nullptr);
            EXPECT_EQ(d->fields, base->fields);
            EXPECT_EQ(d->keys, base->keys);
            EXPECT_EQ(d->recordSize, base->recordSize);
        }
    }
}

TEST(Catalog, RecordBuffersClearAndBelongToTheirThread)
{
    crvdata::PDS.SubID = 7;
    crvdata::PDS.Number = "S-1";
    crvdata::PDS.Notes1 = "note";
    crvdata::PDS.DueDate = 80000;
    EXPECT_EQ(crvdata::PDSUB.record(), &crvdata::PDS);

    uint32_t seenElsewhere = 99;
    std::thread([&] { seenElsewhere = crvdata::PDS.SubID; }).join();
    EXPECT_EQ(seenElsewhere, 0u);

    crvdata::PDSUB.desc().clearRecord(&crvdata::PDS);
    EXPECT_EQ(crvdata::PDS.SubID, 0u);
    EXPECT_TRUE(crvdata::PDS.Number.blank());
    EXPECT_EQ(crvdata::PDS.Number.view(), std::string(15, ' '));
    EXPECT_TRUE(crvdata::PDS.Notes1.blank());
    EXPECT_EQ(crvdata::PDS.DueDate, 0);

    // An alias is a second buffer over the same layout.
    crvdata::GLT.JobID = "J1";
    EXPECT_TRUE(crvdata::GLTA1.JobID.blank());
    EXPECT_EQ(&crvdata::GLTRANSALIAS_desc.fields[0], &crvdata::GLTRANS_desc.fields[0]);
}

TEST(Catalog, StorageCreatesEveryTableAndIndex)
{
    fs::path dir = fs::temp_directory_path() / ("crvdata_catalog_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::map<std::string, std::set<std::string>> expected; // table -> index names
    {
        int err = 0;
        auto storage = crv::data::openSqliteStorage(dir.string(), crv::data::Opening::Create, err);
        ASSERT_TRUE(storage) << err;
        for (const FileDesc* d : registered()) {
            ASSERT_EQ(storage->prepareTable(*d), 0) << d->name;
            auto& idx = expected[d->table];
            for (uint16_t k = 0; k < d->keyCount; ++k)
                idx.insert(upper(std::string(d->table) + "_" + d->keys[k].name));
        }
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((dir / "company.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::map<std::string, std::set<std::string>> found;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT type, name, tbl_name FROM sqlite_master WHERE type IN ('table','index') AND name NOT LIKE 'sqlite_%'", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::string type = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string table = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        if (type == "index")
            found[table].insert(upper(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
        else
            found[table];
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    for (const auto& [table, indexes] : expected) {
        ASSERT_TRUE(found.count(table)) << table;
        for (const auto& i : indexes)
            EXPECT_TRUE(found[table].count(i)) << i;
    }
    fs::remove_all(dir);
}

// Keys whose components the module relies on, as "FILE KEY part part ..." with "-" for descending.
TEST(Catalog, KeysHaveTheComponentsTheirUsersRelyOn)
{
    const char* cases[] = {
        "JCCOST KeyJobCodeType JobID CostCode CostType",
        "GLRECDET KeyAccDate GLAccount -Date",
        "GLRECDET KeyAccFitDate GLAccount FitID Date",
        "GLBAL KeyAccountFP AccountNumber FiscalPeriod",
        "GLTRANS KeyAccountCleared AccountNumber -ClearedStatus",
        "CRLIMITS KeyReportID ReportID Order",
        "IMAGES KeyTypeNumericID Type NumericID",
        "NOTES KeyEntityID FileName EntityID",
        "GLFISCAL KeyFiscalPeriodDown -FiscalPeriod",
        "PDSUBDET KeySubID SubID",
    };
    registered();
    for (const char* c : cases) {
        std::istringstream words(c);
        std::string file, key, part;
        words >> file >> key;
        const FileDesc* d = crv::data::findFile(file);
        ASSERT_NE(d, nullptr) << c;
        const crv::data::KeyDesc* k = nullptr;
        for (uint16_t i = 0; i < d->keyCount; ++i)
            if (key == d->keys[i].name)
                k = &d->keys[i];
        ASSERT_NE(k, nullptr) << c;
        std::string got;
        for (uint16_t p = 0; p < k->partCount; ++p)
            got += std::string(p ? " " : "") + (k->parts[p].descending ? "-" : "") + d->fields[k->parts[p].field].name;
        EXPECT_EQ(file + " " + key + " " + got, c);
    }
}
