#pragma once
// The framework's notify levels, what the window manager's take... methods return.
namespace crv::level {
constexpr int Benign = 0;  // go on as usual
constexpr int User = 1;    // the user declined; nothing more to do
constexpr int Program = 2;
constexpr int Fatal = 3;   // the window ends now
constexpr int Cancel = 4;
constexpr int Notify = 5;  // handled: the framework's own handling of the event is skipped
} // namespace crv::level
