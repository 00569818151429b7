#pragma once
// Keeps shared record buffers and module values while a report, look-up or another window
// loads its own records into them, and puts every one back on whatever way it returns, as
// Qt's QSignalBlocker does for signals:
//
//     crv::KeepBuffers kept(GLM, GLR, GLT, UnrecQueue().buffer());
//     PrintAutoGLMissing();
//
// Only the buffers come back: a file's record last read stays what the report read, so a
// write after it reads its record again (as every write of the reconciliation does).
#include <tuple>

namespace crv {

template <class... T>
class KeepBuffers {
public:
    explicit KeepBuffers(T&... held) : refs_(held...), copies_(held...) {}
    ~KeepBuffers()
    {
        std::apply([this](T&... r) { std::apply([&](const T&... c) { ((r = c), ...); }, copies_); }, refs_);
    }
    KeepBuffers(const KeepBuffers&) = delete;
    KeepBuffers& operator=(const KeepBuffers&) = delete;

private:
    std::tuple<T&...> refs_;
    std::tuple<T...> copies_;
};

} // namespace crv
