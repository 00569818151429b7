// Every report type builds on the small demo company with every catalog caption as a column.
#include "crvm2/lensgrid/builders/source_build.h"
#include "crvm2/lensgrid/catalog/catalog.h"
#include "harness.h"

namespace lgbuild {
namespace {

using crvm2::lensgrid::BuildOutcome;

std::vector<Column> everyCaption(const std::string& type)
{
    std::vector<Column> columns;
    int text = 0, number = 0;
    for (const crvm2::lensgrid::CatalogRow& r : crvm2::lensgrid::catalogRows(type, crvm2::lensgrid::companyCatalogSources())) {
        const bool isText = r.picture.starts_with("@s") || r.picture.starts_with("@S");
        int slot = isText ? 1 + text++ % 20 : 21 + number++ % 20;
        if (r.picture == "@s300")
            slot = 42;
        columns.push_back({r.caption, slot, r.internalName, "", r.picture});
    }
    return columns;
}

TEST_F(Builders, EveryReportTypeBuildsWithEveryCaption)
{
    std::vector<std::string> types;
    for (const crvm2::lensgrid::ReportCatalog& c : crvm2::lensgrid::reportCatalogs())
        types.push_back(c.reportType);
    types.push_back("Subsidiary Schedule");
    ASSERT_EQ(types.size(), 56u);
    for (const std::string& type : types) {
        SCOPED_TRACE(type);
        ASSERT_NE(crvm2::lensgrid::findSourcePlan(type), nullptr);
        view(type, everyCaption(type));
        crv::Script s;
        if (type == "Job Cost Analysis Report" || type == "Job Summary Report")
            s.outside.answer("&No", "Are field reports current?");
        EXPECT_EQ(build(s), BuildOutcome::Built) << transcript();
        expectNaturalOrder();
        const auto& unfilled = crvm2::lensgrid::UnfilledColumns();
        if (!unfilled.empty()) {
            std::string names;
            for (const std::string& n : unfilled)
                names += " [" + n + "]";
            std::printf("%s: %zu rows; unfilled:%s\n", type.c_str(), crvm2::lensgrid::DataQueue.records(), names.c_str());
        }
    }
}

class MediumDemo : public Builders {
protected:
    const std::string& company() const override { return mediumFolder(); }
};

// The demo is where a new user meets every report type: none opens empty on it.
TEST_F(MediumDemo, EveryReportTypeShowsRows)
{
    for (const crvm2::lensgrid::ReportCatalog& c : crvm2::lensgrid::reportCatalogs()) {
        const std::string type = c.reportType;
        view(type, everyCaption(type));
        crv::Script s;
        if (type == "Job Cost Analysis Report" || type == "Job Summary Report")
            s.outside.answer("&No", "Are field reports current?");
        EXPECT_EQ(build(s), BuildOutcome::Built) << type << transcript();
        EXPECT_GT(crvm2::lensgrid::DataQueue.records(), 0u) << "no rows: " << type;
    }
}

TEST_F(Builders, UnknownReportTypeSaysSoAndBuildsNothing)
{
    view("Weekly Forecast", {{"Amount", 21}});
    crv::Script s;
    s.outside.answer("OK", "No view builder exists for the report type Weekly Forecast.");
    EXPECT_EQ(build(s), BuildOutcome::Failed);
    EXPECT_EQ(crvm2::lensgrid::DataQueue.records(), 0u);
}

} // namespace
} // namespace lgbuild
