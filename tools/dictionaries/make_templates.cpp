// make_jccode_templates FOLDER: writes the three cost-code dictionary templates into FOLDER,
// each a data file of the dictionary's layout holding one of the shipped code sets, in code order.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "crvdata/JCCODE.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/storage.h"
#include "tools/dictionaries/dictionary_lists.h"

namespace fs = std::filesystem;
namespace data = crv::data;

namespace {

bool fail(const std::string& what)
{
    std::fprintf(stderr, "make_jccode_templates: %s\n", what.c_str());
    return false;
}

// Made in a folder of its own as a company database would be, then made a single file that
// opens read-only anywhere (no write-ahead log beside it) and moved to its name.
bool writeTemplate(const fs::path& folder, const std::string& name, std::span<const dictionaries::Code> codes)
{
    const fs::path work = folder / (name + ".work");
    std::error_code ec;
    fs::remove_all(work, ec);
    fs::create_directories(work, ec);
    if (ec)
        return fail(work.string() + ": " + ec.message());
    {
        int err = 0;
        auto s = data::openSqliteStorage(work.string(), data::Opening::Create, err);
        if (!s || s->prepareCompany() || s->prepareTable(crvdata::JCCODE_desc) || s->begin(5))
            return fail(name + ": " + data::errorWithCode());
        for (const dictionaries::Code& c : codes) {
            crvdata::JCCODE_Record r{};
            r.CostCode = c.code;
            r.Description = c.description;
            data::RowPos pos;
            if (s->insert(crvdata::JCCODE_desc, &r, pos))
                return fail(name + ": " + data::errorWithCode());
        }
        if (s->commit())
            return fail(name + ": " + data::errorWithCode());
    }
    const fs::path db = work / "company.db";
    sqlite3* h = nullptr;
    const bool ok = sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                    sqlite3_exec(h, "PRAGMA journal_mode=DELETE; VACUUM;", nullptr, nullptr, nullptr) == SQLITE_OK;
    const std::string why = h ? sqlite3_errmsg(h) : "cannot open";
    if (sqlite3_close(h) != SQLITE_OK || !ok)
        return fail(name + ": " + why);
    fs::rename(db, folder / name, ec);
    if (ec)
        return fail(name + ": " + ec.message());
    fs::remove_all(work, ec);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return fail("usage: make_jccode_templates FOLDER"), 2;
    const fs::path folder = argv[1];
    const bool ok = writeTemplate(folder, "JCCode (Standard CSI).tpl", dictionaries::standardCsi()) &&
                    writeTemplate(folder, "JCCode (Extended CSI).tpl", dictionaries::expandedCsi()) &&
                    writeTemplate(folder, "JCCode (Xactware).tpl", dictionaries::xactimate());
    return ok ? 0 : 1;
}
