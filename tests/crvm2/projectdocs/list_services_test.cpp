// The services every project-document list offers: column fitting on a divider double click.
#include <map>

#include "crvm2/projectdocs/projectdocs.h"
#include "harness.h"
#include "platform/framework/window/window_manager.h"

using namespace crvdata;
using pdtest::run;

namespace {

// Keeps the column widths of every list of every window as it closes.
struct ColumnWidths : crv::WindowService {
    std::map<std::string, std::vector<int>> widths; // "procedure ?label"
    void closing(crv::WindowManager& w) override
    {
        for (const crv::Control& c : w.window().controls())
            if (c.type == crv::CtlType::List) {
                std::vector<int>& v = widths[w.procedure() + " " + c.label];
                v.clear();
                for (const crv::ListColumn& col : c.columns)
                    v.push_back(col.width);
            }
    }
};

class ProjectLists : public pdtest::Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        crv::windowKits().services.push_back(&spy);
    }
    void TearDown() override
    {
        auto& s = crv::windowKits().services;
        s.erase(std::find(s.begin(), s.end(), &spy));
        Company::TearDown();
    }
    ColumnWidths spy;
};

TEST_F(ProjectLists, EveryListFitsAColumnOnADividerDoubleClick)
{
    struct Case {
        void (*proc)();
        int request;
        const char* title;
        const char* key;  // procedure and list label
        int column;
        int before, after; // an empty list fits to its header: 4 units a character, and 2
    } cases[] = {
        {crvm2::BrowseSubmittals, 0, "Browse the PDSub File", "BrowseSubmittals ?List", 2, 64, 6 * 4 + 2},
        {crvm2::UpdatePDSub, Request::Insert, "Adding a PDSub Record", "UpdatePDSub ?ItemList", 2, 60, 4 * 4 + 2},
        {crvm2::BrowsePunchList, 0, "Punch List Items", "BrowsePunchList ?List", 2, 0, 11 * 4 + 2},
        {crvm2::BrowseCallLog, 0, "Phone Calls", "BrowseCallLog ?List", 2, 93, 4 * 4 + 2},
        {crvm2::BrowseRFI, 0, "Requests For Information", "BrowseRFI ?List", 1, 53, 6 * 4 + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        crv::Script s;
        auto& w = s.window(c.title);
        w.clickDivider(c.key + std::string(c.key).find('?'), c.column);
        w.press(c.request ? "&Cancel" : "&Close");
        run(c.proc, s, c.request);
        const std::vector<int>& widths = spy.widths[c.key];
        ASSERT_GE(widths.size(), size_t(c.column));
        if (c.before) {
            EXPECT_NE(widths[size_t(c.column) - 1], c.before);
        }
        EXPECT_EQ(widths[size_t(c.column) - 1], c.after);
    }
}

} // namespace
