#pragma once
// Runs the procedures a person picks from the menus, each on a runtime thread of its own, so
// several windows can be open at once. The runtime's first thread waits here, without the
// baton, for the next pick.
#include <deque>
#include <functional>
#include <map>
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
    // From any thread. A pick with a key runs once at a time: while one with the same key is
    // waiting or running, it is refused (false), so a second pick shows the open window.
    bool run(std::string name, std::function<void()> proc, std::string key = {});
    void stop();                                // no more picks; running procedures go on
    int running() const;
    // The runtime thread of the running pick with this key; 0 when none runs (yet).
    int threadOf(const std::string& key) const;

private:
    struct Job {
        std::string name;
        std::function<void()> proc;
        std::string key;
    };
    void loop();

    std::function<void(const std::string&, const std::string&)> failed_;
    std::function<void()> idle_;
    std::deque<Job> jobs_; // guarded by the runtime's mutex, which the waiting thread checks under
    bool quit_ = false;
    int running_ = 0;
    std::map<std::string, int> keys_; // key -> runtime thread, 0 while it waits to start
    std::thread main_;
};

} // namespace host
