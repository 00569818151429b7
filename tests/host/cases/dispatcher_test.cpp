// Procedures picked from the host's menus: each on a runtime thread of its own, taking turns.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "host/dispatcher.h"
#include "platform/runtime/window/display.h"
#include "platform/runtime/window/threads.h"
#include "platform/runtime/window/window.h"

using namespace crv;

namespace {

// Stands for a person who closes every window once it waits, and never gives up waiting.
class ClosingDisplay : public Display {
public:
    ClosingDisplay() { setDisplay(this); }
    ~ClosingDisplay() override { setDisplay(nullptr); }
    bool feed(Window& w) override
    {
        Input in;
        in.kind = Input::Close;
        w.input(in);
        return true;
    }
    std::string stalled(const std::vector<Window*>&) override { return {}; }
    int message(const MessageBox&, Window*) override { return 1; }
    std::optional<std::string> file(const FileRequest&, Window*) override { return std::nullopt; }
    std::optional<Date> calendar(const std::string&, Date, Window*) override { return std::nullopt; }
    std::optional<int32_t> colour(const std::string&, int32_t, Window*) override { return std::nullopt; }
    std::optional<Font> font(const std::string&, const Font&, Window*) override { return std::nullopt; }
    std::optional<Number> calculator(const std::string&, Number, Window*) override { return std::nullopt; }
    int popup(const std::vector<MenuItem>&, Window*) override { return 0; }
};

std::mutex m;
std::condition_variable cv;
std::vector<std::string> log;
int idles = 0;

void note(std::string s)
{
    std::lock_guard<std::mutex> l(m);
    log.push_back(std::move(s));
    cv.notify_all();
}

void Browse()
{
    Window w("Browse", "Browse");
    w.button("&Close");
    w.open();
    while (w.accept()) {}
    note("browse on thread " + std::to_string(thread()));
}

void Broken() { throw std::runtime_error("no such file"); }

TEST(Dispatcher, RunsEachPickOnItsOwnThreadAndSaysWhenNoneIsLeft)
{
    log.clear();
    idles = 0;
    ClosingDisplay display;
    {
        host::Dispatcher d([](const std::string& name, const std::string& why) { note(name + " failed: " + why); },
                           [] {
                               std::lock_guard<std::mutex> l(m);
                               ++idles;
                               cv.notify_all();
                           });
        d.run("BROWSE", Browse);
        d.run("BROKEN", Broken);
        d.run("BROWSE", Browse);
        std::unique_lock<std::mutex> l(m);
        ASSERT_TRUE(cv.wait_for(l, std::chrono::seconds(10), [] { return log.size() == 3 && idles > 0; }));
        l.unlock();
        for (int i = 0; i < 1000 && d.running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(d.running(), 0);
    }
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"BROKEN failed: no such file", "browse on thread 2", "browse on thread 4"}))
        << "thread 1 waits for the picks; each pick has a thread of its own";
}

// Stands for a person who leaves each window open until the test closes it.
class HoldingDisplay : public ClosingDisplay {
public:
    bool feed(Window& w) override
    {
        std::lock_guard<std::mutex> l(m);
        waiting = &w;
        cv.notify_all();
        return true;
    }
    void closed(Window& w) override
    {
        std::lock_guard<std::mutex> l(m);
        if (waiting == &w) waiting = nullptr;
    }
    void closeWaiting()
    {
        Window* w;
        {
            std::lock_guard<std::mutex> l(m);
            w = waiting;
        }
        Input in;
        in.kind = Input::Close;
        w->input(in); // only this closes it
    }
    Window* waiting = nullptr; // under m
};

TEST(Dispatcher, APickWithTheKeyOfOneStillOpenIsRefusedAndNamesTheOpenOnesThread)
{
    log.clear();
    HoldingDisplay display;
    host::Dispatcher d([](const std::string& name, const std::string& why) { note(name + " failed: " + why); }, [] {});
    ASSERT_TRUE(d.run("OVERVIEW", Browse, "OVERVIEW|O"));
    {
        std::unique_lock<std::mutex> l(m);
        ASSERT_TRUE(cv.wait_for(l, std::chrono::seconds(10), [&] { return display.waiting != nullptr; }));
    }
    EXPECT_FALSE(d.run("OVERVIEW", Browse, "OVERVIEW|O")) << "the company overview is open already";
    const int open = d.threadOf("OVERVIEW|O");
    EXPECT_GT(open, 1);
    EXPECT_EQ(d.threadOf("OVERVIEW|R"), 0);
    display.closeWaiting();
    for (int i = 0; i < 5000 && d.threadOf("OVERVIEW|O"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(d.threadOf("OVERVIEW|O"), 0);
    // Closed, it opens again.
    ASSERT_TRUE(d.run("OVERVIEW", Browse, "OVERVIEW|O"));
    {
        std::unique_lock<std::mutex> l(m);
        ASSERT_TRUE(cv.wait_for(l, std::chrono::seconds(10), [&] { return display.waiting != nullptr; }));
    }
    EXPECT_NE(d.threadOf("OVERVIEW|O"), open);
    display.closeWaiting();
    std::unique_lock<std::mutex> l(m);
    ASSERT_TRUE(cv.wait_for(l, std::chrono::seconds(10), [] { return log.size() == 2; }));
}

} // namespace
