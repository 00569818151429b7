#include "sample_window.h"

#include "tests/platform/runtime/window/control_name.h"

#include "platform/runtime/window/keys.h"

using namespace crv;

void SampleWindow(SampleData& d)
{
    Window w("SampleWindow", "Sample Window");
    w.prompt("&Number:");
    int number = w.entry({ref(d.number), "SMP:Number"}, "@s10");
    w.prompt("N&ame:");
    int name = w.entry({ref(d.name), "SMP:Name"}, "@s20");
    w.check("&Active", {ref(d.active), "SMP:Active"});
    int kind = w.option("Kind", {ref(d.kind), "SMP:Kind"});
    w.inside(kind);
    w.radio("&Comma", Value("C"));
    w.radio("&Tab", Value("T"));
    w.inside(0);
    int list = w.list({}, "20R(2)|M~ID~@n3@60L(2)|M~Name~@s20@", &d.rows);
    w.ctl(list).label = "?List";
    w.ctl(list).alert(key::MouseRight);
    w.ctl(list).dropIds = {"~FILE"};
    w.ctl(list).dragIds = {"AddToList"};
    int tree = w.list({}, "80L(2)T~Node~@s20@", &d.tree);
    w.ctl(tree).label = "?Tree";
    w.ctl(tree).dropIds = {"AddToList"};
    w.dropList({ref(d.state), "SMP:State"}, "Open|#O|Closed|#C");
    int sheet = w.sheet();
    w.ctl(sheet).label = "?Sheet";
    w.inside(sheet);
    int general = w.tab("General");
    w.tab("Notes");
    w.inside(general);
    int region = w.region();
    w.ctl(region).label = "?Region";
    w.inside(0);
    int ok = w.button("&OK");
    w.ctl(ok).isDefault = true;
    int cancel = w.button("&Cancel");
    w.ctl(cancel).isCancel = true;
    w.ctl(number).alert(key::F2);
    w.alert(key::CtrlQuote);
    w.timer = 100;

    w.open();
    while (w.accept()) {
        std::string line = eventName(w.event());
        if (w.field()) line += " " + controlName(w, w.field());
        switch (w.event()) {
        case event::AlertKey: case event::PreAlertKey: line += " " + keyName(w.keyCode()); break;
        case event::Drag: case event::Drop:
            line += " " + w.dropId() + (w.dropText().empty() ? "" : " " + w.dropText());
            break;
        case event::Sized: line += " " + std::to_string(w.width) + "x" + std::to_string(w.height); break;
        case event::Accepted:
            if (w.field() == number || w.field() == name) line += " = " + std::string(clipView(w.ctl(w.field()).use.ref.text()));
            if (w.keyCode() == key::MouseLeft2) line += " double";
            break;
        case event::NewSelection:
            line += " row " + std::to_string(w.choice(w.field()));
            break;
        case event::CloseWindow:
            if (d.closeRefusals > 0) {
                --d.closeRefusals;
                w.cycle();
                line += " refused";
            }
            break;
        default: break;
        }
        d.log.push_back(line);
        if (w.event() == event::Accepted && w.field() == name && d.name.clip() == "bad") {
            w.select(name);
            d.log.push_back("refused " + controlName(w, name));
        }
        if (w.event() == event::Accepted && w.field() == ok) w.post(event::CloseWindow);
    }
}
