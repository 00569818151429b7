// The window services on a browse list, installed the way every list window installs them:
// each event goes to the header sort, the navigator and the column fitter first, then to the
// browse, then to the window's own handlers.
#include <gtest/gtest.h>

#include <memory>

#include "crvm2/frame/column_fit.h"
#include "crvm2/frame/field_navigator.h"
#include "crvm2/frame/header_sort.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/platform/runtime/data/fixture.h"

using namespace crv;
using namespace crvm2;

namespace {

struct Crew {
    uint32_t ID{};
    Str<20> Name;
    Decimal<9, 2> Rate;
};

const data::FileDesc& crewDesc()
{
    return test::describe<Crew>("CREW", "CRW", [](auto& x) {
        x.field("ID", &Crew::ID)
            .field("Name", &Crew::Name)
            .field("Rate", &Crew::Rate)
            .key("KeyID", {"ID"}, test::Unique | test::Primary | test::AutoNumber)
            .key("KeyName", {"Name"}, test::NoCase);
    });
}

struct CrewFile : test::TestFile<Crew> {
    CrewFile() : test::TestFile<Crew>(crewDesc()) {}
};
CrewFile CRW;

FileManager& crewFiles()
{
    static FileManager files(CRW, "Crew");
    return files;
}

// What the browse window saw, kept past its end.
struct Seen {
    std::vector<std::string> forms; // "request name" of each call of the update form
    std::vector<ListColumn> columns;
    int helps = 0;
    bool noCase = true;
};
Seen seen;
bool withTabs = false; // the browse's orders on tabs rather than chosen by code

void BrowseCrew()
{
    struct Window : WindowManager {
        BrowseClass browse{*this, crewFiles()};
        HeaderSortClass sort{window()};
        FieldNavigatorClass nav{window()};
        ColumnFitClass fit{window()};
        int note = 0;
        Str<20> noteText;

        Window() : WindowManager("BrowseCrew", "Browse the Crew")
        {
            note = entry("N&ote:", {ref(noteText), "LOC:Note"}, "@s20");
            const int list = browse.list({{"ID", ref(CRW.rec.ID), "n6", 30, 'R'},
                                          {"Name", ref(CRW.rec.Name), "s20", 80},
                                          {"Rate", ref(CRW.rec.Rate), "n9.2", 40, 'R'}});
            Control& l = window().ctl(list);
            l.x = 10, l.y = 30, l.width = 150, l.height = 60;
            if (withTabs)
                browse.tabs({{"By ID", data::KeyRef{0}, ref(CRW.rec.ID)}, {"By Name", data::KeyRef{1}, ref(CRW.rec.Name)}});
            else
                browse.sortOrders({{"", data::KeyRef{0}, ref(CRW.rec.ID)}});
            browse.standardButtons();
            browse.updateForm([] {
                seen.forms.push_back(std::to_string(crvdata::GLOBALREQUEST) + " " + std::string(CRW.rec.Name.clip()));
                crvdata::GLOBALRESPONSE = crvdata::Response::Cancelled;
            });
            sort.init(browse);
            fit.addListBox(list, browse.rows());
            addService(sort);
            addService(nav);
            addService(fit);
        }
        int kill() override
        {
            seen.columns = window().ctl(browse.listFeq()).columns;
            seen.noCase = sort.noCase;
            return WindowManager::kill();
        }
    } w;
    w.run();
}

class BrowseServices : public ::testing::Test {
protected:
    void SetUp() override
    {
        crewDesc();
        company_ = std::make_unique<test::TempCompany>();
        ASSERT_EQ(CRW.open(), 0);
        for (auto [name, rate] : {std::pair{"delta", "5"}, {"Alpha", "30"}, {"charlie", "12"}}) {
            CRW.clear();
            CRW.primeAutoInc();
            CRW.rec.Name = name;
            CRW.rec.Rate = *Number::parse(rate);
            ASSERT_EQ(CRW.add(), 0);
        }
        seen = {};
        withTabs = false;
        crvdata::GLOBALREQUEST = 0;
    }
    void TearDown() override
    {
        windowKits().help = nullptr;
        CRW.close();
        company_.reset();
    }
    void run(Script s)
    {
        display_ = std::make_unique<HeadlessDisplay>(std::move(s));
        runMain(BrowseCrew);
        display_->check();
    }
    const std::string& reading(const std::string& name) const { return display_->reading(name); }

