#include "tests/platform/framework/window/widgets.h"

#include "platform/framework/browse/browse_class.h"
#include "platform/framework/window/form_manager.h"
#include "platform/runtime/window/dialogs.h"

namespace crv::test {

const data::FileDesc& widgetDesc()
{
    return describe<Widget>("WIDGET", "WID", [](auto& x) {
        x.field("ID", &Widget::ID)
            .field("Number", &Widget::Number)
            .field("Name", &Widget::Name)
            .field("Made", &Widget::Made)
            .field("Amount", &Widget::Amount)
            .key("KeyID", {"ID"}, Unique | Primary | AutoNumber)
            .key("KeyName", {"Name"}, NoCase);
    });
}

FileManager& widgetFiles()
{
    static FileManager files(WID, "Widget");
    return files;
}

RelationManager& widgetRelations()
{
    static RelationManager relations(widgetFiles());
    return relations;
}

int addWidget(int number, std::string_view name, const char* amount)
{
    WID.clear();
    WID.primeAutoInc();
    WID.rec.Number = number;
    WID.rec.Name = name;
    WID.rec.Amount = *Number::parse(amount);
    return WID.add();
}

void BrowseWidgets()
{
    WindowManager w("BrowseWidgets", "Browse the Widget File");
    BrowseClass b(w, widgetFiles());
    b.list({{"ID", ref(WID.rec.ID), "n6", 30, 'R'},
            {"Name", ref(WID.rec.Name), "s20", 80},
            {"Amount", ref(WID.rec.Amount), "n-12.2", 50, 'R'}});
    b.tabs({{"WID:KeyID", WID.KeyID, ref(WID.rec.ID)}, {"WID:KeyName", WID.KeyName, ref(WID.rec.Name)}});
    b.standardButtons(true);
    b.updateForm(UpdateWidget);
    w.run();
}

void UpdateWidget()
{
    struct Form : FormManager {
        int amount;
        Form() : FormManager("UpdateWidget", "Update the Widget File", widgetFiles(), &widgetRelations())
        {
            insertTitle = "Adding a Widget Record";
            changeTitle = "Changing a Widget Record";
            window().string({ref(WID.rec.ID), "WID:ID"}, "@n6");
            entry("N&umber:", {ref(WID.rec.Number), "WID:Number"}, "@n6");
            entry("&Name:", {ref(WID.rec.Name), "WID:Name"}, "@s20");
            entry("&Made:", {ref(WID.rec.Made), "WID:Made"}, "@d1b");
            amount = entry("&Amount:", {ref(WID.rec.Amount), "WID:Amount"}, "@n-12.2");
            okCancel();
            recordHistory();
        }
        int takeAccepted() override
        {
            if (field() == amount && WID.rec.Amount.number() < Number(0)) {
                message("The amount cannot be negative.", "Widget", Icon::Exclamation);
                return refuse(amount);
            }
            return FormManager::takeAccepted();
        }
    } form;
    form.run();
}

} // namespace crv::test
