#include "crvm2/projectdocs/name_lists.h"

#include <algorithm>

#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/window.h"

namespace crvm2::projectdocs {

NameList InspectorQ;
NameList UserQ;
NameList ContactQ;
crv::Str<50> PickedName;

void NameList::add(std::string_view name)
{
    const std::string n(crv::clipView(crv::Str<50>(name).view()));
    auto at = std::lower_bound(names_.begin(), names_.end(), n);
    if (at == names_.end() || *at != n)
        names_.insert(at, n);
}

namespace {

void pickFrom(const NameList& list, const char* procedure, const char* title, bool resizable)
{
    crvdata::GLOBALREQUEST = 0;
    crvdata::GLOBALRESPONSE = 0;
    crv::TableRows rows;
    for (const std::string& n : list.names())
        rows.add({crv::Value(n)});
    crv::Window w(procedure, title);
    const int names = w.list({}, resizable ? "200L(2)|M~Name~@s50@" : "200L(2)|~Name~@s50@", &rows);
    w.ctl(names).label = "?List";
    w.ctl(names).selected = rows.rowCount() ? 1 : 0;
    const int select = w.button("&Select");
    w.ctl(select).isDefault = true;
    const int cancel = w.button("&Cancel");
    w.ctl(cancel).isCancel = true;
    w.open();
    uint8_t response = crvdata::Response::Cancelled;
    while (w.accept()) {
        const bool chosen = w.event() == crv::event::Accepted &&
                            (w.field() == select || (w.field() == names && w.keyCode() == crv::key::MouseLeft2));
        if (chosen && w.choice(names)) {
            PickedName = list.names()[w.choice(names) - 1];
            response = crvdata::Response::Completed;
            w.close();
        } else if (w.event() == crv::event::Accepted && w.field() == cancel) {
            w.close();
        }
    }
    crvdata::GLOBALRESPONSE = response;
}

} // namespace

void BrowseInspectorQ() { pickFrom(InspectorQ, "BrowseInspectorQ", "Inspector Lookup", true); }
void BrowseUserQ() { pickFrom(UserQ, "BrowseUserQ", "Logged by Lookup", true); }
void BrowseContactQ() { pickFrom(ContactQ, "BrowseContactQ", "Contact Lookup", false); }

} // namespace crvm2::projectdocs
