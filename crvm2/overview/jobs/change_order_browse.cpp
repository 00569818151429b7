// The change orders of one job with their totals by status; a row opens the change order.
#include "crvdata/JCCOH.h"
#include "crvdata/JCHEADER.h"
#include "crvm2/frame/send_to_buttons.h"
#include "crvm2/frame/column_fit.h"
#include "crvm2/frame/header_sort.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/jobs/change_order_totals.h"
#include "crvm2/overview/jobs/job_layout.h"
#include "crvm2/overview/jobs/job_module_values.h"
#include "crvm2/overview/jobs/job_overview.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/framework/browse/coloured_rows.h"
#include "platform/runtime/window/threads.h"

namespace crvm2 {
namespace {

using namespace crvdata;
using crv::Use;
using crv::ref;

class ChangeOrders : public crv::WindowManager {
public:
    ChangeOrders() : WindowManager("OVBrowseJCCOH", "Change Orders"), fit_(window()), list_(*this, *moduleFile("JCCOH"))
    {
        job_ = JOBFIELD;
        crv::Window& w = window();
        w.width = 470;
        w.height = 250;
        w.icon = "mtools.ico";
        at(list_.list({{"Change Order", ref(JCCOH_.ChangeOrderID), "s10", 54},
                       {"", ref(JCCOH_.Description), "s30", 120},
                       {"Date", ref(JCCOH_.OriginationDate), "d1b", 44, 'R'},
                       {"Status", ref(JCCOH_.Status), "s8", 40},
                       {"Contract Change", ref(JCCOH_.ApprovedAmt), "n-19.2", 76, 'R'},
                       {"Budget Change", ref(JCCOH_.BudgetAmt), "n-19.2", 76, 'R'}}),
           "?List", 4, 4, 462, 140);
        list_.sortOrders({{"", JCCOH.KeyJobID, {}}});
        list_.range(ref(JCCOH_.JobID), ref(job_));
        list_.updateForm([] {
            if (Procedure p = findProcedure("OVVIEWCHANGEORDERS"))
                p();
        });
        // Every cell of a row takes the colours of its status; the header sort goes to the browse.
        shown_.useFor(w.ctl(list_.listFeq()));
        viewFields_ = list_.viewFields();
        sort_.init(shown_, list_.listFeq(), &viewFields_);
        sort_.onSort = [this](const std::string& e) { list_.sortByExpression(e); };
        addService(sort_);
        fit_.addListBox(list_.listFeq(), shown_);
        addService(fit_);
        list_.changeButton = at(w.button("&View Change Order"), "?CHANGE", 4, 148, 80, 14);
        const std::string header = "Change Order for Job (" + std::string(JCH.JobID.clip()) + ") " + std::string(JCH.JobName.view());
        sendTo_.add(at(SendToButtons::button(w), "?SENDTO", 88, 148, 16, 14), list_, [header] { return header; });
        addService(sendTo_);
        // The totals under the list's two figure columns; the budget column runs to the list's edge.
        constexpr int kContract = 4 + 54 + 120 + 44 + 40, kBudget = 4 + 462 - 2 - 76;
        at(w.group("Totals"), "", 150, 146, 316, 80);
        at(w.prompt("Contract"), "", kContract, 154, 76, 8);
        at(w.prompt("Budget"), "", kBudget, 154, 76, 8);
        int y = 164;
        auto row = [&](const char* label, ChangeOrderTotals::Money* contract, ChangeOrderTotals::Money* budget,
                       const char* c, const char* b) {
            at(w.prompt(label), "", 156, y, 90, 8);
            if (contract)
                at(w.string(Use{ref(*contract), c}, "n-19.2"), std::string("?") + c, kContract, y, 76, 8);
            at(w.string(Use{ref(*budget), b}, "n-19.2"), std::string("?") + b, kBudget, y, 76, 8);
            y += 10;
        };
        row("Total Internal", nullptr, &t_.internalBudget, "", "INTERNALBUDGETCHANGES");
        row("Total Approved", &t_.approvedContract, &t_.approvedBudget, "APPROVEDCONTRACTCHANGES", "APPROVEDBUDGETCHANGES");
        row("Total Pending", &t_.pendingContract, &t_.pendingBudget, "PENDINGCONTRACTCHANGES", "PENDINGBUDGETCHANGES");
        row("Total Rejected", &t_.rejectedContract, &t_.rejectedBudget, "REJECTEDCONTRACTCHANGES", "REJECTEDBUDGETCHANGES");
        row("Grand Total", &t_.totalContract, &t_.totalBudget, "TOTALCONTRACTCHANGES", "TOTALBUDGETCHANGES");
        at(w.prompt("Total Number of Change Orders:"), "", 4, 170, 110, 8);
        at(w.string(Use{ref(t_.count), "NUMBEROFCHANGEORDERS"}, "n3"), "?NUMBEROFCHANGEORDERS", 116, 170, 20, 8);
        closeAll_ = at(w.button("Close &All"), "?CLOSEALL", 310, 232, 50, 14);
        close_ = at(w.button("Close"), "?CLOSE", 364, 232, 50, 14);
        help_ = at(w.button("Help"), "?HELP", 418, 232, 48, 14);
        helpButton = help_;
        helpPage = "html/OV_Active_Job_Cost.htm#ov_change_order_screen";
        refilled_ = [this] {
            changeOrderTotals(job_.view(), t_);
            window().display();
        };
    }

    void open() override
    {
        if (CloseAllHidden == 1)
            window().ctl(closeAll_).hide = true;
        WindowManager::open();
        refilled_();
    }

    int takeAccepted() override
    {
        if (field() == close_) {
            response = request == Request::Select ? Response::Cancelled : Response::Completed;
            window().post(crv::event::CloseWindow);
        } else if (field() == help_) {
            window().pressKey(crv::key::F1);
        } else if (field() == closeAll_) {
            if (Procedure p = findProcedure("CLOSEALL"))
                crv::start(p, 25000);
        } else if (field() == list_.changeButton) {
            refilled_(); // after the view returns
        }
        return WindowManager::takeAccepted();
    }

private:
    int at(int feq, const std::string& label, int x, int y, int wd, int ht)
    {
        return place(window(), feq, label, x, y, wd, ht);
    }

    ColumnFitClass fit_;
    HeaderSortClass sort_{window()};
    SendToButtons sendTo_;
    crv::BrowseClass list_;
    crv::ColouredRows shown_{list_.rows(), 6, [](const crv::BrowseRows& rows, size_t row, size_t) {
                                  return changeOrderColours(rows.cell(row, 4).text());
                              }};
    std::vector<std::string> viewFields_;
    crv::Str<10> job_;
    ChangeOrderTotals t_;
    std::function<void()> refilled_;
    int closeAll_ = 0, close_ = 0, help_ = 0;
};

} // namespace

void OVBrowseJCCOH()
{
    ChangeOrders w;
    w.run();
}

} // namespace crvm2
