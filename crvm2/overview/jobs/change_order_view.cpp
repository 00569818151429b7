// One change order of a job: its header, dates, contract and time changes, and its lines by
// cost code with the budget change they bring and the profit that leaves.
#include "crvdata/JCCOD.h"
#include "crvdata/JCCOH.h"
#include "crvm2/frame/column_fit.h"
#include "crvm2/frame/header_sort.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/jobs/job_layout.h"
#include "crvm2/overview/jobs/job_module_values.h"
#include "crvm2/overview/jobs/job_overview.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/runtime/window/threads.h"
#include "platform/siblings/crvmisc/notes.h"

namespace crvm2 {
namespace {

using namespace crvdata;
using crv::Use;
using crv::ref;
using Money = crv::Decimal<15, 2>;

class ChangeOrderView : public crv::WindowManager {
public:
    ChangeOrderView() : WindowManager("OVViewChangeOrders", "Viewing a Change Order"), fit_(window()),
                        lines_(*this, *moduleFile("JCCOD"))
    {
        coid_ = JCCOH_.COID;
        crv::Window& w = window();
        w.width = 420;
        w.height = 290;
        w.icon = "mtools.ico";
        int y = 6;
        auto field = [&](const char* label, crv::VarRef v, const char* name, const char* picture, int x, int wd) {
            at(w.prompt(label), "", x, y, 80, 8);
            at(w.string(Use{v, name}, picture), std::string("?") + name, x + 82, y, wd, 8);
        };
        field("Change Order ID:", ref(JCCOH_.ChangeOrderID), "JCCOH:ChangeOrderID", "s10", 6, 60);
        field("Status:", ref(JCCOH_.Status), "JCCOH:Status", "s8", 220, 60);
        y += 12;
        field("Description:", ref(JCCOH_.Description), "JCCOH:Description", "s30", 6, 300);
        at(w.group("  Dates"), "", 4, 32, 196, 60);
        y = 44;
        for (auto [label, v, name] : std::initializer_list<std::tuple<const char*, crv::Date*, const char*>>{
                 {"Origination:", &JCCOH_.OriginationDate, "JCCOH:OriginationDate"},
                 {"Submitted to A/E:", &JCCOH_.AEDate, "JCCOH:AEDate"},
                 {"Response Needed:", &JCCOH_.ResponseNeededDate, "JCCOH:ResponseNeededDate"},
                 {"A/E Response:", &JCCOH_.ResponseRecvdDate, "JCCOH:ResponseRecvdDate"}}) {
            field(label, ref(*v), name, "d1b", 10, 60);
            y += 11;
        }
        at(w.group("  Contract Amount Changes && Time Delays"), "", 204, 32, 212, 76);
        y = 44;
        field("Requested", ref(JCCOH_.RequestedAmt), "JCCOH:RequestedAmt", "n-19.2", 210, 70);
        at(w.string(Use{ref(JCCOH_.RequestedTime), "JCCOH:RequestedTime"}, "n-4"), "?JCCOH:RequestedTime", 366, y, 30, 8);
        y += 11;
        field("Approved", ref(JCCOH_.ApprovedAmt), "JCCOH:ApprovedAmt", "n-19.2", 210, 70);
        at(w.string(Use{ref(JCCOH_.ApprovedTime), "JCCOH:ApprovedTime"}, "n-4"), "?JCCOH:ApprovedTime", 366, y, 30, 8);
        y += 11;
        field("Total Cost", ref(totalCosts_), "TOTALCOSTS", "n-19.2", 210, 70);
        y += 11;
        at(w.add(crv::CtlType::Line), "", 292, y - 2, 70, 1);
        field("Estimated Profit", ref(estimatedProfit_), "ESTIMATEDPROFIT", "n-19.2", 210, 70);
        at(w.group("  Change Order Detail"), "", 4, 112, 412, 154);
        at(lines_.list({{"Cost Code", ref(JCCOD_.CostCode), "s14", 80},
                        {"Budget Change", ref(JCCOD_.BudgetRevisionAmt), "n-19.2", 100, 'R'},
                        {"Quantity Change", ref(JCCOD_.QuantityRevisionAmt), "n-19.2", 100, 'R'}}),
           "?List", 8, 122, 404, 140);
        lines_.sortOrders({{"", JCCOD.KeyCOID, {}}});
        lines_.range(ref(JCCOD_.COID), ref(coid_));
        sort_.init(lines_);
        addService(sort_);
        fit_.addListBox(lines_.listFeq(), lines_.rows());
        addService(fit_);
        notes_ = at(w.button("Notes"), "?NOTES", 4, 272, 50, 14);
        ok_ = at(w.button("OK"), "?OK", 206, 272, 50, 14);
        closeAll_ = at(w.button("Close &All"), "?CLOSEALL", 260, 272, 50, 14);
        cancel_ = at(w.button("Close"), "?CANCEL", 314, 272, 50, 14);
        help_ = at(w.button("Help"), "?HELP", 368, 272, 48, 14);
        w.ctl(cancel_).isCancel = true;
        helpButton = help_;
        helpTopic = "UpdateJCCOHead";
        helpPage = "html/OV_Active_Job_Cost.htm#ov_view_a_change_order";
    }

    void open() override
    {
        window().title = request == Request::View ? "View Record"
                         : request == Request::Insert ? "Adding a Change Order" : "Viewing a Change Order";
        if (CloseAllHidden == 1)
            window().ctl(closeAll_).hide = true;
        WindowManager::open();
        totals();
    }

    int takeAccepted() override
    {
        crv::Window& w = window();
        if (field() == ok_ || field() == cancel_) {
            response = field() == ok_ ? Response::Completed : Response::Cancelled;
            w.post(crv::event::CloseWindow);
        } else if (field() == help_) {
            w.pressKey(crv::key::F1);
        } else if (field() == closeAll_) {
            if (Procedure p = findProcedure("CLOSEALL"))
                crv::start(p, 25000);
        } else if (field() == notes_) {
            JOBFIELD = "JCCOH";
            const std::string id(crv::clipView(JCCOH_.COID.view()));
            std::string key = id.substr(0, 15);
            key.resize(15, ' ');
            REPORTFILTER = key + "Notes for Change Order " + id + " on Job " + std::string(JCCOH_.JobID.view());
            crvmisc::BROWSENOTE();
        }
        return WindowManager::takeAccepted();
    }

private:
    void totals()
    {
        if (JCCOD.open() != 0)
            return;
        double sum = 0;
        JCCOD_.COID = coid_;
        JCCOD.set(JCCOD.KeyCOID, JCCOD.KeyCOID);
        int e;
        while ((e = JCCOD.next()) == 0 && JCCOD_.COID == coid_)
            sum += JCCOD_.BudgetRevisionAmt.toDouble();
        JCCOD.close();
        if (e != 0 && e != 33)
            return;
        totalCosts_ = sum;
        estimatedProfit_ = JCCOH_.ApprovedAmt - totalCosts_;
        window().display();
    }
    int at(int feq, const std::string& label, int x, int y, int wd, int ht)
    {
        return place(window(), feq, label, x, y, wd, ht);
    }

    ColumnFitClass fit_;
    HeaderSortClass sort_{window()};
    crv::BrowseClass lines_;
    crv::Str<20> coid_;
    Money totalCosts_, estimatedProfit_;
    int notes_ = 0, ok_ = 0, closeAll_ = 0, cancel_ = 0, help_ = 0;
};

} // namespace

void OVViewChangeOrders()
{
    ChangeOrderView w;
    w.run();
}

} // namespace crvm2
