#include "host/dispatcher.h"

#include <exception>
#include <mutex>

#include "platform/runtime/window/threads.h"
#include "platform/runtime/window/window.h"

namespace host {

Dispatcher::Dispatcher(std::function<void(const std::string&, const std::string&)> failed, std::function<void()> idle)
    : failed_(std::move(failed)), idle_(std::move(idle))
{
    main_ = std::thread([this] {
        try {
            crv::runMain([this] { loop(); });
        } catch (const std::exception& e) {
            failed_("corvana", e.what());
        }
    });
}

Dispatcher::~Dispatcher()
{
    stop();
    if (main_.joinable()) main_.join();
}

bool Dispatcher::run(std::string name, std::function<void()> proc, std::string key)
{
    {
        std::lock_guard<std::mutex> l(crv::rt::mutex());
        if (!key.empty() && !keys_.emplace(key, 0).second) return false;
        jobs_.push_back({std::move(name), std::move(proc), std::move(key)});
    }
    crv::rt::wake();
    return true;
}

int Dispatcher::threadOf(const std::string& key) const
{
    std::lock_guard<std::mutex> l(crv::rt::mutex());
    auto it = keys_.find(key);
    return it == keys_.end() ? 0 : it->second;
}

void Dispatcher::stop()
{
    {
        std::lock_guard<std::mutex> l(crv::rt::mutex());
        quit_ = true;
    }
    crv::rt::wake();
}

int Dispatcher::running() const
{
    std::lock_guard<std::mutex> l(crv::rt::mutex());
    return running_;
}

void Dispatcher::loop()
{
    crv::Window none("corvana", "corvana"); // the wait names a window; this one never opens
    std::function<bool()> ready = [this] { return !jobs_.empty() || quit_; };
    for (;;) {
        crv::rt::waitFor(none, ready);
        Job job;
        {
            std::lock_guard<std::mutex> l(crv::rt::mutex());
            if (jobs_.empty()) return; // quit
            job = std::move(jobs_.front());
            jobs_.pop_front();
            ++running_;
        }
        const int t = crv::start([this, job] {
            try {
                job.proc();
            } catch (const std::exception& e) {
                failed_(job.name, e.what());
            } catch (...) {
                failed_(job.name, "an unknown failure");
            }
            bool none;
            {
                std::lock_guard<std::mutex> l(crv::rt::mutex());
                none = --running_ == 0;
                if (!job.key.empty()) keys_.erase(job.key);
            }
            if (none) idle_();
        });
        if (!job.key.empty()) {
            std::lock_guard<std::mutex> l(crv::rt::mutex());
            if (auto it = keys_.find(job.key); it != keys_.end()) it->second = t;
        }
    }
}

} // namespace host
