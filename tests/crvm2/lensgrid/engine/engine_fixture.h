#pragma once
// A company folder with a user and saved views, the working data of one view, and a builder
// that fills the rows a test gives it (it stands in for the report type's builder).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "crvdata/CRDETAIL.h"
#include "crvdata/CRHEADER.h"
#include "crvdata/CRLIMITS.h"
#include "crvdata/LIMLIST.h"
#include "crvdata/USERFILE.h"
#include "crvdata/files.h"
#include "crvm2/frame/clipboard_menu.h"
#include "crvm2/lensgrid/engine/data_slots.h"
#include "crvm2/lensgrid/engine/view_report.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/layout.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/crvm2/lensgrid/lensgrid_test_support.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/platform/runtime/data/fixture.h"

namespace lgengine {

using namespace crvm2::lensgrid;
using namespace crvdata;

// What the stand-in builder does on this thread; counts its builds.
struct FakeBuilder {
    std::function<void()> fill;
    int builds = 0;
};
FakeBuilder& fakeBuilder();
} // namespace lgengine
namespace crvm2::lensgrid {
BuildOutcome fakeBuildView();
}
namespace lgengine {

// A column: heading, slot, picture; numeric slots get a number picture unless given one.
struct Col {
    std::string heading;
    int slot;
    std::string picture = "";
    uint8_t total = 0;
    std::string running = "";
    std::string field = "";
};

inline void setColumns(const std::vector<Col>& cols)
{
    UsedQueue.free();
    uint8_t order = 0;
    for (const Col& c : cols) {
        UsedRow& u = UsedQueue;
        u = UsedRow{};
        u.UQCOLUMNNAME = c.heading;
        u.UQFIELDNAME = c.field.empty() ? (c.running.empty() ? c.heading : "Running Total") : c.field;
        u.UQORDER = ++order;
        const std::string pic = !c.picture.empty() ? c.picture : isNumericSlot(c.slot) ? "@n-14.2" : "@s30";
        u.UQPICTURE = pic;
        u.UQUSERPICTURE = pic;
        u.UQJUSTIFICATION = isNumericSlot(c.slot) ? "Right" : "Left";
        u.UQWIDTH = 60;
        u.UQCASE = "Mixed";
        u.UQTOTAL = c.total;
        u.DATAQPOINTER = uint8_t(c.slot);
        u.UQRUNNING = c.running;
        UsedQueue.add();
    }
}

inline void setSorts(const std::vector<std::string>& levels) // "+Account HS", "-Amount"
{
    SortQueue.free();
    uint8_t n = 0;
    for (const std::string& l : levels) {
        SortRow& s = SortQueue;
        s = SortRow{};
        s.SQSIGN = l.substr(0, 1);
        const size_t blank = l.find(' ');
        s.SQFIELDNAME = l.substr(1, blank == std::string::npos ? std::string::npos : blank - 1);
        const std::string flags = blank == std::string::npos ? "" : l.substr(blank + 1);
        s.SQHEADING = flags.find('H') != std::string::npos ? "H" : "";
        s.SQSUBTOTAL = flags.find('S') != std::string::npos ? "S" : "";
        s.SQSORT = ++n;
        SortQueue.add();
    }
}

// One built row: texts and numbers by slot, in build order.
struct Cell {
    int slot;
    std::string text;
    double number = 0;
};
inline void addRow(const std::vector<Cell>& cells, const std::string& id = "")
{
    DataQueue.buffer() = DataRow{};
    for (const Cell& c : cells) {
        if (isNumericSlot(c.slot))
            setSlotNumber(DataQueue.buffer(), c.slot, c.number);
        else
            setSlotText(DataQueue.buffer(), c.slot, c.text);
    }
    DataQueue.DQRECORDID = id.empty() ? std::to_string(DataQueue.records() + 1) : id;
    DataQueue.DQNATURALORDER = uint32_t(DataQueue.records() + 1);
    DataQueue.add();
}

class Company : public ::testing::Test {
protected:
    void SetUp() override
    {
        company_ = lgsupport::freshCompany();
        GLO_TEMPPATH = company_->path();
        crvm2::installClipboardMenu();
        USERID = "ADM";
        addUser("ADM");
        fakeBuilder() = {};
        setViewBuilder(fakeBuildView);
        UsedQueue.free();
        SortQueue.free();
        AvailableQueue.free();
        DataQueue.free();
    }
    void TearDown() override
    {
        crvm2::removeClipboardMenu();
        setViewBuilder(nullptr);
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&CRHEADER, &CRDETAIL, &CRLIMITS, &LIMLIST, &USERFILE})
            while (f->isOpen())
                f->close();
        company_.reset();
    }
    void addUser(const char* id)
    {
        ASSERT_EQ(USERFILE.open(), 0);
        USERFILE.clear();
        USR.UserID = id;
        for (uint16_t f = 0; f < USERFILE.desc().fieldCount; ++f)
            if (USERFILE.desc().fields[f].kind == crv::Kind::Byte)
                crv::data::fieldRef(USERFILE.desc(), USERFILE.record(), f).set(crv::Value(1));
        ASSERT_EQ(USERFILE.add(), 0) << crv::data::error();
        USERFILE.close();
    }
    // A saved view of the columns and sorts now in the working data; its header stays in CRH.
    uint32_t saveView(const char* type, const char* title, uint8_t filterType = 0, const char* filter = "")
    {
        CRHEADER.open();
        CRHEADER.clear();
        CRHEADER.primeAutoInc();
        CRH.ReportType = type;
        CRH.ReportTitle = title;
        CRH.UserID = "ADM";
        CRH.Typeface = "MS Sans Serif";
        CRH.FontSize = 8;
        CRH.FontStyle = 400;
        CRH.FILTERTYPE = filterType;
        CRH.Filter = filter;
        EXPECT_EQ(CRHEADER.add(), 0) << crv::data::error();
        CRHEADER.close();
        LocalReportTitle = title;
        LOCALFILTER = filter;
        return CRH.ReportID;
    }
    std::string path() const { return company_->path(); }
    std::unique_ptr<crv::test::TempCompany> company_;
};

using lgsupport::Run;
using lgsupport::run;

} // namespace lgengine
