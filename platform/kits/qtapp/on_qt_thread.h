#pragma once
// Qt objects belong to the thread that owns the Qt application; runtime threads hand their Qt
// work to it and wait. That thread can only take the work while its event loop runs, which
// whoever runs the loop declares with a Serving object (the Qt display does, for its
// lifetime). Otherwise, as in headless runs where the main thread itself waits for a runtime
// thread, the work runs on the calling thread: runtime threads take turns, so Qt is still
// used by one thread at a time.
#include <functional>
#include <optional>
#include <type_traits>

namespace crv::qtapp {

// Runs f on the Qt application's thread and waits for it; directly when already there, when
// no application exists, or when the Qt thread serves no calls. An exception f throws is
// thrown again to the caller.
void onQtThread(const std::function<void()>& f);

// The same, handing back f's result.
template <class F> auto onQt(F&& f) -> decltype(f())
{
    using R = decltype(f());
    if constexpr (std::is_void_v<R>) {
        onQtThread([&] { f(); });
    } else {
        std::optional<R> r;
        onQtThread([&] { r.emplace(f()); });
        return std::move(*r);
    }
}

// While one of these lives, the Qt thread runs its event loop and takes other threads' work.
class Serving {
public:
    Serving();
    ~Serving();
    Serving(const Serving&) = delete;
    Serving& operator=(const Serving&) = delete;
};

} // namespace crv::qtapp
