#include "platform/siblings/crvmisc/saved_limits.h"

#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/runtime/data/layout.h"
#include "platform/runtime/values/str.h"

namespace crvmisc {

namespace {
crv::VarRef fieldNamed(crv::data::File& file, const char* name)
{
    const int f = crv::data::findField(file.desc(), name);
    return f < 0 ? crv::VarRef{} : crv::data::fieldRef(file.desc(), file.record(), uint16_t(f));
}
} // namespace

void savedLimitsList(crv::data::File& file, const SavedLimits& what)
{
    const crv::data::FileDesc& d = file.desc();
    crv::FileManager limits([&file]() -> crv::data::File& { return file; }, d.name);
    crv::WindowManager w(what.procedure, what.title);
    crv::BrowseClass b(w, limits);
    std::vector<crv::BrowseColumn> columns;
    if (const crv::VarRef id = fieldNamed(file, "LimitID"); id.valid())
        columns.push_back({"Limit ID", id, "n6", 36, 'R'});
    if (const crv::VarRef title = fieldNamed(file, what.titleField); title.valid())
        columns.push_back({"Title", title, "s40", 160});
    if (const crv::VarRef user = fieldNamed(file, "UserID"); user.valid())
        columns.push_back({"User", user, "s10", 40});
    b.list(columns);
    int key = -1;
    for (uint16_t k = 0; k < d.keyCount && key < 0; ++k)
        if (crv::data::equalNoCase(d.keys[k].name, "KeyLimitID"))
            key = k;
    b.sortOrders({{"", crv::data::KeyRef{key < 0 ? 0 : key}, {}}});
    // The report's name goes in through a bound name, never pasted into the filter's text.
    crv::Str<40> wanted = what.report;
    if (crv::data::findField(d, what.reportField) >= 0) {
        b.bindFilter("LOC:REPORT", crv::ref(wanted));
        b.setFilter(std::string(d.prefix) + ":" + what.reportField + "=LOC:REPORT");
    }
    struct PrintButton : crv::WindowService {
        crv::BrowseClass& b;
        crv::VarRef id;
        int feq;
        void (*print)();
        PrintButton(crv::BrowseClass& b, crv::VarRef id, int feq, void (*print)()) : b(b), id(id), feq(feq), print(print) {}
        int takeEvent(crv::WindowManager& m) override
        {
            if (!print || m.event() != crv::event::Accepted || m.field() != feq)
                return crv::level::Benign;
            crvdata::REPORTFILTER = b.fetchSelected() && id.valid() ? id.text() : std::string();
            print();
            return crv::level::Notify;
        }
    } printButton(b, fieldNamed(file, "LimitID"), what.print ? w.window().button("&Print") : 0, what.print);
    w.addService(printButton);
    b.closeButton = w.window().button("&Close");
    w.run();
}

} // namespace crvmisc
