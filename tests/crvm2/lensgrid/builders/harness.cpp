#include "harness.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "crvdata/CRHEADER.h"
#include "crvdata/catalog.h"
#include "crvm2/lensgrid/binding/bind_variables.h"
#include "crvm2/lensgrid/catalog/catalog.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/company.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/window/threads.h"
#include "tests/platform/crvdata/generated_demo.h"

namespace crvm2::lensgrid {

// Until the engine's preparation is linked in: the filter and formulas translated by the field
// binding alone, as the engine's preparation does before its own tokens.
__attribute__((weak)) std::string PrepareViewBuild()
{
    BoundFieldFlags = std::string(99, '0');
    PayrollInfoRestricted = 0;
    PayrollRowsWithheld = 0;
    auto translate = [](std::string_view text) {
        ExpressionBuffer = text;
        BindViewVariables();
        std::string t(ExpressionBuffer.clip());
        for (char& c : t)
            if (c == '"')
                c = '\'';
        return t;
    };
    if (!TranslationSkipped && !ViewFilter.clip().empty())
        ViewFilterExpr = translate(ViewFilter.clip());
    for (size_t pos = 1; pos <= UsedQueue.records(); ++pos) {
        UsedQueue.get(pos);
        if (UsedQueue.UQFIELDNAME == "Calculated Field") {
            UsedQueue.UQRFORMULA = translate(UsedQueue.UQFORMULA.clip());
            UsedQueue.put();
        }
    }
    return {};
}

} // namespace crvm2::lensgrid

namespace lgbuild {

using namespace crvm2::lensgrid;

Sql::Sql(const std::string& path)
{
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + path);
}

Sql::~Sql() { sqlite3_close_v2(db_); }

std::vector<std::string> Sql::rows(const std::string& sql) const
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in: " + sql);
    std::vector<std::string> out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const unsigned char* t = sqlite3_column_text(st, c);
            if (c)
                row += '|';
            if (t)
                row += reinterpret_cast<const char*>(t);
        }
        out.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return out;
}

namespace {
// A demo company of its own folder, removed when the tests end.
std::string generated(const char* name, demo::Size size)
{
    const auto d = std::filesystem::path(::testing::TempDir()) / name;
    std::filesystem::remove_all(d);
    crvdata::registerAllFiles();
    demo::Options o;
    o.folder = d.string();
    o.size = size;
    o.seed = 7;
    std::string error;
    if (crv::test::generateDemo(o, error))
        throw std::runtime_error("generation failed: " + error);
    // Never destroyed, so the removal at exit still finds the names.
    static auto* made = new std::vector<std::string>;
    if (made->empty())
        std::atexit([] {
            std::error_code ignored;
            for (const std::string& f : *made)
                std::filesystem::remove_all(f, ignored);
        });
    made->push_back(o.folder);
    return o.folder;
}
} // namespace

const std::string& Builders::folder()
{
    static const std::string dir = generated("lgbuild", demo::Size::Small);
    return dir;
}

const std::string& Builders::mediumFolder()
{
    static const std::string dir = generated("lgbuild-medium", demo::Size::Medium);
    return dir;
}

void Builders::SetUp()
{
    crvdata::registerAllFiles();
    crvdata::resetGlobals();
    crv::test::openAsProgram(company());
    // The period a test may have moved the shared company to goes back to the one they expect.
    if (&company() == &folder())
        crv::test::writeSettings([](crvdata::SYSTEMS_Record& r) { r.CURRENTFISCALPERIOD = 24; });
    crvdata::USERID = "ADM";
    HidePayrollAmounts = 0;
    sql_ = std::make_unique<Sql>((std::filesystem::path(company()) / "company.db").string());
}

void Builders::TearDown()
{
    DataQueue.free();
    UsedQueue.free();
    sql_.reset();
}

void Builders::view(const std::string& type, const std::vector<Column>& columns, const std::string& filter)
{
    crvdata::REPORTFILTER = type;
    LOCALFILTER = filter;
    LocalReportTitle = "Test view";
    crvdata::CRH = {};
    columns_ = columns;
    UsedQueue.free();
    uint8_t order = 0;
    for (const Column& c : columns) {
        UsedQueue.buffer() = UsedRow{};
        UsedQueue.UQCOLUMNNAME = c.caption + " " + std::to_string(order + 1);
        UsedQueue.UQFIELDNAME = c.formula.empty() ? c.caption : "Calculated Field";
        UsedQueue.UQFORMULA = c.formula;
        UsedQueue.UQUSERDEF = c.internal;
        UsedQueue.UQORDER = ++order;
        UsedQueue.UQPICTURE = c.picture;
        UsedQueue.UQCASE = "Mixed";
        UsedQueue.DATAQPOINTER = uint8_t(c.slot);
        UsedQueue.add();
    }
}

BuildOutcome Builders::build(crv::Script script)
{
    display_ = std::make_unique<crv::HeadlessDisplay>(std::move(script));
    BuildOutcome outcome = BuildOutcome::Failed;
    crv::runMain([&] { outcome = BuildView(); });
    display_->check();
    return outcome;
}

std::string Builders::transcript() const
{
    std::string t;
    for (const std::string& l : display_->transcript())
        t += l + "\n";
    return t;
}

std::vector<std::string> Builders::builtRows(int places) const
{
    std::vector<std::string> out;
    for (size_t i = 1; i <= DataQueue.records(); ++i) {
        const DataRow& r = DataQueue.entry(i);
        std::string row(r.DQRECORDID.clip());
        for (const Column& c : columns_) {
            row += '|';
            if (isNumericSlot(c.slot)) {
                char text[64];
                std::snprintf(text, sizeof text, "%.*f", places, slotNumber(r, c.slot));
                row += text;
            } else {
                row += slotText(r, c.slot);
            }
        }
        out.push_back(std::move(row));
    }
    return out;
}

void Builders::expectNaturalOrder() const
{
    for (size_t i = 1; i <= DataQueue.records(); ++i)
        ASSERT_EQ(DataQueue.entry(i).DQNATURALORDER, i);
}

} // namespace lgbuild
