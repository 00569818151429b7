#pragma once
// Keeps record buffers as they were: a copy of each at construction, put back at destruction,
// on every way out. For procedures that read records into buffers other windows of the thread
// hold (a look-up, a report's own walk, a sample-data build):
//
//     crv::KeepRecords keep(crvdata::APV, crvdata::API);
#include <tuple>

namespace crv {

template <class... R>
class KeepRecords {
public:
    explicit KeepRecords(R&... records) : records_(records...), copies_(records...) {}
    ~KeepRecords() { records_ = copies_; }
    KeepRecords(const KeepRecords&) = delete;
    KeepRecords& operator=(const KeepRecords&) = delete;

private:
    std::tuple<R&...> records_;
    std::tuple<R...> copies_;
};

} // namespace crv
