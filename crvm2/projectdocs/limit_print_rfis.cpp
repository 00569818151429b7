#include "crvdata/PDRFI.h"
#include "crvdata/POLIMITS.h"
#include "crvm2/projectdocs/form_controls.h"
#include "crvm2/projectdocs/project_files.h"
#include "crvm2/projectdocs/projectdocs.h"
#include "crvm2/projectdocs/rfi_limits.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/coded_entry.h"
#include "platform/runtime/data/layout.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

constexpr const char* kReport = "Generate RFIs";

// Fields of the limits record looked up by name: the record layout may not carry them all.
void setField(const char* name, const crv::Value& v)
{
    const int f = crv::data::findField(POLIMITS.desc(), name);
    if (f >= 0)
        crv::data::fieldRef(POLIMITS.desc(), POLIMITS.record(), uint16_t(f)).set(v);
}

} // namespace

void projectdocs::limitsMessage(int code, const char* what)
{
    crv::message(std::string(crv::data::errorText(code)) + what, "Request for Information Printing Limits",
                 crv::Icon::Exclamation);
}

namespace {
void fileMessage(int code, const char* what) { projectdocs::limitsMessage(code, what); }
} // namespace

std::optional<std::string>& projectdocs::rfiNumberCopy()
{
    static std::optional<std::string> copy;
    return copy;
}

void projectdocs::primeRfiLimits(bool clearRange)
{
    crv::FileManager& limits = projectdocs::polimitsFiles();
    POLIMITS.clear();
    POL.Report = kReport;
    if (limits.tryFetch(POLIMITS.KeyReport) == 0) {
        if (!clearRange)
            return;
        POL.SelectedPONumbers = 0;
        POL.POFrom.clear();
        POL.POTo.clear();
        if (int e = limits.tryUpdate())
            fileMessage(e, " Saving POLimits");
        return;
    }
    POLIMITS.clear();
    if (int e = POLIMITS.primeAutoInc()) {
        fileMessage(e, " Autoincrementing POLimits");
        return;
    }
    POL.Report = kReport;
    setField("UserID", crv::Value(USERID));
    setField("ReportTitle", crv::Value("*Standard Report"));
    setField("ModifyDate", crv::Value(crv::today()));
    if (int e = limits.tryInsert())
        fileMessage(e, " Inserting POLimits");
}

namespace {

struct LimitsWindow : crv::WindowManager {
    LimitsWindow() : WindowManager("LimitPrintRFIs", "Request for Information Printing Limits")
    {
        addFile(projectdocs::polimitsFiles());
        addFile(projectdocs::pdrfiFiles());
        procedure(1, BrowseRFI);
        procedure(2, BrowseRFI);
        helpTopic = "~PO_Generate_RFIs";
        helpPage = "Corvana.hlp";
    }
    crv::Str<1> condition = "U";
    uint8_t flagPrinted = 1;
    int selectNumbers = 0, dummy = 0, print = 0, cancel = 0;
    crv::CodedEntry from, to;
    std::vector<int> rangeControls;

    int64_t record = 0; // the limits record the window edits

    int init() override
    {
        const int lv = WindowManager::init();
        if (lv == crv::level::Benign) {
            projectdocs::primeRfiLimits(true);
            record = POLIMITS.position();
            projectdocs::rfiNumberCopy() = POL.StoredNumber ? std::to_string(POL.StoredNumber) : std::string();
        }
        return lv;
    }
    void open() override
    {
        applyRange();
        WindowManager::open();
    }

    // The range on screen into the stored record, read again: a run in between may have
    // rewritten it.
    void saveRange()
    {
        const POLIMITS_Record typed = POL;
        if (record && POLIMITS.reget(record) == 0) {
            POL.SelectedPONumbers = typed.SelectedPONumbers;
            POL.POFrom = typed.POFrom;
            POL.POTo = typed.POTo;
            projectdocs::polimitsFiles().tryUpdate();
        }
        POL = typed;
    }

    void applyRange()
    {
        const bool on = POL.SelectedPONumbers == 1;
        if (!on) {
            POL.POFrom.clear();
            POL.POTo.clear();
        }
        for (int feq : rangeControls)
            window().ctl(feq).disable = !on;
        window().display();
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == selectNumbers) {
            applyRange();
        } else if (f == dummy) {
            // The run reads the limits records through this buffer: the range on screen stays.
            window().update();
            const POLIMITS_Record typed = POL;
            REPORTFILTER = "9999999999";
            PrintRFI();
            REPORTFILTER.clear(); // so that Print after it prints the range, not the dummy again
            POL = typed;
            window().display();
        } else if (f == print) {
            DECIMALVARIABLE = 0;
            window().update();
            saveRange();
            REPORTFILTER.clear();
            PrintRFI();
            response = Response::Completed;
            close();
        } else if (f == cancel) {
            response = Response::Cancelled;
            close();
        } else {
            return WindowManager::takeAccepted();
        }
        return crv::level::Notify;
    }
};

// "From" and "To" name RFIs: an unknown number opens the RFI list to choose one.
void rfiNumberEntry(LimitsWindow& w, crv::CodedEntry& c, int entry, crv::Str<20>& number)
{
    c.entry = entry;
    c.pickList = 1;
    c.blank = [&number] { return number.blank(); };
    c.found = [&number] {
        PDR.Number = number.view().substr(0, 15);
        return projectdocs::pdrfiFiles().tryFetch(PDRFI.KeyNumber) == 0;
    };
    c.prime = [&number] { PDR.Number = number.view().substr(0, 15); };
    c.take = [&number] { number = PDR.Number.clip(); };
    c.lookup = projectdocs::lookupButton(w, entry, &c == &w.from ? "?LookupFrom" : "?LookupTo");
    w.rangeControls.insert(w.rangeControls.end(), {entry - 1, entry, c.lookup});
    w.remembered.push_back(entry);
    w.addService(c);
}

} // namespace

void LimitPrintRFIs()
{
    LimitsWindow w;
    crv::Window& win = w.window();
    win.inside(win.group("Range"));
    w.selectNumbers = win.check("Select RFI Numbers", {ref(POL.SelectedPONumbers), "POL:SelectedPONumbers"});
    rfiNumberEntry(w, w.from, w.entry("From:", {ref(POL.POFrom), "POL:POFrom"}, "@s12"), POL.POFrom);
    rfiNumberEntry(w, w.to, w.entry("To:", {ref(POL.POTo), "POL:POTo"}, "@s12"), POL.POTo);
    win.inside(0);
    win.inside(win.option("Print Condition", {ref(w.condition), "?PrintCondition"}));
    win.radio("Unprinted Purchase Orders Only", crv::Value("U"));
    win.radio("Printed Purchase Orders Only", crv::Value("P"));
    win.radio("All Purchase Orders", crv::Value("A"));
    win.inside(0);
    win.check("Flag POs as 'Printed' after Printing", {ref(w.flagPrinted), "?FlagPrinted"});
    w.dummy = win.button("Print a Dummy RFI");
    w.print = win.button("&Print");
    w.cancel = win.button("&Cancel");
    win.ctl(w.cancel).isCancel = true;
    w.helpButton = win.button("&Help");
    w.run();
}

} // namespace crvm2
