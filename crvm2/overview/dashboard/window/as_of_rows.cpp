#include "crvm2/overview/dashboard/window/as_of_rows.h"

#include "crvm2/overview/dashboard/as_of_list.h"

namespace crvm2 {

struct AsOfRows::Impl {
    crv::Queue<AsOfRow> list;
};

AsOfRows::AsOfRows() : impl_(std::make_unique<Impl>()) {}
AsOfRows::~AsOfRows() = default;

void AsOfRows::build() { buildAsOfList(impl_->list); }
crv::RowSource& AsOfRows::rows() { return impl_->list; }

uint32_t AsOfRows::period(size_t row) const
{
    auto& q = impl_->list;
    return row >= 1 && row <= q.records() && q.get(row) == 0 ? q.FPQPERIOD : 0;
}

} // namespace crvm2
