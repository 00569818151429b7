#pragma once
// The records the cash-sales, credit-card, inventory and lien-waiver windows look up, a dump of
// the whole database to show that nothing changed, and triggers that make a write fail.
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "crvdata/APBATCH.h"
#include "crvdata/APLIMITS.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/INMASTER.h"
#include "crvdata/NOTES.h"
#include "harness.h"

namespace setuptest {

class CashCompany : public Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        using namespace crvdata;
        ASSERT_EQ(GLMASTER.open(), 0);
        for (const char* a : {"1000-00", "1010-00", "1020-00", "1030-00", "1040-00", "1300", "5000-00"}) {
            GLMASTER.clear();
            GLM.AccountNumber = a;
            GLM.Description = std::string("Account ") + a;
            ASSERT_EQ(GLMASTER.add(), 0) << crv::data::error();
        }
        GLMASTER.close();
        ASSERT_EQ(APBATCH.open(), 0);
        for (const char* b : {"12", "40"}) {
            APBATCH.clear();
            APB.BatchID = b;
            ASSERT_EQ(APBATCH.add(), 0);
        }
        APBATCH.close();
        ASSERT_EQ(APVENDOR.open(), 0);
        for (uint32_t v : {501u, 733u}) {
            APVENDOR.clear();
            APV.VendorID = v;
            APV.VendorName = "State Tax Board " + std::to_string(v);
            ASSERT_EQ(APVENDOR.add(), 0);
        }
        APVENDOR.close();
    }

    std::filesystem::path ini() const { return std::filesystem::path(std::string(crvdata::INIPATH.clip())) / "CNSetup.ini"; }

    void sql(const std::string& statement)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(company_->database().c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }

    // Every row of every table, in row order.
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
};

} // namespace setuptest
