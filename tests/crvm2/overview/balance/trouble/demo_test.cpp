// The scans over the demo company: they find the mistakes the generator posted on purpose, and
// nothing else of its books.
#include <cstdlib>
#include <set>

#include <iostream>

#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "trouble_fixture.h"
#include "tests/platform/crvdata/generated_demo.h"
#include "tests/platform/crvdata/open_company.h"

namespace {

using namespace suspecttest;

class DemoScans : public SuspectsTest {
protected:
    void SetUp() override
    {
        SuspectsTest::SetUp();
        demo::Options o;
        o.folder = (fs::path(company->path()) / "demo").string();
        o.size = demo::Size::Small;
        std::string error;
        // The demo is a company of its own: its folder replaces the fixture's.
        company.reset();
        ASSERT_EQ(crv::test::generateDemo(o, error), 0) << error;
        demoFolder = o.folder;
        crvdata::resetGlobals();
        crv::test::openAsProgram(demoFolder);
    }
    void TearDown() override
    {
        SuspectsTest::TearDown();
        std::error_code ec;
        fs::remove_all(fs::path(demoFolder).parent_path(), ec);
    }
    std::string demoFolder;
};

TEST_F(DemoScans, FindTheDeliberateSuspectPostingsExactly)
{
    // Each mistake is posted by the general journal and reversed a day later.
    struct Case {
        char kind;
        std::vector<std::pair<int, const char*>> found; // type and amount, each also reversed
    };
    const Case cases[] = {{'R', {{3, "1250.00"}}}, {'P', {{4, "640.00"}}}, {'J', {{1, "2180.00"}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        crv::Script s;
        s.outside.answer("&No", "Pause at each suspect transaction?");
        s.window("Suspect GL Transactions").press("&Close");
        std::string control;
        run(s, [&] {
            crvm2::runTroubleScan(c.kind);
            control = std::string(c.kind == 'R' ? SYS.AccountsReceivableTrade.clip()
                                  : c.kind == 'P' ? SYS.AccountsPayable.clip()
                                                  : SYS.LaborOpen.clip());
        });
        std::multiset<std::string> got, expected;
        const crvm2::TroubleQueueType& tq = crvm2::TroubleQueue();
        for (size_t i = 1; i <= tq.records(); ++i) {
            const crvm2::TroubleEntry& e = tq.entry(i);
            got.insert(std::to_string(e.TROUBLETYPE) + " " + crv::clip(e.TRANSACCOUNT) + " " + crv::clip(e.TRANSJOURNALID) +
                       " " + crv::clip(crv::left(crv::format(crv::Value(e.TRANSAMOUNT), "n-19_.2"))));
        }
        for (const auto& [type, amount] : c.found) {
            const std::string line = std::to_string(type) + " " + control + " G/J ";
            expected.insert(line + amount);
            expected.insert(line + "-" + amount);
        }
        EXPECT_EQ(got, expected);
    }
}

} // namespace