    std::unique_ptr<HeadlessDisplay> display_;

private:
    std::unique_ptr<test::TempCompany> company_;
};

std::string line(const std::string& reading, const std::string& start)
{
    size_t p = reading.find(start);
    return p == std::string::npos ? "" : reading.substr(p, reading.find('\n', p) - p);
}

// The names in the order the list shows them, "*" after the highlighted one.
std::string names(const std::string& reading)
{
    std::string out;
    size_t p = reading.find("  header |");
    for (p = reading.find('\n', p); p != std::string::npos && reading.compare(p + 1, 2, "  ") == 0;
         p = reading.find('\n', p + 1)) {
        const std::string row = reading.substr(p + 3, reading.find('\n', p + 1) - p - 3);
        const size_t a = row.find(" | ") + 3;
        out += (out.empty() ? "" : " ") + row.substr(a, row.find(" | ", a) - a) + (row.find('*') < a ? "*" : "");
    }
    return out;
}

TEST_F(BrowseServices, HeaderClicksSortTheBrowseThroughItsViewAndLocateOnTheSortedColumn)
{
    Script s;
    s.window("Browse the Crew")
        .read("start")
        .clickHeader("?List", 2).read("name up")
        .clickHeader("?List", 2).read("name down")
        .key("C").read("located")
        .clickHeader("?List", 3, "Shift+Left").read("own order")
        .close();
    run(s);
    EXPECT_EQ(names(reading("start")), "delta* Alpha charlie");
    EXPECT_EQ(line(reading("name up"), "  header"), "  header | ID | Name[+] | Rate");
    EXPECT_EQ(names(reading("name up")), "Alpha charlie delta*");
    EXPECT_EQ(names(reading("name down")), "delta* charlie Alpha");
    EXPECT_EQ(names(reading("located")), "delta charlie* Alpha");
    EXPECT_EQ(line(reading("own order"), "  header"), "  header | ID | Name | Rate");
    EXPECT_EQ(names(reading("own order")), "delta Alpha charlie*");
}

TEST_F(BrowseServices, AFileThatComparesWithCaseSortsItsTextAsItIs)
{
    for (bool caseSensitive : {false, true}) {
        CRW.setCaseSensitive(caseSensitive);
        Script s;
        s.window("Browse the Crew").close();
        run(s);
        EXPECT_EQ(seen.noCase, !caseSensitive);
    }
    CRW.setCaseSensitive(false);
}

TEST_F(BrowseServices, ChoosingOneOfTheBrowsesTabsEndsTheHeaderSort)
{
    withTabs = true;
    Script s;
    s.window("Browse the Crew")
        .clickHeader("?List", 3).read("by rate")
        .tab("By Name").read("by name")
        .close();
    run(s);
    EXPECT_EQ(names(reading("by rate")), "delta* charlie Alpha");
    EXPECT_EQ(line(reading("by name"), "  header"), "  header | ID | Name | Rate");
    EXPECT_EQ(names(reading("by name")), "Alpha charlie delta*");
}

TEST_F(BrowseServices, ADividerDoubleClickFitsAndABodyDoubleClickStillOpensTheChangeForm)
{
    Script s;
    s.window("Browse the Crew").clickDivider("?List", 2).doubleClick("?List", 3, 2).read("after").close();
    run(s);
    // "charlie": 7 characters at 4 units, twice the indent of 2, and 1.
    EXPECT_EQ(seen.columns[1].width, 7 * 4 + 4 + 1);
    EXPECT_EQ(seen.columns[0].width, 30);
    EXPECT_EQ(seen.forms, std::vector<std::string>{"2 charlie"});
    EXPECT_EQ(names(reading("after")), "delta Alpha charlie*");
}

TEST_F(BrowseServices, EnterAndTheSideArrowsLeaveTheListUpAndDownMoveInIt)
{
    seen.helps = 0;
    windowKits().help = [](WindowManager&) { ++seen.helps; };
    Script s;
    s.window("Browse the Crew")
        .choose("?List", 1)
        .key("Down").read("down")
        .key("Left").read("left")
        .key("Enter").read("enter in the entry")
        .key("Right").read("right")
        .choose("?List", 2)
        .key("Enter").read("enter in the list")
        .choose("?List", 2)
        .key("F1")
        .close();
    run(s);
    EXPECT_EQ(names(reading("down")), "delta Alpha* charlie");
    EXPECT_EQ(line(reading("down"), "focus"), "focus list ?List");
    EXPECT_EQ(line(reading("left"), "focus"), "focus entry LOC:Note prompt \"N&ote:\"");
    EXPECT_EQ(line(reading("enter in the entry"), "focus"), "focus list ?List");
    EXPECT_EQ(line(reading("right"), "focus"), "focus button \"&Insert\"");
    EXPECT_EQ(line(reading("enter in the list"), "focus"), "focus button \"&Insert\"");
    // Keys the browse does not use reach the window: F1 shows the help topic.
    EXPECT_EQ(seen.helps, 1);
    EXPECT_TRUE(seen.forms.empty());
}

} // namespace
