#pragma once
// A company with users and one view of a ledger report type under design, the designer's
// working data as the report view prepares it, and the whole database as text.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "crvdata/CRHEADER.h"
#include "crvdata/CRLIMITS.h"
#include "crvdata/IMAGES.h"
#include "crvdata/LIMLIST.h"
#include "crvdata/USERFILE.h"
#include "crvdata/files.h"
#include "crvm2/lensgrid/designer/designer.h"
#include "crvm2/lensgrid/designer/designer_data.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/crvm2/lensgrid/lensgrid_test_support.h"
#include "tests/platform/runtime/data/fixture.h"

namespace lgdesign {

using namespace crvdata;
using namespace crvm2::lensgrid;

using lgsupport::Run;

// A failed script here also prints what the windows showed.
inline Run run(std::function<void()> proc, crv::Script script)
{
    return lgsupport::run(std::move(proc), std::move(script), true);
}

// Every row of every table, row ids and versions included, in row order; with contentOnly the
// rows' values alone, sorted.
inline std::string dumpDatabase(const std::string& database, bool contentOnly = false)
{
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open(database.c_str(), &db) != SQLITE_OK)
        return "cannot open";
    std::vector<std::string> tables;
    sqlite3_exec(
        db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name",
        [](void* t, int, char** v, char**) {
            static_cast<std::vector<std::string>*>(t)->push_back(v[0]);
            return 0;
        },
        &tables, nullptr);
    for (const std::string& t : tables) {
        out += "== " + t + "\n";
        struct Rows {
            bool contentOnly;
            std::vector<std::string> lines;
        } rows{contentOnly, {}};
        sqlite3_exec(
            db, ("SELECT * FROM \"" + t + "\" ORDER BY rowid").c_str(),
            [](void* o, int n, char** v, char**) {
                Rows& r = *static_cast<Rows*>(o);
                std::string line;
                for (int i = r.contentOnly ? 2 : 0; i < n; ++i)
                    line += std::string(v[i] ? v[i] : "NULL") + "|";
                r.lines.push_back(line);
                return 0;
            },
            &rows, nullptr);
        if (contentOnly)
            std::sort(rows.lines.begin(), rows.lines.end());
        for (const std::string& l : rows.lines)
            out += l + "\n";
    }
    sqlite3_close(db);
    return out;
}

class Designer : public ::testing::Test {
protected:
    void SetUp() override
    {
        company_ = lgsupport::freshCompany();
        USERID = "ADM";
        addUser("ADM", 1);
        addUser("BKP", 0);
        UsedQueue.free();
        SortQueue.free();
        AvailableQueue.free();
        DataQueue.free();
        LOCALFILTER = "";
        LocalReportTitle = "";
        DesignerStartsChanged = 0;
    }
    void TearDown() override
    {
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&CRHEADER, &CRLIMITS, &LIMLIST, &USERFILE, &IMAGES})
            while (f->isOpen())
                f->close();
        company_.reset();
    }

    void addUser(const char* id, int setup)
    {
        ASSERT_EQ(USERFILE.open(), 0);
        USERFILE.clear();
        USR.UserID = id;
        USR.SETUPACCESS = uint8_t(setup);
        ASSERT_EQ(USERFILE.add(), 0);
        USERFILE.close();
    }

    // The Transaction Report fields a test works with, as the catalog offers them.
    static void catalog()
    {
        AvailableQueue.free();
        const char* rows[][2] = {{"Account", "@s12"},       {"Transaction Date", "@d1b"}, {"Fiscal Period", "@n-4"},
                                 {"Description", "@s30"},   {"Amount", "@n-21.2"},        {"Job Number", "@s10"},
                                 {"Detailed Description", "@s50"}};
        for (auto& r : rows) {
            AvailableQueue.AVFIELDNAME = r[0];
            AvailableQueue.AVPICTURE = r[1];
            AvailableQueue.AVUSERDEF = "";
            AvailableQueue.add();
        }
    }

    // A header inserted as the report view inserts one for a new view; left in the buffer.
    uint32_t newHeader(const char* type = "Transaction Report")
    {
        EXPECT_EQ(CRHEADER.open(), 0);
        CRHEADER.clear();
        CRH.ReportType = type;
        CRH.Typeface = "MS Sans Serif";
        CRH.FontSize = 8;
        CRH.FontStyle = 400;
        EXPECT_EQ(CRHEADER.primeAutoInc(), 0);
        EXPECT_EQ(CRHEADER.add(), 0);
        const CRHEADER_Record h = CRH;
        CRHEADER.close();
        CRH = h;
        ViewRequest = "II";
        ViewStructureChanged = 0;
        DesignerConfirmed = 0;
        REPORTFILTER = type;
        catalog();
        return h.ReportID;
    }

    uint32_t addElement(uint32_t view, uint8_t order, const char* prefix, const char* field, const char* picture,
                        const char* op, const char* value)
    {
        EXPECT_EQ(CRLIMITS.open(), 0);
        CRLIMITS.clear();
        EXPECT_EQ(CRLIMITS.primeAutoInc(), 0);
        CRL.ReportID = view;
        CRL.Order = order;
        CRL.PREFIX = prefix;
        CRL.FieldName = field;
        CRL.FieldPicture = picture;
        CRL.OPERATOR = op;
        CRL.StringValue1 = value;
        CRL.DISPLAY = std::string_view(op) == "is in this list:" ? "User-Defined List" : value;
        EXPECT_EQ(CRLIMITS.add(), 0);
        const uint32_t id = CRL.LimitID;
        CRLIMITS.close();
        return id;
    }

    std::string database() const { return company_->database(); }
    std::unique_ptr<crv::test::TempCompany> company_;
};

} // namespace lgdesign
