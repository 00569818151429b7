#pragma once
// The "as of" list as rows a window list shows, kept apart from the queue it is held in so
// that window code need not see the queue's declarations.
#include <cstdint>
#include <memory>

#include "platform/runtime/queue/row_source.h"

namespace crvm2 {

class AsOfRows {
public:
    AsOfRows();
    ~AsOfRows();
    AsOfRows(const AsOfRows&) = delete;
    AsOfRows& operator=(const AsOfRows&) = delete;

    void build();                     // "Current Figures", then the periods ended by today
    crv::RowSource& rows();
    uint32_t period(size_t row) const; // 0: current figures (also for a row not there)

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace crvm2
