// The window skeleton: request and response, the dispatch, the procedure name, the kits' keys.
#include <gtest/gtest.h>

#include "platform/crvdata/globals/globals.h"
#include "platform/framework/data/file_manager.h"
#include "platform/framework/window/procedure_name.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/platform/runtime/data/fixture.h"

using namespace crv;
using crvdata::GLOBALREQUEST;
using crvdata::GLOBALRESPONSE;
using crvdata::Request;
using crvdata::Response;

namespace {

struct Names : ProcedureNameTarget {
    std::vector<std::string> seen;
    void setProcedureName(std::string_view name) override { seen.emplace_back(name); }
};

// What the inner window saw.
struct Seen {
    int request = -1, globalsAfterInit = -1;
    bool called = false;
} inner;

void Inner()
{
    struct W : WindowManager {
        using WindowManager::WindowManager;
        int init() override
        {
            const int lv = WindowManager::init();
            inner.request = request;
            inner.globalsAfterInit = GLOBALREQUEST + GLOBALRESPONSE;
            return lv;
        }
        int takeWindowEvent() override
        {
            if (event() == event::OpenWindow) {
                response = Response::Completed;
                close();
            }
            return level::Benign;
        }
    } w("Inner", "Inner");
    inner.called = true;
    w.run();
}

int dispatched = -1;

void Outer()
{
    struct W : WindowManager {
        int button;
        W() : WindowManager("Outer", "Outer")
        {
            button = window().button("&Go");
            procedure(1, Inner);
        }
        int takeAccepted() override
        {
            if (field() == button)
                dispatched = run(1, Request::Change);
            return WindowManager::takeAccepted();
        }
    } w;
    w.run();
}

int runOuter(int request)
{
    Script s;
    s.window("Outer").press("&Go").close();
    s.window("Inner");
    HeadlessDisplay hd(s);
    inner = Seen{};
    dispatched = -1;
    GLOBALREQUEST = uint8_t(request);
    GLOBALRESPONSE = 7;
    runMain(Outer);
    hd.check();
    return GLOBALRESPONSE;
}

TEST(WindowManager, TheDispatchHandsTheRequestOnAndReturnsTheResponse)
{
    Names names;
    setProcedureNameTarget(&names);
    EXPECT_EQ(runOuter(0), Response::Cancelled); // closed without a response of its own
    setProcedureNameTarget(nullptr);
    EXPECT_TRUE(inner.called);
    EXPECT_EQ(inner.request, Request::Change);
    EXPECT_EQ(inner.globalsAfterInit, 0);
    EXPECT_EQ(dispatched, Response::Completed);
    EXPECT_EQ(names.seen, (std::vector<std::string>{"Outer", "Inner", "Outer", ""}));
}

TEST(WindowManager, AWindowOpenedToViewDispatchesNothing)
{
    Script s;
    s.window("Outer").press("&Go").close();
    HeadlessDisplay hd(s);
    inner = Seen{};
    GLOBALREQUEST = Request::View;
    runMain(Outer);
    hd.check();
    EXPECT_FALSE(inner.called);
    EXPECT_EQ(dispatched, Response::Cancelled);
}

struct KitCalls {
    std::vector<std::string> calls;
} kitCalls;

void Keys()
{
    struct W : WindowManager {
        int amount, lookup;
        int32_t value = 0;
        W() : WindowManager("Keys", "Keys")
        {
            amount = entry("&Amount:", {ref(value), "Amount"}, "@n6");
            lookup = window().button("...");
            lookupButton(amount, lookup);
        }
        int takeAccepted() override
        {
            if (field() == lookup)
                kitCalls.calls.push_back("lookup");
            return WindowManager::takeAccepted();
        }
    } w;
    w.run();
}

TEST(WindowManager, KitKeysReachTheirHooksWithTheFocusedControl)
{
    WindowKits& kits = windowKits();
    kits.calculatorKey = key::Ctrl + 'K';
    kits.spellCheck = [](WindowManager& w, int feq) { kitCalls.calls.push_back("spell " + w.window().ctl(feq).use.name); };
    kits.calculator = [](WindowManager& w, int feq) { kitCalls.calls.push_back("calc " + w.window().ctl(feq).use.name); };
    kits.help = [](WindowManager& w) { kitCalls.calls.push_back("help " + w.helpTopic); };
    Script s;
    s.window("Keys").key("F7").key("Ctrl+K").key("F1").key("F2").close();
    HeadlessDisplay hd(s);
    kitCalls = {};
    crvdata::STARTX = 12;
    crvdata::STARTY = 34;
    runMain(Keys);
    crvdata::STARTX = crvdata::STARTY = 0;
    kits = WindowKits{};
    hd.check();
    EXPECT_EQ(kitCalls.calls, (std::vector<std::string>{"spell Amount", "calc Amount", "help Keys", "lookup"}));
}

TEST(WindowManager, WindowsOpenAtTheSharedStartPositionUnlessToldNot)
{
    struct Where {
        int x, y;
    };
    static Where where[2];
    struct P {
        static void run(bool start, Where& out)
        {
            struct W : WindowManager {
                Where* out;
                W(bool start, Where& o) : WindowManager("Placed", "Placed"), out(&o) { startPosition = start; }
                int takeWindowEvent() override
                {
                    if (event() == event::OpenWindow) {
                        *out = {window().x, window().y};
                        close();
                    }
                    return level::Benign;
                }
            } w(start, out);
            w.run();
        }
    };
    Script s;
    s.window("Placed");
    s.window("Placed");
    HeadlessDisplay hd(s);
    crvdata::STARTX = 12;
    crvdata::STARTY = 34;
    runMain([] {
        P::run(true, where[0]);
        P::run(false, where[1]);
    });
    crvdata::STARTX = crvdata::STARTY = 0;
    EXPECT_EQ(where[0].x, 12);
    EXPECT_EQ(where[0].y, 34);
    EXPECT_EQ(where[1].x, 0);
}

// A service that reports an event handled hides it from the window's own handlers.
struct Swallow : WindowService {
    int feq = 0;
    int takeEvent(WindowManager& m) override
    {
        return m.event() == event::Accepted && m.field() == feq ? level::Notify : level::Benign;
    }
};

TEST(WindowManager, AnEventAServiceHandledSkipsTheWindowsHandlers)
{
    static std::vector<std::string> taken;
    static Swallow swallow;
    struct P {
        static void run()
        {
            struct W : WindowManager {
                int a, b;
                W() : WindowManager("Svc", "Svc")
                {
                    a = window().button("A");
                    b = window().button("B");
                    swallow.feq = a;
                    addService(swallow);
                }
                int takeAccepted() override
                {
                    taken.push_back(window().ctl(field()).text);
                    return level::Benign;
                }
            } w;
            w.run();
        }
    };
    Script s;
    s.window("Svc").press("A").press("B").close();
    HeadlessDisplay hd(s);
    runMain(P::run);
    hd.check();
    EXPECT_EQ(taken, std::vector<std::string>{"B"});
}

} // namespace

