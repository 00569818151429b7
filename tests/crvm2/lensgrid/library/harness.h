#pragma once
// A company folder with users and saved views, procedures run headless from a script, and
// a look at the rows of the view files as SQL sees them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "crvdata/CRDETAIL.h"
#include "crvdata/CRHEADER.h"
#include "crvdata/CRLIMITS.h"
#include "crvdata/LIMLIST.h"
#include "crvdata/MEMLIMIT.h"
#include "crvdata/RTREE1.h"
#include "crvdata/RTREE2.h"
#include "crvdata/RTREE3.h"
#include "crvdata/RTREE4.h"
#include "crvdata/SYSTEMS.h"
#include "crvdata/USERFILE.h"
#include "crvdata/files.h"
#include "crvm2/frame/clipboard_menu.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/layout.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/crvm2/lensgrid/lensgrid_test_support.h"
#include "tests/platform/runtime/data/fixture.h"

namespace lgtest {

using namespace crvdata;

using lgsupport::Run;
using lgsupport::run;
using lgsupport::sql;

class Library : public ::testing::Test {
protected:
    void SetUp() override
    {
        company_ = lgsupport::freshCompany();
        crvm2::installClipboardMenu();
        USERID = "ADM";
        addUser("ADM", true);
        addUser("BKP", true);
    }
    void TearDown() override
    {
        crvm2::removeClipboardMenu();
        closeAll();
        company_.reset();
    }
    static void closeAll()
    {
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&CRHEADER, &CRDETAIL, &CRLIMITS, &LIMLIST,
                                                                         &MEMLIMIT, &USERFILE, &RTREE1, &RTREE2,
                                                                         &RTREE3, &RTREE4, &SYSTEMS})
            while (f->isOpen())
                f->close();
    }

    // A user with every report right, or with none.
    void addUser(const char* id, bool rights)
    {
        ASSERT_EQ(USERFILE.open(), 0);
        USERFILE.clear();
        USR.UserID = id;
        for (uint16_t f = 0; f < USERFILE.desc().fieldCount; ++f) {
            const crv::data::FieldDesc& d = USERFILE.desc().fields[f];
            if (d.kind == crv::Kind::Byte)
                crv::data::fieldRef(USERFILE.desc(), USERFILE.record(), f).set(crv::Value(rights ? 1 : 0));
        }
        ASSERT_EQ(USERFILE.add(), 0) << crv::data::error();
        USERFILE.close();
    }
    void setRight(const char* user, const char* flag, int value)
    {
        USERFILE.open();
        USERFILE.clear();
        USR.UserID = user;
        ASSERT_EQ(USERFILE.fetch(USERFILE.KeyUserID), 0);
        crv::data::fieldRef(USERFILE.desc(), USERFILE.record(), uint16_t(crv::data::findField(USERFILE.desc(), flag)))
            .set(crv::Value(value));
        ASSERT_EQ(USERFILE.put(), 0);
        USERFILE.close();
    }

    // A view with columns, owned by owner; returns its id.
    uint32_t addView(const char* type, const char* title, int columns = 2, const char* owner = "ADM", uint8_t locked = 0,
                     uint32_t id = 0)
    {
        CRHEADER.open();
        CRHEADER.clear();
        if (id)
            CRH.ReportID = id;
        else
            CRHEADER.primeAutoInc();
        CRH.ReportType = type;
        CRH.ReportTitle = title;
        CRH.UserID = owner;
        CRH.LOCKED = locked;
        CRH.ModifyDate = 80000;
        CRH.Typeface = "MS Sans Serif";
        CRH.FontSize = 8;
        CRH.FontStyle = 400;
        CRH.FILTERTYPE = 0;
        CRH.Filter = "{Job ID} = 'J-1'";
        EXPECT_EQ(CRHEADER.add(), 0) << crv::data::error();
        const uint32_t made = CRH.ReportID;
        CRHEADER.close();
        CRDETAIL.open();
        for (int i = 1; i <= columns; ++i) {
            CRDETAIL.clear();
            CRDETAIL.primeAutoInc();
            CRD.ReportID = made;
            CRD.ColumnName = std::string(title).substr(0, 20) + " col " + std::to_string(i);
            CRD.FieldName = "Job ID";
            CRD.Order = uint8_t(i);
            CRD.Picture = "@s10";
            CRD.Width = uint16_t(40 + i);
            EXPECT_EQ(CRDETAIL.add(), 0);
        }
        CRDETAIL.close();
        return made;
    }

    template <class F>
    int64_t count(F& file)
    {
        file.open();
        const int64_t n = file.records();
        file.close();
        return n;
    }
    // Every view as text: header fields and columns, ids left out; for comparing sets of views.
    static std::string dumpViews(const std::string& database)
    {
        std::string out;
        for (const std::string& r : sql(database, "SELECT ReportType||'|'||ReportTitle||'|'||UserID||'|'||Filter FROM CRHEADER "
                                                  "ORDER BY ReportTitle, ReportType"))
            out += r + "\n";
        for (const std::string& r : sql(database, "SELECT h.ReportTitle||'|'||d.ColumnName||'|'||d.\"Order\" FROM CRDETAIL d "
                                                  "JOIN CRHEADER h ON h.ReportID=d.ReportID ORDER BY 1"))
            out += r + "\n";
        return out;
    }

    std::unique_ptr<crv::test::TempCompany> company_;
};

} // namespace lgtest
