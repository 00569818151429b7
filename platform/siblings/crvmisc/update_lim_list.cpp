#include "platform/siblings/crvmisc/update_lim_list.h"

#include <string>

#include "crvdata/JCLIMITS.h"
#include "crvdata/LIMLIST.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/rows.h"
#include "platform/runtime/window/window.h"

namespace crvmisc {

using namespace crvdata;

namespace {

constexpr size_t kMostMembers = 5000;

struct Owner {
    std::string file, type;
    int32_t id = 0;
};

bool member(const Owner& o)
{
    return LL.LimitFile.clip() == o.file && LL.LimitID == o.id && LL.LimitType.clip() == o.type;
}

void start(const Owner& o)
{
    LIMLIST.clear();
    LL.LimitFile = o.file;
    LL.LimitID = o.id;
    LL.LimitType = o.type;
    LIMLIST.set(LIMLIST.KeyLimit, LIMLIST.KeyLimit);
}

void load(const Owner& o, crv::TableRows& rows)
{
    rows.clear();
    start(o);
    while (rows.rowCount() < kMostMembers && LIMLIST.next() == 0 && member(o))
        rows.add({crv::Value(std::string(LL.LimitValue.clip()))});
}

} // namespace

void UPDATELIMLIST()
{
    const Owner o{std::string(JOBFIELD.clip()), std::string(REPORTFILTER.clip()), int32_t(JCL.LimitID)};
    if (LIMLIST.open() != 0) {
        crv::message(crv::data::error() + " Opening LimList", "", crv::Icon::None);
        return;
    }
    crv::TableRows rows({"Value"});
    crv::Str<30> value;
    crv::Window w("UpdateLimList", "Limit List");
    w.width = 200;
    w.height = 150;
    const int list = w.list({}, "120L(2)|M~" + o.type + "~@s30@", &rows);
    w.ctl(list).x = 4, w.ctl(list).y = 4, w.ctl(list).width = 130, w.ctl(list).height = 120;
    const int entry = w.entry({crv::ref(value), "LL:LimitValue"}, "@s30");
    w.ctl(entry).x = 4, w.ctl(entry).y = 130, w.ctl(entry).width = 80, w.ctl(entry).height = 12;
    w.ctl(entry).upper = true;
    const int add = w.button("&Add");
    w.ctl(add).x = 140, w.ctl(add).y = 4, w.ctl(add).width = 54, w.ctl(add).height = 15;
    const int remove = w.button("&Remove");
    w.ctl(remove).x = 140, w.ctl(remove).y = 22, w.ctl(remove).width = 54, w.ctl(remove).height = 15;
    const int close = w.button("&Close");
    w.ctl(close).x = 140, w.ctl(close).y = 130, w.ctl(close).width = 54, w.ctl(close).height = 15;
    w.ctl(close).isCancel = true;
    load(o, rows);
    w.open();
    while (w.accept()) {
        if (w.event() != crv::event::Accepted)
            continue;
        if (w.field() == add && !value.blank()) {
            if (rows.rowCount() >= kMostMembers) {
                crv::message("A list holds at most " + std::to_string(kMostMembers) + " members.", "", crv::Icon::Exclamation);
                continue;
            }
            LIMLIST.clear();
            LIMLIST.primeAutoInc();
            LL.LimitFile = o.file;
            LL.LimitID = o.id;
            LL.LimitType = o.type;
            LL.LimitValue = value;
            if (LIMLIST.add() != 0)
                crv::message(crv::data::error() + " Adding LimList", "", crv::Icon::None);
            value = "";
        } else if (w.field() == remove && w.choice(list) >= 1 && w.choice(list) <= rows.rowCount()) {
            const std::string gone = rows.cell(w.choice(list), 1).text();
            start(o);
            while (LIMLIST.next() == 0 && member(o))
                if (LL.LimitValue.clip() == gone) {
                    if (LIMLIST.remove() != 0)
                        crv::message(crv::data::error() + " Deleting LimList", "", crv::Icon::None);
                    break;
                }
        } else if (w.field() == close) {
            w.close();
            continue;
        }
        load(o, rows);
        w.display();
    }
    LIMLIST.close();
}

} // namespace crvmisc
