#include "platform/siblings/crvmisc/pick_record.h"

#include <cstring>

#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/rows.h"
#include "platform/runtime/window/window.h"

namespace crvmisc {

namespace {
constexpr size_t kMostRows = 20000; // a pick list longer than this is no help to anyone
}

void pickRecord(crv::data::File& file, const std::string& procedure, const std::string& title,
                const std::vector<PickColumn>& columns, crv::data::KeyRef order)
{
    crvdata::GLOBALRESPONSE = 2;
    if (file.open() != 0)
        return;
    const size_t size = file.desc().recordSize;
    std::vector<char> kept(size);
    std::memcpy(kept.data(), file.record(), size);
    crv::TableRows rows;
    std::vector<int64_t> positions;
    if (order.index >= 0)
        file.set(order);
    else
        file.set();
    while (positions.size() < kMostRows && file.next() == 0) {
        std::vector<crv::Value> row;
        for (const PickColumn& c : columns)
            row.push_back(c.field.get());
        rows.add(std::move(row));
        positions.push_back(file.position());
    }
    std::memcpy(file.record(), kept.data(), size);

    std::string format;
    for (const PickColumn& c : columns)
        format += std::to_string(c.width) + "L(2)|~" + c.caption + "~@" + c.picture + "@";
    crv::Window w(procedure, title);
    w.width = 300, w.height = 200;
    const int list = w.list({}, format, &rows);
    w.ctl(list).label = "?List";
    w.ctl(list).x = 4, w.ctl(list).y = 4, w.ctl(list).width = 292, w.ctl(list).height = 172;
    const int select = w.button("&Select");
    w.ctl(select).isDefault = true;
    w.ctl(select).x = 200, w.ctl(select).y = 182, w.ctl(select).width = 46, w.ctl(select).height = 14;
    const int close = w.button("&Close");
    w.ctl(close).isCancel = true;
    w.ctl(close).x = 250, w.ctl(close).y = 182, w.ctl(close).width = 46, w.ctl(close).height = 14;
    w.open();
    w.select(list, rows.rowCount() ? 1 : 0);
    while (w.accept()) {
        const bool chosen = w.event() == crv::event::Accepted &&
                            (w.field() == select || (w.field() == list && w.keyCode() == crv::key::MouseLeft2));
        if (chosen) {
            const size_t row = w.choice(list);
            if (row >= 1 && row <= positions.size() && file.reget(positions[row - 1]) == 0) {
                crvdata::GLOBALRESPONSE = 1;
                w.close();
            }
        } else if (w.event() == crv::event::Accepted && w.field() == close) {
            w.close();
        }
    }
    file.close();
}

} // namespace crvmisc
