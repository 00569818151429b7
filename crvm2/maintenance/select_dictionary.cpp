// The window that replaces the cost-code dictionary with one of the shipped templates.
#include "crvdata/JCCOST.h"
#include "crvm2/maintenance/dictionary_replace.h"
#include "crvm2/maintenance/maintenance.h"
#include "crvm2/maintenance/settings_write.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace crvm2 {

using namespace crv;
using namespace maint;

namespace {
// Budget lines name their cost codes: the dictionary is replaced only while no job has one, as
// the job-cost options allow it. True, having said so, when there are some.
bool budgetsRefuse()
{
    WorkFile budgets(crvdata::JCCOST.desc(), "JCCost");
    if (budgets.file().open() != 0) {
        message(crv::data::errorWithCode() + " Opening JCCost||The cost code dictionary has not been changed.",
                "Change Cost Code Dictionary", Icon::Exclamation);
        return true;
    }
    const int64_t lines = budgets.file().records();
    budgets.file().close();
    if (lines == 0)
        return false;
    message("The cost code dictionary cannot be replaced while jobs have budgets: " + std::to_string(lines) +
                " budget lines use its cost codes.||The cost code dictionary has not been changed.",
            "Change Cost Code Dictionary", Icon::Exclamation);
    return true;
}
} // namespace

void SelectDictionary()
{
    if (budgetsRefuse())
        return;
    uint8_t choice = StandardCsi;
    Window w("SelectDictionary", "Change Cost Code Dictionary");
    w.icon = "jc.ico";
    w.prompt("This process will delete all the cost codes in your dictionary and replace them with cost codes from one "
             "of the following sets:");
    const int option = w.option("Select a Dictionary", {ref(choice), "Dictionary"});
    w.inside(option);
    w.radio("Standard CSI Cost Codes", Value(StandardCsi));
    w.radio("Expanded CSI Cost Codes", Value(ExpandedCsi));
    w.radio("Xactimate Codes", Value(XactimateCodes));
    w.inside(0);
    const int proceed = w.button("Proceed");
    const int cancel = w.button("Cancel");
    w.ctl(cancel).isCancel = true;

    w.open();
    while (w.accept()) {
        if (w.event() != event::Accepted)
            continue;
        if (w.field() == cancel) {
            w.post(event::CloseWindow);
        } else if (w.field() == proceed) {
            w.update();
            if (message("This process will completely remove your current |cost code dictionary and replace it with "
                        "another.  |Are you sure you want to select a new dictionary?",
                        "Confirm Replacing Dictionary", Icon::Question, "&No|&Yes") != 2)
                continue;
            if (budgetsRefuse())
                continue;
            crvdata::SYSTEMS_Record settings;
            if (const std::string why = settingsForRun(settings); !why.empty()) {
                message("The company's settings could not be read: " + why + "||The cost code dictionary has not been changed.",
                        "Change Cost Code Dictionary", Icon::Exclamation);
                continue;
            }
            w.cursor = "wait";
            const RunResult r = replaceDictionary(DictionaryChoice(choice), programFolder(), settings);
            w.cursor = "";
            if (r.outcome == RunOutcome::Refused) {
                message("Corvana cannot gain exclusive access to the " + r.file +
                            " file at this time.|Another station is using the cost code dictionary.",
                        "Exclusive File Access Required", Icon::Information);
            } else if (r.outcome == RunOutcome::Failed) {
                message(r.reason + " " + r.file + "||The cost code dictionary has not been changed.",
                        "Change Cost Code Dictionary", Icon::Exclamation);
            } else {
                message("A new cost code dictionary has been created.", "Process Complete", Icon::Information);
                w.post(event::CloseWindow);
            }
        }
    }
}

} // namespace crvm2
