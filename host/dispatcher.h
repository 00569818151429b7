#pragma once
// Runs the procedures a person picks from the menus, each on a runtime thread of its own, so
// several windows can be open at once. The runtime's first thread waits here, without the
// baton, for the next pick.
#include <deque>
#include <functional>
#include <string>
#include <thread>

namespace host {

class Dispatcher {
public:
    // failed: a procedure ended with an exception (called on its thread). idle: no procedure
    // runs any more (called on the runtime thread that ended last).
    Dispatcher(std::function<void(const std::string& name, const std::string& why)> failed,
               std::function<void()> idle);
    ~Dispatcher(); // stop() and wait for the runtime's first thread
    void run(std::string name, std::function<void()> proc); // from any thread
    void stop();                                // no more picks; running procedures go on
    int running() const;

private:
    struct Job {
        std::string name;
        std::function<void()> proc;
    };
    void loop();

    std::function<void(const std::string&, const std::string&)> failed_;
    std::function<void()> idle_;
    std::deque<Job> jobs_; // guarded by the runtime's mutex, which the waiting thread checks under
    bool quit_ = false;
    int running_ = 0;
    std::thread main_;
};

} // namespace host
