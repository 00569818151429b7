#pragma once
// Runtime threads. They are real threads that take turns: one holds the baton and runs
// module code, and it hands the baton on only while it waits for an event in accept() or
// inside a modal call (a message box, a dialog). So module-wide data needs no locks, and
// record buffers can be thread_local.
//
// Thread 1 is the thread that runs the program (runMain, or the first thread to open a window).
// The runtime's rule is that the program ends when thread 1's procedure returns; our host
// waits for every runtime thread instead (runMain does, and so does waitAllThreads).
#include <cstddef>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>

namespace crv {

class Window;

// A script (or any other front end) could not go on: the reason says why.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

int thread(); // this runtime thread's number
// Runs proc on a new runtime thread; returns its number. Stack sizes are a minimum that
// our threads always exceed, so stack is accepted and not used.
int start(std::function<void()> proc, size_t stack = 0);
// Runs proc as thread 1, then waits for every thread it started. The first failure of any
// thread (an exception that left its procedure) is thrown again here.
void runMain(std::function<void()> proc);
void waitAllThreads();
// Posts an event to the window a thread is running (thread 0: this thread); dropped when the
// thread has no window open.
void post(int event, int feq = 0, int thread = 0);

namespace rt {
std::mutex& mutex();                 // guards windows' event queues and the thread table
void enter();                        // makes the calling thread a runtime thread holding the baton
void pushWindow(Window* w);          // a window opened on this thread
void popWindow(Window* w);
Window* topWindow(int thread = 0);   // the innermost open window of a thread; mutex() held
void yieldTurn();                    // lets threads waiting for the baton run first
// Waits, without the baton, until ready() holds (checked under mutex()). Throws ScriptError
// when no runtime thread can run any more and the display gives up.
void waitFor(Window& w, const std::function<bool()>& ready);
void wake();                         // after a change that may satisfy a waiter (mutex() held or not)
} // namespace rt

} // namespace crv
