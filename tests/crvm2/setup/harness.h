#pragma once
// A company with a signed-on user who may set up, and the settings windows run headless.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "crvdata/SYSTEMS.h"
#include "crvdata/SYSTEMS2.h"
#include "crvdata/USERFILE.h"
#include "crvdata/USERLOG.h"
#include "crvdata/files.h"
#include "crvm2/frame/clipboard_menu.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/record_history.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/platform/runtime/data/fixture.h"

namespace setuptest {

struct Run {
    std::unique_ptr<crv::HeadlessDisplay> display;
    int response = 0;
    const std::string& reading(const std::string& name) const { return display->reading(name); }
    std::string transcript() const
    {
        std::string t;
        for (const std::string& l : display->transcript())
            t += l + "\n";
        return t;
    }
};

inline Run run(std::function<void()> proc, crv::Script script, int request = 0)
{
    Run r;
    r.display = std::make_unique<crv::HeadlessDisplay>(std::move(script));
    crv::runMain([&] {
        crvdata::GLOBALREQUEST = uint8_t(request);
        proc();
        r.response = crvdata::GLOBALRESPONSE;
    });
    r.display->check();
    return r;
}

struct LogRow {
    std::string user, activity, text;
    int32_t date = 0, time = 0;
};

class Company : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS"); // the secret store is the private file
        ASSERT_EQ(::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1), 0);
        crvdata::registerAllFiles();
        company_ = std::make_unique<crv::test::TempCompany>();
        crvdata::resetGlobals();
        crv::test::openAsProgram(company_->path());
        crv::history::clear();
        crvm2::installClipboardMenu();
        addUser("ADM", 1, 1);
        crvdata::USERID = "ADM"; // signed on
    }
    void TearDown() override
    {
        crvm2::removeClipboardMenu();
        using namespace crvdata;
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&USERFILE, &SYSTEMS, &SYSTEMS2, &USERLOG})
            while (f->isOpen())
                f->close();
        company_.reset();
    }

    void addUser(const char* id, uint8_t setup, uint8_t payroll)
    {
        using namespace crvdata;
        ASSERT_EQ(USERFILE.open(), 0);
        USERFILE.clear();
        USR.UserID = id;
        USR.SETUPACCESS = setup;
        USR.PAYROLLSETUPACCESS = payroll;
        ASSERT_EQ(USERFILE.add(), 0) << crv::data::error();
        USERFILE.close();
    }

    // The company's settings record, logging switched on or off, as the program opens it.
    void settings(uint8_t logging, const std::function<void(crvdata::SYSTEMS_Record&)>& fill = {})
    {
        crv::test::writeSettings([&](crvdata::SYSTEMS_Record& s) {
            s.CompanyName = "Harbor Builders";
            s.LOGUSERACTIVITY = logging;
            if (fill)
                fill(s);
        });
    }

    std::vector<LogRow> log()
    {
        using namespace crvdata;
        std::vector<LogRow> out;
        EXPECT_EQ(USERLOG.open(), 0);
        USERLOG.set(USERLOG.KeyLogID);
        while (USERLOG.next() == 0)
            out.push_back({std::string(USL.UserID.clip()), std::string(USL.Activity.clip()), std::string(USL.Text.clip()),
                           USL.Date.days, USL.Time.ticks});
        USERLOG.close();
        return out;
    }
    std::vector<std::string> logTexts()
    {
        std::vector<std::string> out;
        for (const LogRow& r : log())
            out.push_back(r.text);
        return out;
    }

    // Reads the stored settings record on this thread.
    crvdata::SYSTEMS_Record stored()
    {
        using namespace crvdata;
        EXPECT_EQ(SYSTEMS.open(), 0);
        SYSTEMS.set();
        const bool had = SYSTEMS.next() == 0;
        SYSTEMS_Record r = SYS;
        if (!had)
            r = SYSTEMS_Record{};
        SYSTEMS.close();
        return r;
    }
    int64_t systemsCount()
    {
        using namespace crvdata;
        EXPECT_EQ(SYSTEMS.open(), 0);
        const int64_t n = SYSTEMS.records();
        SYSTEMS.close();
        return n;
    }

    // Every row of every table of the company's database, in row order: what a run left.
    std::string dump()
    {
        sqlite3* db = nullptr;
        std::string out;
        EXPECT_EQ(sqlite3_open_v2(company_->database().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* tables = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", -1, &tables, nullptr);
        while (sqlite3_step(tables) == SQLITE_ROW) {
            const std::string table = reinterpret_cast<const char*>(sqlite3_column_text(tables, 0));
            out += "[" + table + "]\n";
            sqlite3_stmt* rows = nullptr;
            if (sqlite3_prepare_v2(db, ("SELECT * FROM \"" + table + "\" ORDER BY rowid").c_str(), -1, &rows, nullptr) !=
                SQLITE_OK)
                continue;
            while (sqlite3_step(rows) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(rows); ++c) {
                    const unsigned char* t = sqlite3_column_text(rows, c);
                    out += t ? reinterpret_cast<const char*>(t) : "NULL";
                    out += "|";
                }
                out += "\n";
            }
            sqlite3_finalize(rows);
        }
        sqlite3_finalize(tables);
        sqlite3_close(db);
        return out;
    }

    crv::test::TempFolder config_{"crv-config-"};
    std::unique_ptr<crv::test::TempCompany> company_;
};

inline std::string line(const std::string& reading, const std::string& start)
{
    size_t at = reading.rfind(start, 0) == 0 ? 0 : reading.find("\n" + start);
    if (at == std::string::npos)
        return {};
    at += reading[at] == '\n';
    return reading.substr(at, reading.find('\n', at) - at);
}

} // namespace setuptest
