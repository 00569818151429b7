#pragma once
// Transactions belong to the runtime thread that began them (each thread has its own connection).
#include <initializer_list>

#include "platform/runtime/data/file.h"

namespace crv::data {

// Begins a transaction over the files, waiting up to seconds for other stations' locks:
// 32 when they are not released in time, 37 when a file is not open.
int logout(int seconds, std::initializer_list<File*> files);
template <class... F>
int logout(int seconds, F&... files)
{
    return logout(seconds, {static_cast<File*>(&files)...});
}
// A failed commit keeps nothing of the transaction and leaves the driver's reason as the
// thread's error; callers report it.
[[nodiscard]] int commit();
[[nodiscard]] int rollback();
bool inTransaction();

} // namespace crv::data
