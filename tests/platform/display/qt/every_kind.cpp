#include "every_kind.h"

#include "tests/platform/runtime/window/control_name.h"

#include "platform/runtime/values/picture.h"
#include "platform/runtime/window/keys.h"
#include "platform/runtime/window/window.h"

using namespace crv;

void EveryKind(EveryKindData& d)
{
    Window w("EveryKind", "Every Kind");
    w.prompt("&Name:");
    int name = w.entry({ref(d.name), "TST:Name"}, "@s20");
    w.prompt("&Amount:");
    w.entry({ref(d.amount), "TST:Amount"}, "@n10.2");
    w.prompt("&Due:");
    w.spin({ref(d.due), "TST:Due"}, "@d17", Number(4), Number(2958465));
    w.check("&Formal", {ref(d.formal), "TST:Formal"});
    int kind = w.option("Kind", {ref(d.kind), "TST:Kind"});
    w.inside(kind);
    w.radio("&Comma", Value("C"));
    w.radio("&Tab", Value("T"));
    w.inside(0);
    int list = w.list({}, "30L(2)|M~ID~@n3@80L(2)|M*I~Name~@s20@", &d.rows);
    w.ctl(list).label = "?List";
    w.ctl(list).iconList = d.iconList;
    w.ctl(list).alert(key::MouseRight);
    w.ctl(list).dropIds = {"~FILE"};
    int tree = w.list({}, "80L(2)T~Node~@s20@", &d.tree);
    w.ctl(tree).label = "?Tree";
    w.prompt("&State:");
    w.dropList({ref(d.state), "TST:State"}, "Open|#O|Closed|#C");
    w.prompt("C&olour:");
    w.combo({ref(d.colour), "TST:Colour"}, "@s10", "Red|Green|Blue");
    int sheet = w.sheet();
    w.ctl(sheet).label = "?Sheet";
    w.inside(sheet);
    int general = w.tab("General");
    int notesTab = w.tab("Notes");
    w.inside(general);
    int text = w.textBox({ref(d.notes), "TST:Notes"});
    w.ctl(text).singleLine = false;
    int region = w.region();
    w.ctl(region).label = "?Region";
    w.ctl(region).height = 0;
    w.inside(notesTab);
    w.string("Notes are kept per job");
    w.inside(0);
    int group = w.group("Progress");
    w.inside(group);
    int progress = w.progress();
    w.ctl(progress).label = "?Progress";
    w.ctl(progress).progress = Number(40);
    w.image(d.image);
    w.inside(0);
    w.string("Ready");
    int menu = w.menu("&Help");
    w.inside(menu);
    w.item("&About");
    w.inside(0);
    int ok = w.button("&OK");
    w.ctl(ok).isDefault = true;
    int cancel = w.button("&Cancel");
    w.ctl(cancel).isCancel = true;
    w.ctl(name).alert(key::F2);
    w.alert(key::CtrlQuote);
    if (d.timerEvents) w.timer = 5;

    int timers = 0;
    w.open();
    while (w.accept()) {
        std::string line = eventName(w.event());
        if (w.field()) line += " " + controlName(w, w.field());
        switch (w.event()) {
        case event::AlertKey: case event::PreAlertKey: line += " " + keyName(w.keyCode()); break;
        case event::Drop: line += " " + w.dropId() + " " + w.dropText(); break;
        case event::ColumnResize: line += " width " + std::to_string(w.ctl(list).columns[0].width); break;
        case event::Accepted: case event::NewSelection: {
            const Control& c = w.ctl(w.field());
            if (c.use.ref.valid()) line += " = " + format(c.use.ref.get(), c.picture);
            if (c.isList()) line += " row " + std::to_string(w.choice(w.field()));
            if (w.keyCode() == key::MouseLeft2) line += " double";
            break;
        }
        case event::Expanded: case event::Contracted: line += " row " + std::to_string(w.choice(w.field())); break;
        case event::HeaderPressed: line += " column " + std::to_string(w.ctl(w.field()).mouseCol); break;
        case event::Timer:
            if (++timers >= d.timerEvents) w.post(event::CloseWindow);
            break;
        default: break;
        }
        d.note(line);
        if (w.event() == event::Accepted && w.field() == ok) w.post(event::CloseWindow);
        if (w.event() == event::Accepted && w.field() == cancel) w.post(event::CloseWindow);
    }
}
