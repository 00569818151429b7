// One posted equipment usage entry, read-only: the equipment, meters, quantity and amount, its
// posting journal, and where the usage was charged, with the employee and location.
#include "crvdata/EQCODE.h"
#include "crvdata/EQHEADER.h"
#include "crvdata/EQHEADERALIAS.h"
#include "crvdata/EQLOG.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/PREMP.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/activity/cash/cash.h"
#include "crvm2/overview/activity/cash/cash_parts.h"
#include "crvm2/overview/activity/cash/eq_distribution.h"
#include "crvm2/overview/ledgers/drill_parts.h"
#include "crvm2/overview/ledgers/ledger_files.h"
#include "platform/crvdata/globals/globals.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

struct EqLogWindow : crv::WindowManager {
    using WindowManager::WindowManager;
    int postingReports = 0, closeButton = 0;
    void (*viewReports)() = nullptr;
    std::function<void()> reset;
    int takeEvent() override
    {
        if (reset)
            reset(); // the equipment's description follows the entry at every event
        return WindowManager::takeEvent();
    }
    int takeAccepted() override
    {
        if (field() == postingReports && viewReports) {
            DECIMALVARIABLE = EQL.JournalNumber;
            viewReports();
            return crv::level::Notify;
        }
        if (field() == closeButton) {
            response = Response::Cancelled;
            close();
            return crv::level::Notify;
        }
        return WindowManager::takeAccepted();
    }
};

} // namespace

void OVViewEQLog()
{
    const uint8_t request = GLOBALREQUEST;
    if (ledgers::refusedAddOrDelete(request, "log entry", "Viewing an Equipment Log Entry"))
        return;
    ledgers::LedgerFiles files({&EQHEADER, &EQHEADERALIAS, &EQCODE, &GLMASTER, &JCHEADER, &JCCOST, &PREMP});
    const bool view = request == Request::View;
    const cash::Distribution d = cash::distributionOf();
    crv::Str<50> DISTRIBUTION1 = d.first, DISTRIBUTION2 = d.second, EMPLOYEENAME = cash::employeeName();

    EqLogWindow w("OVViewEQLog", view ? "View Record" : "Viewing an Equipment Log Entry");
    w.request = request;
    w.addFile(cash::eqlogFiles());
    crv::Window& win = w.window();
    win.icon = "mtools.ico";
    win.width = 300;
    win.height = 218;
    using ledgers::at;
    std::vector<int> data;
    auto line = [&](int x, int y, const char* prompt, crv::Use use, const char* picture, int width) {
        int p = 0;
        if (prompt)
            p = at(win, win.prompt(prompt), x, y, 64, 8);
        const int f = at(win, win.string(std::move(use), picture), x + 66, y, width, 8);
        data.push_back(f);
        return p;
    };

    at(win, win.group("   Equipment Information"), 4, 4, 292, 26);
    line(8, 16, "Equipment", {ref(EQL.EquipmentID), "EQL:EquipmentID"}, "s10", 44);
    const int description = at(win, win.string({ref(EQH.Description), "EQH:Description"}, "s40"), 120, 16, 170, 8);
    data.push_back(description);
    w.reset = [&] {
        EQHEADER.clear();
        EQH.EquipmentID = EQL.EquipmentID;
        if (EQHEADER.fetch(EQHEADER.KeyEquipmentID) != 0)
            EQHEADER.clear();
    };
    w.reset();

    at(win, win.group("   Charges"), 4, 34, 292, 68);
    line(8, 46, "End Meter:", {ref(EQL.ENDMETER), "EQL:ENDMETER"}, "n-19.2", 70);
    line(8, 56, "Start Meter:", {ref(EQL.STARTMETER), "EQL:STARTMETER"}, "n-19.2", 70);
    line(8, 66, "Quantity:", {ref(EQL.Units), "EQL:Units"}, "n-19.2", 70);
    line(8, 76, "Amount:", {ref(EQL.AdjustedAmount), "EQL:AdjustedAmount"}, "n-19.2", 70);
    line(8, 86, "Posting Journal:", {ref(EQL.JournalNumber), "EQL:JournalNumber"}, "n_8", 40);
    w.postingReports = at(win, win.button("View Posting Reports"), 190, 82, 100, 14);
    w.viewReports = findProcedure("VIEWPOSTINGREPORTS");
    win.ctl(w.postingReports).disable = view || !w.viewReports;

    at(win, win.group("   Usage Detail"), 4, 106, 292, 86);
    line(8, 118, "Detail Type:", {ref(EQL.DetailType), "EQL:DetailType"}, "s11", 60);
    const int p1 = line(8, 128, d.firstPrompt.c_str(), {ref(DISTRIBUTION1), "DISTRIBUTION1"}, "s50", 210);
    const int p2 = line(8, 138, d.secondPrompt.c_str(), {ref(DISTRIBUTION2), "DISTRIBUTION2"}, "s50", 210);
    win.ctl(p1).label = "?DISTRIBUTION1:PROMPT";
    win.ctl(p2).label = "?DISTRIBUTION2:PROMPT";
    line(8, 148, "Comments:", {ref(EQL.Comments), "EQL:Comments"}, "s20", 100);
    line(8, 158, "Date:", {ref(EQL.Date), "EQL:Date"}, "d1b", 50);
    line(8, 168, "Location:", {ref(EQL.Location), "EQL:Location"}, "s5", 30);
    line(8, 178, "Employee:", {ref(EMPLOYEENAME), "EMPLOYEENAME"}, "s50", 210);
    for (int f : data)
        win.ctl(f).readOnly = view;

    // The first Close would complete the form; the window keeps it hidden.
    const int complete = at(win, win.button("&Close"), 176, 198, 56, 14);
    win.ctl(complete).tip = "Accept data and close the window";
    win.ctl(complete).hide = true;
    win.ctl(complete).label = "?CLOSE";
    w.closeButton = at(win, win.button("&Close"), 238, 198, 56, 14);
    win.ctl(w.closeButton).isCancel = true;
    win.ctl(w.closeButton).label = "?CLOSE:2";
    w.run();
    GLOBALRESPONSE = w.response == Response::Completed ? Response::Completed : Response::Cancelled;
}

} // namespace crvm2
