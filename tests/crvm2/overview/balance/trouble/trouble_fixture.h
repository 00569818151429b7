#pragma once
// A company whose settings name the control accounts, ledger lines added one by one, and the
// scans and the suspect list run headless.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "crvdata/GLTRANS.h"
#include "crvdata/SYSTEMS.h"
#include "crvdata/catalog.h"
#include "crvm2/frame/clipboard_menu.h"
#include "crvm2/frame/report/report_flags.h"
#include "crvm2/overview/balance/trouble/scans.h"
#include "crvm2/overview/balance/trouble/trouble_list.h"
#include "crvm2/overview/balance/trouble/trouble_queue.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/kits/graph/draw.h"
#include "platform/kits/previewer/printing.h"
#include "platform/runtime/report/page_queue.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/platform/runtime/data/fixture.h"
#include "tests/platform/crvdata/open_company.h"

namespace suspecttest {

namespace fs = std::filesystem;
using namespace crvdata;

struct Line {
    const char* account;
    const char* journal;
    char side = 'D';
    const char* amount = "100.00";
    const char* job = "";
    char costType = ' ';
    char subsidiary = ' ';
    uint8_t status = 0;
};

class SuspectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        crv::graph::ensureGraphApplication(); // the report measures its texts with the fonts
        crvdata::registerAllFiles();
        company = std::make_unique<crv::test::TempCompany>();
        crvdata::resetGlobals();
        crv::test::openAsProgram(company->path());
        CLOSEALL = 0;
        crvm2::ReportPdfWanted = crvm2::ReportViewPdf = 0;
        crv::report::setReportTempFolder(fs::path(company->path()) / "pages");
        crv::previewer::clearPrintLog();
        crvm2::TroubleQueue().free();
        crvm2::TroubleScanKind = "";
        crvm2::installClipboardMenu();
        settings([](SYSTEMS_Record&) {});
    }
    void TearDown() override
    {
        crvm2::removeClipboardMenu();
        for (crv::data::File* f : {static_cast<crv::data::File*>(&GLTRANS), static_cast<crv::data::File*>(&SYSTEMS)})
            while (f->isOpen())
                f->close();
        crvm2::TroubleQueue().free();
        company.reset();
    }

    // The company's one settings record: the control accounts, then what the test changes.
    void settings(const std::function<void(SYSTEMS_Record&)>& change)
    {
        ASSERT_EQ(SYSTEMS.open(), 0);
        SYSTEMS.set();
        const bool have = SYSTEMS.next() == 0;
        if (!have)
            SYSTEMS.clear();
        SYS.CompanyName = "Harbor Builders";
        SYS.AccountsReceivableTrade = "1200";
        SYS.RetentionReceivable = "1210";
        SYS.AccountsPayable = "2000";
        SYS.SubcontractsPayable = "2010";
        SYS.RetentionPayable = "2020";
        SYS.LaborOpen = "5000";
        SYS.MaterialOpen = "5100";
        SYS.SubcontractOpen = "5200";
        SYS.EquipmentOpen = "5300";
        SYS.GeneralOpen = "5400";
        SYS.BurdenOpen = "5500";
        change(SYS);
        ASSERT_EQ(have ? SYSTEMS.put() : SYSTEMS.add(), 0);
        SYSTEMS.close();
        crv::test::reopenAsProgram();
    }

    // The record id of the line added.
    uint32_t add(const Line& l)
    {
        EXPECT_EQ(GLTRANS.open(), 0);
        GLTRANS.clear();
        GLTRANS.primeAutoInc();
        GLT.AccountNumber = l.account;
        GLT.JournalID = l.journal;
        GLT.JournalNo = int(++journalNo);
        GLT.LineNo = 1;
        GLT.FiscalPeriod = 14;
        GLT.FiscalPeriodLabel = "02/27";
        GLT.TransDate = crv::Date(80000);
        GLT.CreditDebit = std::string(1, l.side);
        GLT.Amount = *crv::Number::parse(l.amount);
        GLT.JobID = l.job;
        GLT.CostType = std::string(1, l.costType);
        GLT.SubsidiaryID = std::string(1, l.subsidiary);
        GLT.SubsidiaryCode = *l.job ? "01-100" : "";
        GLT.TroubleStatus = l.status;
        EXPECT_EQ(GLTRANS.add(), 0) << crv::data::error();
        const uint32_t id = GLT.RecordID;
        GLTRANS.close();
        return id;
    }

    int64_t q(const std::string& sql)
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(company->database().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        int64_t v = -1;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            v = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(db);
        return v;
    }
    // Another station's write, through its own connection.
    void otherStation(const std::string& sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(company->database().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }

    std::unique_ptr<crv::HeadlessDisplay> display;
    std::string transcript() const
    {
        std::string t;
        for (const std::string& l : display->transcript())
            t += l + "\n";
        return t;
    }
    void run(crv::Script s, const std::function<void()>& proc)
    {
        display = std::make_unique<crv::HeadlessDisplay>(std::move(s));
        crv::runMain(proc);
        display->check();
    }
    // A scan that does not pause; the list, when it opens, is read as "list" and closed.
    void scan(char kind, bool expectList = true)
    {
        crv::Script s;
        s.outside.answer("&No", "Pause at each suspect transaction?");
        if (expectList)
            s.window("Suspect GL Transactions").read("list").press("&Close");
        else
            s.outside.answer("OK", "No Suspect Transactions Found.");
        run(s, [kind] { crvm2::runTroubleScan(kind); });
    }
    // (record id, type) of each queue entry in queue order.
    std::vector<std::pair<uint32_t, int>> found() const
    {
        std::vector<std::pair<uint32_t, int>> v;
        const crvm2::TroubleQueueType& tq = crvm2::TroubleQueue();
        for (size_t i = 1; i <= tq.records(); ++i)
            v.emplace_back(tq.entry(i).TRANSRECORDID, tq.entry(i).TROUBLETYPE);
        std::sort(v.begin(), v.end());
        return v;
    }

    std::unique_ptr<crv::test::TempCompany> company;
    int journalNo = 0;
};

} // namespace suspecttest
