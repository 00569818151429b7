// The scans over the demo company: they find the mistakes the generator posted on purpose, and
// nothing else of its books.
#include <cstdlib>
#include <set>

#include <iostream>

#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "suspects_fixture.h"
#include "tools/demo/lib/generate.h"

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
        demo::Result r;
        std::string error;
        // The demo is a company of its own: its folder replaces the fixture's.
        company.reset();
        ASSERT_EQ(demo::generate(o, r, error), 0) << error;
        demoFolder = o.folder;
        crvdata::resetGlobals();
        DATAPATH = demoFolder;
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
    // Each mistake is posted by the general journal and reversed the next day.
    struct Case {
        char kind;
        const char* control; // the settings field of the account it reached
        int type;
        const char* amount;
    };
    const Case cases[] = {{'R', "AccountsReceivableTrade", 3, "1250.00"},
                          {'P', "AccountsPayable", 4, "640.00"},
                          {'J', "LaborOpen", 1, "2180.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        crv::Script s;
        s.outside.answer("&No", "Pause at each suspect transaction?");
        s.window("Suspect GL Transactions").press("&Close");
        std::string account;
        run(s, [&] {
            crvm2::runTroubleScan(c.kind);
            account = std::string(c.kind == 'R' ? SYS.AccountsReceivableTrade.clip()
                                  : c.kind == 'P' ? SYS.AccountsPayable.clip()
                                                  : SYS.LaborOpen.clip());
        });
        ASSERT_FALSE(account.empty()) << c.control;
        std::multiset<std::string> got;
        const crvm2::TroubleQueueType& tq = crvm2::TroubleQueue();
        for (size_t i = 1; i <= tq.records(); ++i) {
            const crvm2::TroubleEntry& e = tq.entry(i);
            got.insert(std::to_string(e.TROUBLETYPE) + " " + crv::clip(e.TRANSACCOUNT) + " " + crv::clip(e.TRANSJOURNALID) +
                       " " + crv::clip(crv::left(crv::format(crv::Value(e.TRANSAMOUNT), "n-19_.2"))));
        }
        const std::string line = std::to_string(c.type) + " " + account + " G/J ";
        EXPECT_EQ(got, (std::multiset<std::string>{line + c.amount, line + "-" + c.amount}));
    }
}

} // namespace
