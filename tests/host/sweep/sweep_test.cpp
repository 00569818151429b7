// Every control pressed: each window the host's menus open, and each window those windows'
// buttons open, on a copy of the small demo company, with the real module loaded as the program
// loads it. Every enabled button and menu item is pressed in turn (on every tab, with a row
// selected in each list that has rows) and what followed is noted: a window (a report in the
// previewer is one), a message, a dialog, a pop-up menu, a document handed to the desktop, a
// change to the data or to the window. A control after which nothing follows fails, named by its
// window and its caption. One test per menu entry, so that ctest runs them side by side.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/company.h"
#include "host/module.h"
#include "host/offers.h"
#include "host/services.h"
#include "platform/runtime/window/display.h"
#include "platform/runtime/window/threads.h"
#include "platform/runtime/window/window.h"

namespace {

namespace fs = std::filesystem;
using crv::Control;
using crv::CtlType;
using crv::Input;
using crv::Window;

// A caption as a person reads it: no access-key marks; an icon button by its tip or label.
std::string nameOf(const Control& c)
{
    std::string s;
    for (char ch : c.text)
        if (ch != '&')
            s += ch;
    if (s.empty())
        s = !c.tip.empty() ? c.tip.substr(0, c.tip.find('\n')) : c.label;
    return s;
}

// What leaves the window without acting: never pressed but to close it.
bool closes(const Control& c)
{
    static const std::set<std::string> names = {"Close", "Cancel", "Close All", "Exit", "Quit"};
    return c.isCancel || names.count(nameOf(c)) != 0;
}

// What completes the window: pressed after everything else.
bool completes(const Control& c)
{
    static const std::set<std::string> names = {"OK", "Done", "Finish", "Save"};
    return names.count(nameOf(c)) != 0;
}

// A control that says it prints or shows a map must show something: a report, a message, a
// dialog; a change to the data alone (a limits record written) is not a print.
bool mustShow(const std::string& name) { return name.rfind("Print", 0) == 0 || name == "Map"; }

struct Stamp {
    std::string text;
    bool operator==(const Stamp& o) const { return text == o.text; }
};

// The company's database and its log as the file system sees them: any commit moves one.
Stamp dataStamp(const fs::path& folder)
{
    Stamp s;
    for (const char* name : {"company.db", "company.db-wal"}) {
        struct stat st {};
        if (::stat((folder / name).c_str(), &st) == 0)
            s.text += std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
                      std::to_string(st.st_mtim.tv_nsec) + ";";
    }
    return s;
}

class SweepDisplay : public crv::Display {
public:
    explicit SweepDisplay(fs::path company) : company_(std::move(company)) { crv::setDisplay(this); }
    ~SweepDisplay() override { crv::setDisplay(nullptr); }

    std::vector<std::string> faults;  // "window: control" after which nothing followed
    std::vector<std::string> log;
    size_t presses = 0, windows = 0, messages = 0;
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::now() + std::chrono::seconds(220);
    int sweepDepth = 2;   // the menu's window and the windows its controls open
    size_t pressLimit = 90; // presses in one window

    void opened(Window& w) override
    {
        ++windows;
        Node& n = nodes_[&w];
        n.depth = pressing_ && nodes_.count(pressing_) ? nodes_[pressing_].depth + 1 : 1;
        const std::string key = w.procedure + "|" + w.title;
        n.sweep = n.depth <= sweepDepth && swept_.insert(key).second;
        // A window on a thread of its own was started by a press that may not be the last one:
        // windows of other threads press in between; each press waiting for its outcome has it.
        Window* sameThread = nullptr;
        for (auto& [other, node] : nodes_)
            if (other != &w && other->threadNumber() == w.threadNumber())
                sameThread = other;
        if (!sameThread) {
            for (auto& [other, node] : nodes_)
                if (other != &w && other != pressing_ && node.pending && !node.followed)
                    followed("window " + w.title, other);
        }
        followed("window " + w.title, sameThread);
    }
    void closed(Window& w) override
    {
        auto it = nodes_.find(&w);
        if (it != nodes_.end() && it->second.pending)
            log.push_back(title(w) + ": " + it->second.pendingName + " -> the window closed");
        nodes_.erase(&w);
        if (pressing_ == &w)
            pressing_ = nullptr;
        else
            followed("a window closed");
    }