namespace {
struct HeldRow {
    int32_t ID{};
};
const data::FileDesc& heldDesc()
{
    return test::describe<HeldRow>("HELDF", "HLD", [](auto& x) { x.field("ID", &HeldRow::ID).key("KeyID", {"ID"}, test::Unique); });
}
} // namespace

// A window whose file another station holds alone does not open, and says which file and why
// rather than nothing.
TEST(WindowManager, AFileHeldAloneByAnotherStationIsToldAndTheWindowDoesNotOpen)
{
    heldDesc();
    test::TempCompany company;
    test::TestFile<HeldRow> holder(heldDesc()), mine(heldDesc());
    ASSERT_EQ(holder.openExclusive(), 0); // as a conversion on another station holds it
    bool opened = false;
    Script s;
    s.outside.answer("OK", "The HeldF file is held by another station that needs it alone");
    HeadlessDisplay hd(s);
    runMain([&] {
        struct W : WindowManager {
            FileManager files;
            bool& opened;
            W(data::File& f, bool& o) : WindowManager("Held", "Held"), files(f, "HeldF"), opened(o) { addFile(files); }
            void open() override { opened = true; WindowManager::open(); }
        } w(mine, opened);
        w.run();
    });
    hd.check();
    EXPECT_FALSE(opened);
    EXPECT_FALSE(mine.isOpen());
    holder.close();
}
