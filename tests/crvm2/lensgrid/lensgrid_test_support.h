#pragma once
// What the lensgrid tests share: a fresh company, a procedure run headless from a script, and
// SQL run on a company's database beside the data layer.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "crvdata/files.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/platform/runtime/data/fixture.h"

namespace lgsupport {

// A new company folder with every file registered and the globals reset, opened as the program opens it.
inline std::unique_ptr<crv::test::TempCompany> freshCompany()
{
    crvdata::registerAllFiles();
    auto company = std::make_unique<crv::test::TempCompany>();
    crvdata::resetGlobals();
    crv::test::openAsProgram(company->path());
    return company;
}

struct Run {
    std::unique_ptr<crv::HeadlessDisplay> display;
    std::string transcript() const
    {
        std::string t;
        for (const std::string& l : display->transcript())
            t += l + "\n";
        return t;
    }
    const std::string& reading(const std::string& name) const { return display->reading(name); }
};

// Runs proc on the main thread against the script and checks that the script was used up; with
// showTranscript a failed check also prints what the windows showed.
inline Run run(std::function<void()> proc, crv::Script script, bool showTranscript = false)
{
    Run r;
    r.display = std::make_unique<crv::HeadlessDisplay>(std::move(script));
    crv::runMain([&] { proc(); });
    try {
        r.display->check();
    } catch (...) {
        if (showTranscript)
            ADD_FAILURE() << r.transcript();
        throw;
    }
    return r;
}

// Runs SQL on a company's database beside the data layer (a trigger that injects a failure,
// a lock held as another station would hold it); returns the first column of each row.
inline std::vector<std::string> sql(const std::string& database, const std::string& statement)
{
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_open(database.c_str(), &db) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 5000);
        sqlite3_exec(
            db, statement.c_str(),
            [](void* out, int n, char** values, char**) {
                static_cast<std::vector<std::string>*>(out)->push_back(n && values[0] ? values[0] : "");
                return 0;
            },
            &rows, nullptr);
    }
    sqlite3_close(db);
    return rows;
}

} // namespace lgsupport