    bool feed(Window& w) override
    {
        Node& n = nodes_[&w];
        if (n.closing || !n.sweep || std::chrono::steady_clock::now() > deadline) {
            if (n.sweep && !n.closing && n.next < n.controls.size())
                faults.push_back(title(w) + ": not swept whole in the time given");
            return close(w, n);
        }
        if (w.timer > 0 && n.timers < 2) {
            ++n.timers;
            Input in;
            in.kind = Input::Timer;
            w.input(in);
            return true;
        }
        if (n.pending)
            judge(w, n);
        if (!n.collected)
            collect(w, n);
        if (selectRows(w))
            return true;
        while (n.next < n.controls.size() && n.presses < pressLimit) {
            const int feq = n.controls[n.next];
            if (!w.has(feq) || w.ctl(feq).disable || w.ctl(feq).hide) {
                ++n.next;
                continue;
            }
            if (!w.visible(feq)) {
                if (!n.tabTried && showTabOf(w, feq)) {
                    n.tabTried = true;
                    return true;
                }
                ++n.next;
                n.tabTried = false;
                continue;
            }
            ++n.next;
            n.tabTried = false;
            ++n.presses;
            ++presses;
            n.pending = feq;
            n.pendingName = nameOf(w.ctl(feq));
            n.before = w.title + "\n" + w.dump();
            n.stamp = dataStamp(company_);
            n.followed = false;
            pressing_ = &w;
            Input in;
            in.kind = Input::Press;
            in.feq = feq;
            w.input(in);
            return true;
        }
        return close(w, n);
    }

    int message(const crv::MessageBox& box, Window* on) override
    {
        ++messages;
        log.push_back("message: " + (box.lines.empty() ? std::string() : box.lines[0]) + " [" + box.title + "]");
        // A question whether to print is answered Print: the report must then follow.
        for (const crv::MessageButton& b : box.buttons) {
            std::string t;
            for (char ch : b.text)
                if (ch != '&')
                    t += ch;
            if (t.rfind("Print", 0) == 0)
                return b.number;
        }
        followed("message", on);
        const int esc = crv::escapeButton(box);
        return esc ? esc : box.buttons.empty() ? 1 : box.buttons.back().number;
    }
    std::optional<std::string> file(const crv::FileRequest& r, Window* on) override
    {
        followed("file dialog " + r.title, on);
        return std::nullopt;
    }
    std::optional<crv::Date> calendar(const std::string&, crv::Date, Window* on) override { return followed("calendar", on), std::nullopt; }
    std::optional<int32_t> colour(const std::string&, int32_t, Window* on) override { return followed("colour", on), std::nullopt; }
    std::optional<crv::Font> font(const std::string&, const crv::Font&, Window* on) override { return followed("font", on), std::nullopt; }
    std::optional<crv::Number> calculator(const std::string&, crv::Number, Window* on) override
    {
        return followed("calculator", on), std::nullopt;
    }
    int popup(const std::vector<crv::MenuItem>&, Window* on) override { return followed("pop-up menu", on), 0; }
    int openDocument(const std::string& name, Window* on) override { return followed("document " + name, on), crv::document::Opened; }

private:
    struct Node {
        int depth = 1;
        bool sweep = false, collected = false, closing = false, tabTried = false, followed = false;
        std::vector<int> controls;
        size_t next = 0, presses = 0;
        int timers = 0, closeTries = 0;
        int pending = 0;
        std::string pendingName, before;
        Stamp stamp;
    };

    static std::string title(const Window& w) { return w.procedure + " \"" + w.title + "\""; }

    // What followed goes to the press of the window that showed it when that window waits on one:
    // windows of other threads press in between.
    void followed(const std::string& what, Window* on = nullptr)
    {
        Window* at = on && nodes_.count(on) && nodes_[on].pending ? on : pressing_;
        if (!at || !nodes_.count(at))
            return;
        Node& n = nodes_[at];
        if (n.pending && !n.followed)
            log.push_back(title(*at) + ": " + n.pendingName + " -> " + what);
        n.followed = true;
    }

    void judge(Window& w, Node& n)
    {
        const bool changed = !mustShow(n.pendingName) &&
                             (n.before != w.title + "\n" + w.dump() || !(n.stamp == dataStamp(company_)));
        if (changed && !n.followed)
            log.push_back(title(w) + ": " + n.pendingName + " -> a change to the data or the window");
        if (!n.followed && !changed)
            faults.push_back(title(w) + ": " + n.pendingName);
        n.pending = 0;
        pressing_ = nullptr;
    }

    // The buttons and menu items, those that complete the window last; those that only leave it
    // are not pressed.
    void collect(Window& w, Node& n)
    {
        n.collected = true;
        std::vector<int> last;
        for (const Control& c : w.controls())
            if ((c.type == CtlType::Button || c.type == CtlType::Item) && c.text != "-" && !closes(c) &&
                !(c.type == CtlType::Item && c.text.empty()))
                (completes(c) ? last : n.controls).push_back(c.feq);
        n.controls.insert(n.controls.end(), last.begin(), last.end());
    }

    // Each shown list with rows has one selected, for the controls that act on a selection.
    bool selectRows(Window& w)
    {
        for (const Control& c : w.controls())
            if (c.type == CtlType::List && w.visible(c.feq) && !c.disable && c.selected == 0 && c.rows() &&
                c.rows()->rowCount() > 0 && tried_.insert({&w, c.feq}).second) {
                Input in;
                in.kind = Input::Choose;
                in.feq = c.feq;
                // The second row where there is one: a row that can move either way.
                in.row = std::min<size_t>(2, c.rows()->rowCount());
                w.input(in);
                return true;
            }
        return false;
    }

