#pragma once
// A company folder and a built view filled straight into the working queues, as the report
// view leaves them for the printed report and the export.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "crvdata/CRHEADER.h"
#include "crvdata/IMAGES.h"
#include "crvdata/SYSTEMS.h"
#include "crvdata/files.h"
#include "crvm2/frame/clipboard_menu.h"
#include "crvm2/lensgrid/catalog/build_available_queue.h"
#include "crvm2/lensgrid/engine/data_slots.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/crvm2/lensgrid/lensgrid_test_support.h"
#include "tests/platform/runtime/data/fixture.h"

namespace lgprint {

using namespace crvdata;
using namespace crvm2::lensgrid;

using lgsupport::Run;
using lgsupport::run;

inline std::string readFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What a command prints on its standard output; the arguments are quoted by the caller.
inline std::string commandOutput(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

class View : public ::testing::Test {
protected:
    void SetUp() override
    {
        company_ = lgsupport::freshCompany();
        crv::test::writeSettings([](SYSTEMS_Record& r) { r.CompanyName = "Harbor Builders"; });
        crvm2::installClipboardMenu();
        UsedQueue.free();
        SortQueue.free();
        DataQueue.free();
        PayrollInfoRestricted = PayrollRowsWithheld = 0;
        CRHEADER.clear();
        CRH.ReportID = 7;
        CRH.ReportTitle = "Receivables by Customer";
        CRH.Typeface = "MS Sans Serif";
        CRH.FontSize = 8;
        CRH.FontStyle = 400;
        CRH.ReadabilityBars = -1;
        CRH.ORIENTATION = "P";
        CRH.PAPER = "Letter";
        MOD_REPORTNAME = "Customer Listing";
    }
    void TearDown() override
    {
        crvm2::removeClipboardMenu();
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&CRHEADER, &IMAGES, &SYSTEMS})
            while (f->isOpen())
                f->close();
        UsedQueue.free();
        SortQueue.free();
        DataQueue.free();
        company_.reset();
    }

    static void column(const char* caption, int slot, const char* picture, const char* justification, uint32_t width,
                       uint8_t total = 0, const char* trueFalse = "")
    {
        UsedQueue.buffer() = UsedRow();
        UsedQueue.UQCOLUMNNAME = caption;
        UsedQueue.UQFIELDNAME = caption;
        UsedQueue.UQPICTURE = picture;
        UsedQueue.UQUSERPICTURE = picture;
        UsedQueue.UQJUSTIFICATION = justification;
        UsedQueue.UQWIDTH = width;
        UsedQueue.UQTOTAL = total;
        UsedQueue.UQTRUEFALSETYPE = trueFalse;
        UsedQueue.DATAQPOINTER = uint8_t(slot);
        UsedQueue.UQORDER = uint8_t(UsedQueue.records() + 1);
        UsedQueue.add();
    }
    static void level(const char* caption, bool heading, bool subtotal)
    {
        SortQueue.buffer() = SortRow();
        SortQueue.SQSIGN = "+";
        SortQueue.SQFIELDNAME = caption;
        SortQueue.SQHEADING = heading ? "H" : "";
        SortQueue.SQSUBTOTAL = subtotal ? "S" : "";
        SortQueue.add();
    }
    // One row: values by slot, texts for text slots and numbers for numeric slots.
    struct Value {
        int slot;
        std::string text;
        double number = 0;
    };
    static void row(const std::vector<Value>& values)
    {
        DataQueue.buffer() = DataRow();
        for (const Value& v : values)
            if (isNumericSlot(v.slot))
                setSlotNumber(DataQueue.buffer(), v.slot, v.number);
            else
                setSlotText(DataQueue.buffer(), v.slot, v.text);
        DataQueue.add();
    }
    std::unique_ptr<crv::test::TempCompany> company_;
};

} // namespace lgprint
