// The inventory options: the inventory accounts, the relief method (which every item takes on
// when it changes), the cost-of-goods switch and the pick ticket numbering.
#include <string_view>
#include <vector>

#include "crvdata/INMASTER.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/setup/options/controls.h"
#include "crvm2/setup/options/cs_windows.h"
#include "crvm2/setup/options/lookup_entries.h"
#include "crvm2/setup/options/options_form.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvmisc/ledger_lookups.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;
using namespace setup;

namespace {

struct Method {
    const char* letter;
    const char* choice; // the radio's text and the audit row's
    const char* item;   // what an item's INM:ReliefMethod holds
};
constexpr Method kMethods[] = {
    {"F", "First In-First Out (FIFO)", "FIFO"}, {"L", "Last In-First Out (LIFO)", "LIFO"},
    {"A", "Average Cost", "Average"},           {"C", "Last Cost", "Last"},
    {"S", "Standard Cost", "Standard"},
};

// The values at open that the accounts' rows show, built before the form so its audit table can
// name them.
struct InventoryValues {
    crv::Str<12> controlAtOpen, cogsAtOpen;
};

std::string fullWidth(const crv::Str<12>& account)
{
    std::string s(account.clip());
    s.resize(12, ' ');
    return s;
}

std::vector<AuditedSetting> inventoryAudit(InventoryValues& v)
{
    std::vector<std::pair<crv::Value, std::string>> methods;
    for (const Method& m : kMethods)
        methods.emplace_back(crv::Value(m.letter), std::string("Set Inventory Relief Method to '") + m.choice + "'");
    auto sw = [](crv::VarRef f, const std::string& label) {
        return auditSwitch(f, "Turned on '" + label + "'", "Turned off '" + label + "'");
    };
    // The accounts' rows keep both values at full width; a row of its own text is a switch's.
    auto account = [](crv::Str<12>& field, const crv::Str<12>& atOpen, std::string label) {
        AuditedSetting s = auditSwitch(ref(field), "", "");
        s.switchText = [&field, &atOpen, label = std::move(label)](bool) {
            return label + fullWidth(atOpen) + " to " + fullWidth(field);
        };
        return s;
    };
    return {
        account(SYS.InventoryControl, v.controlAtOpen, "Changed Inventory Control Account from "),
        account(SYS.CostOfGoodsSold, v.cogsAtOpen, "Changed Cost of Goods Sold Account from "),
        auditChoice(ref(SYS.INVENTORYTYPE), std::move(methods)),
        sw(ref(SYS.COGSONTHEFLY), "Modify Cost of Goods Sold during Pick Ticket and AR Invoice Entry"),
        sw(ref(SYS.AUTONUMBERINTICKET), "Automatically Assign Pick Ticket Number"),
        auditNumber(ref(SYS.NEXTINTICKET), "Changed Next Pick Ticket Number from "),
    };
}

const char* itemMethod(std::string_view letter)
{
    for (const Method& m : kMethods)
        if (letter == m.letter)
            return m.item;
    return nullptr;
}

struct InventoryWindow : InventoryValues, OptionsForm {
    InventoryWindow()
        : OptionsForm("SetupOptionsIN", "Inventory Setup Options", "Setup Accounting Options IN", inventoryAudit(*this))
    {
        helpPage = "html/SU_Inventory.htm";
        addFile(*moduleFile("GLMASTER"));
        addFile(*moduleFile("INMASTER"));
        alsoWritten = &INMASTER;
        procedure(1, crvmisc::LOOKUPGLMASTER);
        procedure(2, crvmisc::LOOKUPGLMASTER);
    }

    LookupEntries lookups;
    crv::Str<1> methodAtOpen;
    int training = 0;

    void prepare() override
    {
        methodAtOpen = SYS.INVENTORYTYPE;
        controlAtOpen = SYS.InventoryControl;
        cogsAtOpen = SYS.CostOfGoodsSold;
    }

    // A new relief method goes into every item that holds another, in the record's transaction:
    // an item that cannot be written saves nothing.
    int writeAlso() override
    {
        if (SYS.INVENTORYTYPE == methodAtOpen)
            return 0;
        const char* text = itemMethod(SYS.INVENTORYTYPE.clip());
        if (!text)
            return 0;
        std::vector<int64_t> items;
        INMASTER.set();
        while (INMASTER.next() == 0)
            if (INM.ReliefMethod.clip() != text)
                items.push_back(INMASTER.position());
        for (int64_t at : items) {
            if (INMASTER.reget(at) != 0 || (INM.ReliefMethod = text, INMASTER.put() != 0)) {
                crv::message(crv::data::error() + " Saving INMaster " + std::string(INM.ItemID.clip()) +
                                 "|Nothing was saved.",
                             window().title, crv::Icon::Exclamation);
                return 1;
            }
        }
        return 0;
    }

    int takeAccepted() override
    {
        const int f = field();
        if (int level = 0; lookups.take(*this, f, level))
            return level;
        if (f == training && !acceptingAll()) {
            playTraining(*this, "SUActOpt");
            return crv::level::Notify;
        }
        return OptionsForm::takeAccepted();
    }
};

} // namespace

void SetupOptionsIN()
{
    InventoryWindow m;
    crv::Window& w = m.window();
    w.icon = "in.ico";
    w.group("G/L Accounts"); // heads a section
    const int control = m.lookups.add(m, "Inventory Control", {ref(SYS.InventoryControl), "SYS:InventoryControl"}, "@s12",
                                      "?LOOKUPINVENTORYCONTROL", accountLookup(SYS.InventoryControl));
    const int cogs = m.lookups.add(m, "Cost of Goods Sold", {ref(SYS.CostOfGoodsSold), "SYS:CostOfGoodsSold"}, "@s12",
                                   "?LOOKUPCOSTOFGOODSSOLD", accountLookup(SYS.CostOfGoodsSold));
    const int method = w.option("Inventory Relief Method", {ref(SYS.INVENTORYTYPE), "SYS:INVENTORYTYPE"});
    w.inside(method);
    for (const Method& r : kMethods)
        w.radio(r.choice, crv::Value(r.letter));
    w.inside(0);
    w.group("Miscellaneous"); // heads a section
    const int onTheFly = checkBox(w, "Modify Cost of Goods Sold during Pick Ticket and AR Invoice Entry",
                                  ref(SYS.COGSONTHEFLY), "SYS:COGSONTHEFLY");
    w.group("Inventory Pick Ticket Numbering"); // heads a section
    const int autoNumber = checkBox(w, "Automatically Assign Pick Ticket Number", ref(SYS.AUTONUMBERINTICKET),
                                    "SYS:AUTONUMBERINTICKET");
    const int next = m.entry("Next Pick Ticket Number", {ref(SYS.NEXTINTICKET), "SYS:NEXTINTICKET"}, "@n_13b");
    m.training = trainingButton(w);
    m.remembered = {control, cogs};
    m.standardButtons({control, cogs, method, onTheFly, autoNumber, next});
    m.run();
}

} // namespace crvm2
