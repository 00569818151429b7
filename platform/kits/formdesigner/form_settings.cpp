#include <algorithm>

#include "platform/kits/formdesigner/designer.h"
#include "platform/kits/formdesigner/form_report.h"
#include "platform/runtime/data/layout.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace crv::forms {
namespace dt = crv::data;

namespace {

// Choices that follow the data file: its keys and its fields.
class Names : public crv::RowSource {
public:
    std::vector<std::string> names;
    size_t rowCount() const override { return names.size(); }
    crv::Value cell(size_t row, size_t) const override { return crv::Value(names.at(row - 1)); }
};

const char* const NoOrder = "(file order)";
const char* const NoGroup = "(no groups)";

void fill(const std::string& source, Names& orders, Names& groups)
{
    orders.names = {NoOrder};
    groups.names = {NoGroup};
    const dt::FileDesc* d = dt::findFile(source);
    if (!d)
        return;
    for (uint16_t k = 0; k < d->keyCount; ++k)
        orders.names.push_back(d->keys[k].name);
    for (uint16_t f = 0; f < d->fieldCount; ++f)
        if (d->fields[f].dim == 1 && d->fields[f].dim2 == 1 && !d->fields[f].blob)
            groups.names.push_back(std::string(d->prefix) + ":" + d->fields[f].name);
}

crv::Decimal<9, 3> inches(int thou) { return crv::Number::fromScaled(thou, 3); }
int thouOf(const crv::Decimal<9, 3>& d) { return std::clamp(int(d.number().scaledTo(3)), 0, MaxPosition); }

} // namespace

bool editFormSettings(FormLayout& layout)
{
    crv::Str<64> title = layout.title;
    crv::Str<20> source = layout.source, paper = layout.paper, orientation = layout.orientation;
    crv::Decimal<9, 3> header = inches(layout.headerHeight), detail = inches(layout.detailHeight),
                       footer = inches(layout.footerHeight), groupHeader = inches(layout.groupHeaderHeight),
                       groupFooter = inches(layout.groupFooterHeight);
    crv::Str<40> order = layout.sort.empty() ? NoOrder : layout.sort;
    crv::Str<60> group = layout.group.empty() ? NoGroup : layout.group;
    crv::Str<250> filter = layout.filter;
    uint8_t newPage = layout.groupNewPage ? 1 : 0;
    Names orders, groups;
    fill(layout.source, orders, groups);
    std::string files;
    {
        size_t count = 0;
        const dt::FileDesc* const* all = dt::allFiles(count);
        std::vector<std::string> names;
        for (size_t i = 0; i < count; ++i)
            names.push_back(all[i]->name);
        std::sort(names.begin(), names.end());
        for (const std::string& n : names)
            files += (files.empty() ? "" : "|") + n;
    }

    crv::Window w("FormSettings", "Form Settings");
    w.width = 300, w.height = 196;
    int y = 6;
    auto row = [&](const char* prompt, int control, int width) {
        w.place(w.ctl(control - 1).feq, 6, y + 2, 80, 10);
        w.place(control, 90, y, width, 12);
        y += 14;
        (void)prompt;
    };
    w.prompt("&Title:");
    row("", w.entry({crv::ref(title), "?Title"}, "@s64"), 204);
    w.prompt("&Data file:");
    const int file = w.dropList({crv::ref(source), "?Source"}, files);
    row("", file, 90);
    w.prompt("&Paper:");
    row("", w.dropList({crv::ref(paper), "?Paper"}, "Letter|Legal|A4|Executive"), 70);
    w.place(w.prompt("&Orientation:"), 166, y - 13, 46, 10);
    const int turn = w.dropList({crv::ref(orientation), "?Orientation"}, "Portrait|Landscape");
    w.place(turn, 214, y - 15, 80, 12);
    w.prompt("Page &header (in):");
    row("", w.entry({crv::ref(header), "?HeaderHeight"}, "@n-7.3"), 50);
    w.prompt("D&etail (in):");
    row("", w.entry({crv::ref(detail), "?DetailHeight"}, "@n-7.3"), 50);
    w.place(w.prompt("&Labels across:"), 166, y - 13, 60, 10);
    int32_t across = layout.across;
    const int acrossEntry = w.spin({crv::ref(across), "?Across"}, "@n2", crv::Number(1), crv::Number(10));
    w.place(acrossEntry, 228, y - 15, 40, 12);
    w.prompt("Page &footer (in):");
    row("", w.entry({crv::ref(footer), "?FooterHeight"}, "@n-7.3"), 50);
    w.prompt("O&rder:");
    const int orderList = w.list({crv::ref(order), "?Order"}, "100L(2)@s40@", &orders);
    w.ctl(orderList).type = crv::CtlType::DropList;
    row("", orderList, 120);
    w.prompt("Only &where:");
    row("", w.entry({crv::ref(filter), "?Filter"}, "@s250"), 204);
    w.prompt("&Group by:");
    const int groupList = w.list({crv::ref(group), "?Group"}, "100L(2)@s60@", &groups);
    w.ctl(groupList).type = crv::CtlType::DropList;
    row("", groupList, 120);
    w.prompt("Group h&eader (in):");
    row("", w.entry({crv::ref(groupHeader), "?GroupHeaderHeight"}, "@n-7.3"), 50);
    w.prompt("Group foo&ter (in):");
    row("", w.entry({crv::ref(groupFooter), "?GroupFooterHeight"}, "@n-7.3"), 50);
    w.place(w.check("Each group starts a &new page", {crv::ref(newPage), "?NewPage"}), 90, y, 150, 10);
    const auto [ok, cancel] = answerButtons(w, "&OK", 196, 176);
    bool done = false;
    w.open();
    while (w.accept()) {
        if (w.event() == crv::event::NewSelection && w.field() == file) {
            w.update();
            fill(source.str(), orders, groups);
            order = NoOrder;
            group = NoGroup;
            w.display();
            continue;
        }
        if (w.event() != crv::event::Accepted)
            continue;
        if (w.field() == cancel) {
            w.close();
        } else if (w.field() == ok) {
            w.update();
            FormLayout trial = layout;
            trial.items.clear();
            trial.title = title.str();
            trial.source = source.str();
            trial.paper = paper.str();
            trial.orientation = orientation.str();
            trial.headerHeight = thouOf(header);
            trial.detailHeight = thouOf(detail);
            trial.footerHeight = thouOf(footer);
            trial.across = std::clamp(int(across), 1, 10);
            trial.sort = order.str() == NoOrder ? std::string() : order.str();
            trial.group = group.str() == NoGroup ? std::string() : group.str();
            trial.filter = filter.str();
            trial.groupHeaderHeight = thouOf(groupHeader);
            trial.groupFooterHeight = thouOf(groupFooter);
            trial.groupNewPage = newPage != 0;
            if (const std::string e = checkLayout(trial); !e.empty()) {
                crv::message(e, "Form Settings", crv::Icon::Exclamation);
                continue;
            }
            // Items on group bands go to the detail band when the groups go.
            trial.items = layout.items;
            if (trial.group.empty())
                for (FormItem& i : trial.items)
                    if (i.band == Band::GroupHeader || i.band == Band::GroupFooter)
                        i.band = Band::Detail;
            done = trial != layout;
            layout = std::move(trial);
            w.close();
        }
    }
    return done;
}

} // namespace crv::forms