    // Turns the sheet to the tab that holds feq; false when it is on no tab.
    bool showTabOf(Window& w, int feq)
    {
        for (int p = w.ctl(feq).parent; p && w.has(p); p = w.ctl(p).parent) {
            if (w.ctl(p).type != CtlType::Tab)
                continue;
            const int sheet = w.ctl(p).parent;
            size_t index = 0;
            for (const Control& c : w.controls())
                if (c.type == CtlType::Tab && c.parent == sheet) {
                    ++index;
                    if (c.feq == p)
                        break;
                }
            if (!w.visible(sheet) || w.ctl(sheet).disable)
                return false;
            Input in;
            in.kind = Input::TabTo;
            in.feq = sheet;
            in.row = index;
            w.input(in);
            return true;
        }
        return false;
    }

    bool close(Window& w, Node& n)
    {
        n.closing = true;
        Input in;
        ++n.closeTries;
        // Esc's button, then the window's own Close, then the runtime's shutdown of the window.
        int cancel = 0;
        for (const Control& c : w.controls())
            if (closes(c) && !c.disable && !c.hide && (c.isCancel || !cancel) && nameOf(c) != "Close All")
                cancel = c.feq;
        if (n.closeTries == 2 && cancel) {
            in.kind = Input::Press, in.feq = cancel;
        } else if (n.closeTries >= 4) {
            in.kind = Input::CloseDown;
        } else {
            in.kind = Input::Close;
        }
        w.input(in);
        return true;
    }

    fs::path company_;
    std::map<Window*, Node> nodes_;
    std::set<std::string> swept_;
    std::set<std::pair<Window*, int>> tried_;
    Window* pressing_ = nullptr;
};

// The small demo company, made once for every test of the run (under a lock), copied per test.
fs::path demoCopy(const fs::path& into)
{
    const fs::path made = fs::path(CRV_BINARY_DIR) / "sweep-demo";
    const std::string lockName = (fs::path(CRV_BINARY_DIR) / "sweep-demo.lock").string();
    const int lock = ::open(lockName.c_str(), O_CREAT | O_RDWR, 0600);
    if (lock >= 0)
        ::flock(lock, LOCK_EX);
    if (!fs::exists(made / "company.db")) {
        fs::remove_all(made);
        const std::string cmd = "'" + std::string(DEMO) + "' --data '" + made.string() + "' --size small --today 2026-12-15 >/dev/null";
        if (std::system(cmd.c_str()) != 0)
            fs::remove_all(made);
    }
    if (lock >= 0)
        ::close(lock);
    fs::copy(made, into, fs::copy_options::recursive);
    return into;
}

struct Entry {
    std::string menu, label, procedure;
    host::Offer offer;
};

std::vector<Entry> menuEntries()
{
    std::vector<Entry> out;
    for (const host::HostMenu& m : host::hostMenus())
        for (const host::MenuEntry& e : m.entries)
            out.push_back({m.title, e.offer.label, e.procedure, e.offer});
    return out;
}

class Sweep : public ::testing::TestWithParam<size_t> {};

TEST_P(Sweep, EveryControlDoesSomething)
{
    const Entry e = menuEntries().at(GetParam());
    SCOPED_TRACE(e.menu + " > " + e.label);
    ::setenv("CRV_TODAY", "2026-12-15", 1);
    char tmpl[] = "/tmp/crv-sweep-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const fs::path root = tmpl;
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    const fs::path company = demoCopy(root / "company");
    ASSERT_TRUE(fs::exists(company / "company.db"));
    bool made = false;
    ASSERT_EQ(host::openDataFolder(company.string(), made), "");
    ASSERT_EQ(host::signOn("ADM"), "");
    host::Services services;
    host::openServices(services);
    host::Module module(REAL_MODULE);
    module.init(&services.errors, &services.settings);
    const crvm2::ExportedProcedure* proc = module.find(e.procedure);
    ASSERT_NE(proc, nullptr) << e.procedure;

    SweepDisplay display(company);
    std::string error;
    try {
        crv::runMain(host::callOf(*proc, e.offer));
    } catch (const std::exception& x) {
        error = x.what();
    }
    EXPECT_EQ(error, "");
    std::string faults, log;
    for (const std::string& f : display.faults)
        faults += f + "\n";
    for (const std::string& l : display.log)
        log += l + "\n";
    EXPECT_GT(display.windows + display.messages, 0u) << "the menu entry opened nothing";
    EXPECT_EQ(faults, "") << "controls after which nothing followed\n\nwhat the others did:\n" << log;
    if (std::getenv("CRV_SWEEP_LOG"))
        std::cout << display.windows << " windows, " << display.presses << " presses\n" << log;
    std::error_code ec;
    fs::remove_all(root, ec);
}

INSTANTIATE_TEST_SUITE_P(MenuEntries, Sweep, ::testing::Range<size_t>(0, menuEntries().size()),
                         [](const ::testing::TestParamInfo<size_t>& i) {
                             std::string name;
                             for (char c : menuEntries()[i.param].procedure + "_" + menuEntries()[i.param].offer.accountField)
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return std::to_string(i.param) + "_" + name;
                         });

} // namespace
