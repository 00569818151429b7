#include "platform/siblings/crvmisc/limits_form.h"

#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace crvmisc {

void limitsForm(crv::data::File& file, const std::string& procedure, const std::string& title,
                const std::vector<LimitRange>& ranges, const std::function<int()>& number)
{
    const bool insert = crvdata::GLOBALREQUEST == 1;
    crvdata::GLOBALRESPONSE = 2;
    if (file.open() != 0) {
        crv::message(crv::data::error() + " Opening " + file.name(), title, crv::Icon::Exclamation);
        return;
    }
    crv::Window w(procedure, title);
    w.width = 260, w.height = int(34 + ranges.size() * 18);
    auto place = [&](int feq, int x, int y, int width, int height) {
        w.place(feq, x, y, width, height);
    };
    place(w.prompt("From"), 90, 4, 60, 10);
    place(w.prompt("To"), 170, 4, 60, 10);
    int y = 16;
    for (const LimitRange& r : ranges) {
        place(w.prompt(r.prompt), 6, y + 2, 80, 10);
        place(w.entry({r.from, r.prompt + " From"}, r.picture), 90, y, 74, 12);
        place(w.entry({r.to, r.prompt + " To"}, r.picture), 170, y, 74, 12);
        y += 18;
    }
    const int ok = w.button("&OK");
    w.ctl(ok).isDefault = true;
    place(ok, 150, y, 46, 14);
    const int cancel = w.button("&Cancel");
    w.ctl(cancel).isCancel = true;
    place(cancel, 200, y, 46, 14);
    w.open();
    while (w.accept()) {
        if (w.event() != crv::event::Accepted)
            continue;
        if (w.field() == cancel) {
            w.close();
        } else if (w.field() == ok) {
            w.update();
            for (const LimitRange& r : ranges)
                if (r.select.valid())
                    r.select.clear();
            for (const LimitRange& r : ranges)
                if (r.select.valid() && (r.from.get().truthy() || r.to.get().truthy()))
                    r.select.set(crv::Value(1));
            int e = 0;
            if (insert) {
                e = number();
                if (e == 0)
                    e = file.add();
            } else {
                e = file.put();
            }
            if (e != 0) {
                crv::message(crv::data::error() + (insert ? " Inserting " : " Saving ") + file.name(), title,
                             crv::Icon::Exclamation);
                continue;
            }
            crvdata::GLOBALRESPONSE = 1;
            w.close();
        }
    }
    file.close();
}

} // namespace crvmisc
