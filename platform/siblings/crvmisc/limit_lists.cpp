#include "platform/siblings/crvmisc/limit_lists.h"

#include <cmath>

#include "crvdata/APLIMITS.h"
#include "crvdata/ARLIMITS.h"
#include "crvdata/CRLIMITS.h"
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

void place(crv::Window& w, int feq, int x, int y, int width, int height)
{
    w.place(feq, x, y, width, height);
}

} // namespace

void UPDATELIMLIST()
{
    const std::string file = JOBFIELD.str();
    const int32_t id = file == "CRLimits"   ? int32_t(CRL.LimitID)
                       : file == "JCLimits" ? int32_t(JCL.LimitID)
                       : file == "ARLimits" ? int32_t(ARL.LimitID)
                       : file == "APLimits" ? int32_t(APL.LimitID)
                                            : int32_t(GLOBALREPORTLIMIT);
    const std::string type(REPORTFILTER.clip().substr(0, 20));
    if (LIMLIST.open() != 0) {
        crv::message(crv::data::error() + " Opening LimList", "List of Values", crv::Icon::Exclamation);
        return;
    }
    crv::TableRows rows;
    std::vector<int32_t> ids;
    auto load = [&] {
        rows.clear();
        ids.clear();
        LIMLIST.clear();
        LL.LimitFile = file;
        LL.LimitID = id;
        LIMLIST.set(LIMLIST.KeyLimit, LIMLIST.KeyLimit);
        while (LIMLIST.next() == 0 && LL.LimitFile == file && LL.LimitID == id) {
            rows.add({crv::Value(LL.LimitValue.str())});
            ids.push_back(LL.RecordID);
        }
    };
    load();
    crv::Str<30> value;
    crv::Window w("UpdateLimList", "List of Values");
    w.width = 220, w.height = 180;
    const int list = w.list({}, "140L(2)|~Values~@s30@", &rows);
    w.ctl(list).label = "?List";
    place(w, list, 4, 4, 150, 150);
    place(w, w.prompt("Value"), 4, 160, 24, 10);
    const int entry = w.entry({crv::ref(value), "Value"}, "@s30");
    place(w, entry, 30, 158, 124, 12);
    const int add = w.button("&Add");
    place(w, add, 160, 158, 54, 14);
    const int del = w.button("&Delete");
    place(w, del, 160, 4, 54, 14);
    const int close = w.button("&Close");
    w.ctl(close).isCancel = true;
    place(w, close, 160, 22, 54, 14);
    w.open();
    while (w.accept()) {
        if (w.event() != crv::event::Accepted)
            continue;
        if (w.field() == add) {
            w.update();
            if (value.blank())
                continue;
            LIMLIST.clear();
            LL.LimitFile = file;
            LL.LimitID = id;
            LL.LimitType = type;
            LL.LimitValue = value;
            const std::string t = value.str();
            const bool digits = !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
            LL.NumericValue = digits && t.size() < 10 ? uint32_t(std::stoul(t)) : 0;
            if (LIMLIST.primeAutoInc() != 0 || LIMLIST.add() != 0)
                crv::message(crv::data::error() + " Inserting LimList", "List of Values", crv::Icon::Exclamation);
            value = "";
            load();
            w.display();
            w.select(entry);
        } else if (w.field() == del) {
            const size_t row = w.choice(list);
            if (row == 0 || row > ids.size())
                continue;
            LIMLIST.clear();
            LL.RecordID = ids[row - 1];
            if (LIMLIST.fetch(LIMLIST.KeyRecordID) != 0 || LIMLIST.remove() != 0)
                crv::message(crv::data::error() + " Deleting LimList", "List of Values", crv::Icon::Exclamation);
            load();
            w.display();
        } else if (w.field() == close) {
            w.close();
        }
    }
    LIMLIST.close();
}

void SELECTJOBBYNAME()
{
    crv::TableRows rows;
    for (const std::string& line : RXQUEUE)
        rows.add({crv::Value(line)});
    crv::Window w("SelectJobByName", "Select a Job");
    const double at = GLO_INCREMENT;
    w.x = int(at), w.y = int(std::lround((at - std::floor(at)) * 1000));
    w.width = 220, w.height = 120;
    const int list = w.list({}, "200L(2)|~Job~@s80@", &rows);
    w.ctl(list).label = "?List";
    place(w, list, 4, 4, 212, 94);
    const int select = w.button("&Select");
    w.ctl(select).isDefault = true;
    place(w, select, 120, 102, 46, 14);
    const int cancel = w.button("&Cancel");
    w.ctl(cancel).isCancel = true;
    place(w, cancel, 170, 102, 46, 14);
    RXQUEUE.line = "";
    w.open();
    w.select(list, rows.rowCount() ? 1 : 0);
    while (w.accept()) {
        if (w.event() != crv::event::Accepted)
            continue;
        if (w.field() == select || (w.field() == list && w.keyCode() == crv::key::MouseLeft2)) {
            RXQUEUE.get(w.choice(list) - 1);
            w.close();
        } else if (w.field() == cancel) {
            w.close();
        }
    }
}

} // namespace crvmisc
