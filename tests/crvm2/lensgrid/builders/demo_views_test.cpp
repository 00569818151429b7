// The demo company's saved views build as they stand: their captions are the catalogs' own.
#include <set>

#include "harness.h"

namespace lgbuild {
namespace {

TEST_F(Builders, EveryDemoViewBuilds)
{
    const std::vector<std::string> views =
        sql().rows("SELECT ReportID, ReportType, Filter FROM CRHEADER ORDER BY ReportID");
    ASSERT_GE(views.size(), 12u);
    std::set<std::string> types;
    for (const std::string& v : views) {
        const size_t a = v.find('|'), b = v.find('|', a + 1);
        const std::string id = v.substr(0, a), type = v.substr(a + 1, b - a - 1), filter = v.substr(b + 1);
        SCOPED_TRACE(type + ": " + filter);
        types.insert(type);
        std::vector<Column> columns;
        for (const std::string& c : sql().rows("SELECT FieldName, DataQPointer, Formula, Picture FROM CRDETAIL "
                                               "WHERE ReportID=" + id + " AND FieldName<>'Running Total' ORDER BY \"Order\"")) {
            const size_t p = c.find('|'), q = c.find('|', p + 1), r = c.find('|', q + 1);
            columns.push_back({c.substr(0, p), std::stoi(c.substr(p + 1, q - p - 1)), "", c.substr(q + 1, r - q - 1),
                               c.substr(r + 1)});
        }
        view(type, columns, filter);
        EXPECT_EQ(build(), crvm2::lensgrid::BuildOutcome::Built) << transcript();
        EXPECT_GT(crvm2::lensgrid::DataQueue.records(), 0u) << "a demo view shows rows";
    }
    EXPECT_GE(types.size(), 12u) << "views of every accounting module";
}

} // namespace
} // namespace lgbuild
