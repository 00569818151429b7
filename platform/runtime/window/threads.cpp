#include "platform/runtime/window/threads.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "platform/runtime/window/display.h"
#include "platform/runtime/window/window.h"

namespace crv {
namespace rt {
namespace {

enum class State { Starting, Queued, Running, Waiting, Joining, Done };

struct ThreadRec {
    int id = 0;
    State state = State::Starting;
    std::vector<Window*> windows;
    const std::function<bool()>* ready = nullptr; // while Waiting
    std::thread th;
};

struct Registry {
    std::mutex m;
    std::condition_variable cv;
    int holder = 0;
    std::deque<int> queue;
    std::map<int, std::shared_ptr<ThreadRec>> threads;
    int nextId = 1;
    std::string stall;
    std::exception_ptr firstError;
};

Registry& reg()
{
    static Registry r;
    return r;
}

thread_local std::shared_ptr<ThreadRec> self;

using Lock = std::unique_lock<std::mutex>;

// Waits for the turn of a thread already in the queue.
void waitTurn(Lock& l)
{
    Registry& r = reg();
    int id = self->id;
    r.cv.wait(l, [&] { return r.holder == 0 && r.queue.front() == id; });
    r.queue.pop_front();
    r.holder = id;
    self->state = State::Running;
}

void acquire(Lock& l)
{
    self->state = State::Queued;
    reg().queue.push_back(self->id);
    waitTurn(l);
}

void release(Lock&)
{
    Registry& r = reg();
    if (r.holder == self->id) r.holder = 0;
    r.cv.notify_all();
}

// Called by the baton holder that is about to stop being runnable: true when no thread could
// ever run again. The display decides whether that is a failure (a script that cannot go on)
// or just a person taking their time.
bool checkStall()
{
    Registry& r = reg();
    if (!r.stall.empty()) return true;
    if (!r.queue.empty()) return false;
    std::vector<Window*> waiting;
    for (auto& [id, t] : r.threads) {
        switch (t->state) {
        case State::Starting: case State::Queued: return false;
        case State::Running: if (t != self) return false; break;
        case State::Waiting:
            if (t->ready && (*t->ready)()) return false;
            if (!t->windows.empty()) waiting.push_back(t->windows.back());
            break;
        case State::Joining: case State::Done: break;
        }
    }
    std::string why = currentDisplay().stalled(waiting);
    if (why.empty()) return false;
    r.stall = why;
    r.cv.notify_all();
    return true;
}

void registerSelf(Lock&)
{
    Registry& r = reg();
    if (r.threads.empty()) {
        r.nextId = 1;
        r.stall.clear();
        r.firstError = nullptr;
    }
    self = std::make_shared<ThreadRec>();
    self->id = r.nextId++;
    r.threads[self->id] = self;
}

void noteError(std::exception_ptr e)
{
    Registry& r = reg();
    if (!r.firstError) r.firstError = e;
}

} // namespace

std::mutex& mutex() { return reg().m; }

void enter()
{
    Registry& r = reg();
    Lock l(r.m);
    if (!self) registerSelf(l);
    if (r.holder != self->id) acquire(l);
}

void pushWindow(Window* w)
{
    enter();
    Lock l(reg().m);
    self->windows.push_back(w);
}

void popWindow(Window* w)
{
    Lock l(reg().m);
    if (!self) return;
    auto& ws = self->windows;
    for (auto it = ws.begin(); it != ws.end(); ++it)
        if (*it == w) {
            ws.erase(it);
            break;
        }
}

Window* topWindow(int thread)
{
    Registry& r = reg();
    std::shared_ptr<ThreadRec> t = self;
    if (thread != 0) {
        auto it = r.threads.find(thread);
        t = it == r.threads.end() ? nullptr : it->second;
    }
    return t && !t->windows.empty() ? t->windows.back() : nullptr;
}

void yieldTurn()
{
    enter();
    Lock l(reg().m);
    if (reg().queue.empty()) return;
    release(l);
    acquire(l);
}

void waitFor(Window&, const std::function<bool()>& ready)
{
    enter();
    Registry& r = reg();
    Lock l(r.m);
    if (ready()) return;
    self->state = State::Waiting;
    self->ready = &ready;
    if (checkStall()) {
        self->state = State::Running;
        self->ready = nullptr;
        throw ScriptError(r.stall);
    }
    release(l);
    r.cv.wait(l, [&] { return ready() || !r.stall.empty(); });
    self->ready = nullptr;
    acquire(l);
    if (!ready()) throw ScriptError(r.stall);
}

void wake() { reg().cv.notify_all(); }

} // namespace rt

int thread()
{
    rt::enter();
    return rt::self->id;
}

int start(std::function<void()> proc, size_t)
{
    using namespace rt;
    enter();
    Registry& r = reg();
    Lock l(r.m);
    auto rec = std::make_shared<ThreadRec>();
    rec->id = r.nextId++;
    r.threads[rec->id] = rec;
    // Queued at once, so that the new thread has its turn at the starter's next wait.
    rec->state = State::Queued;
    r.queue.push_back(rec->id);
    rec->th = std::thread([rec, proc = std::move(proc)] {
        Registry& r = reg();
        {
            Lock l(r.m);
            self = rec;
            waitTurn(l);
        }
        try {
            proc();
        } catch (...) {
            Lock l(r.m);
            noteError(std::current_exception());
        }
        Lock l(r.m);
        self->state = State::Done;
        self->windows.clear();
        checkStall();
        release(l);
        self.reset();
    });
    return rec->id;
}

void waitAllThreads()
{
    using namespace rt;
    enter();
    Registry& r = reg();
    Lock l(r.m);
    auto othersDone = [&] {
        for (auto& [id, t] : r.threads)
            if (t != self && t->state != State::Done) return false;
        return true;
    };
    self->state = State::Joining;
    if (!othersDone()) {
        checkStall();
        release(l);
        r.cv.wait(l, othersDone);
    }
    std::vector<std::shared_ptr<ThreadRec>> done;
    for (auto it = r.threads.begin(); it != r.threads.end();)
        if (it->second != self) {
            done.push_back(it->second);
            it = r.threads.erase(it);
        } else
            ++it;
    l.unlock();
    for (auto& t : done)
        if (t->th.joinable()) t->th.join();
    l.lock();
    if (r.holder != self->id) acquire(l);
    self->state = State::Running;
    if (r.firstError) {
        auto e = r.firstError;
        r.firstError = nullptr;
        std::rethrow_exception(e);
    }
}

void runMain(std::function<void()> proc)
{
    using namespace rt;
    enter();
    std::exception_ptr err;
    try {
        proc();
    } catch (...) {
        // Kept with the threads' failures: the earliest is the cause, later ones its echoes.
        Lock l(reg().m);
        noteError(std::current_exception());
    }
    try {
        waitAllThreads();
    } catch (...) {
        err = std::current_exception();
    }
    {
        Registry& r = reg();
        Lock l(r.m);
        release(l);
        r.threads.erase(self->id);
        self.reset();
    }
    if (err) std::rethrow_exception(err);
}

} // namespace crv
