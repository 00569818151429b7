// The all-jobs overview: five lists of the same job rows, their totals, the prints of the
// job-cost reports for the listed jobs, the selection's limits, and the drill-down into a job.
#include "crvm2/frame/picture_point.h"
#include "crvm2/overview/jobs/all_jobs.h"
#include "crvm2/frame/graph_menu.h"
#include "crvm2/frame/print_menu.h"
#include "crvm2/frame/send_to_buttons.h"

#include <array>
#include <filesystem>
#include <string>
#include <system_error>
#include <tuple>

#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/JCLIMITS.h"
#include "crvdata/JCMANAGER.h"
#include "crvdata/LIMLIST.h"
#include "crvdata/USERFILE.h"
#include "crvm2/frame/field_navigator.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/dashboard/window/overview_window.h"
#include "crvm2/overview/jobs/all_jobs_build.h"
#include "crvm2/overview/jobs/all_jobs_graph.h"
#include "crvm2/overview/jobs/all_jobs_marks.h"
#include "crvm2/overview/jobs/all_jobs_print.h"
#include "crvm2/overview/jobs/job_graphs.h"
#include "crvm2/overview/jobs/job_layout.h"
#include "crvm2/overview/jobs/selector.h"
#include "crvm2/overview/jobs/sign_in_files.h"
#include "crvm2/overview/jobs/sign_in_values.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/transaction.h"
#include "platform/kits/graph/draw.h"
#include "platform/runtime/files/temp_name.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/threads.h"
#include "platform/siblings/crvjc/crvjc.h"
#include "platform/siblings/crvjc/job_reports.h"
#include "platform/siblings/crvmisc/play_training.h"

namespace crvm2 {

using namespace crvdata;
namespace ev = crv::event;

namespace {

constexpr const char* kReport = "Job Overview";
// Pixels of the graph picture per dialog unit, drawn larger than the screen for sharpness.
constexpr double kPxX = 3.0, kPxY = 3.25, kGraphDpi = 96 * kPxX / 1.6;

void fileError(const char* what) { crv::message(crv::data::error() + what, "", crv::Icon::None); }

struct Column {
    const char* header;
    int field; // JTQ field, from 1
    const char* picture;
    int width;
};

std::string listFormat(const std::vector<Column>& columns)
{
    std::string f;
    for (const Column& c : columns)
        f += std::to_string(c.width) + (c.picture[0] == 's' ? "L(2)" : "R(2)") + "|M~" + c.header + "~@" + c.picture +
             "@#" + std::to_string(c.field) + "#";
    return f;
}

struct ListTab {
    const char* caption;
    const char* label;
    std::vector<Column> columns;
};

std::vector<ListTab> listTabs()
{
    const Column id{"Job ID", 1, "s10", 44}, name{"Job Name", 2, "s50", 120};
    return {
        {"&General Information", "?LIST1GENERAL",
         {id, name, {"Contract", 3, "n-21.2", 80}, {"Billed to Date", 4, "n-21.2", 80}, {"Received To Date", 5, "n-21.2", 80},
          {"Budget", 6, "n-21.2", 80}, {"Costs to Date", 7, "n-21.2", 80}}},
        {"&Cost Summary", "?LIST2COST",
         {id, name, {"Labor", 8, "n-21.2", 56}, {"Man Hours", 9, "n-21.2", 50}, {"Material", 10, "n-21.2", 56},
          {"Subcontract", 11, "n-21.2", 56}, {"Equipment", 12, "n-21.2", 56}, {"General", 13, "n-21.2", 56},
          {"Burden", 14, "n-21.2", 56}, {"Total Costs", 7, "n-21.2", 60}}},
        {"&Income Summary", "?LIST3INCOME",
         {id, name, {"Orig. Contract", 15, "n-21.2", 70}, {"Curr. Contract", 3, "n-21.2", 70}, {"Billed", 4, "n-21.2", 70},
          {"Retained", 16, "n-21.2", 70}, {"Received", 5, "n-21.2", 70}, {"Remaining", 17, "n-21.2", 70}}},
        {"Income / Cost S&ummary", "?LIST4INCOMECOST",
         {id, name, {"Curr. Contract", 3, "n-21.2", 56}, {"Billed", 4, "n-21.2", 56}, {"To Be Billed", 18, "n-21.2", 56},
          {"Cost To Date", 7, "n-15.2", 56}, {"Received", 5, "n-21.2", 56}, {"Billed not Rec'd", 19, "n-21.2", 56},
          {"Mkp", 21, "n-7~%~", 32}, {"Cash Margin", 20, "n-21.2", 56}}},
        {"&Bonding Summary", "?LIST5BONDING",
         {id, name, {"Contract Amount", 3, "n-19.2", 72}, {"Cost To Date", 7, "n-19.2", 72},
          {"Prior Yrs Cost", 22, "n-19.2", 72}, {"Current Yr Cost", 24, "n-19.2", 72},
          {"Cost to Complete", 25, "n-19.2", 72}, {"Estimated Total Cost", 26, "n-19.2", 72},
          {"Estimated Final Profit", 27, "n-19.2", 72}, {"Gross Profit to Date", 28, "n-19.2", 72},
          {"Prior Years Profit", 42, "n-19.2", 72}, {"Current Year Profit", 30, "n-19.2", 72},
          {"Cost plus Profit to Date", 31, "n-19.2", 72}, {"Prior Year Earnings to Date", 32, "n-19.2", 72},
          {"Current Cost plus Profit", 33, "n-19.2", 72}, {"Billed to Date", 4, "n-19.2", 72},
          {"Prior Years Billings", 43, "n-19.2", 72}, {"Current Year Billings", 35, "n-19.2", 72},
          {"Billings in Excess", 36, "n-19.2", 72}, {"Costs In Excess", 37, "n-19.2", 72},
          {"Contract Balance", 38, "n-19.2", 72}, {"Percent Complete", 39, "n-6.1", 64},
          {"Percent Gross Margin", 40, "n-6.1", 44}}},
    };
}

class AllJobsWindow : public crv::WindowManager {
public:
    AllJobsWindow() : WindowManager("OVBrowseJCHeader", "Job Cost Overview"), nav_(window())
    {
        helpPage = "html/OV_Job_Cost_Overview.htm";
        declare();
        addService(nav_);
        addService(sendTo_);
        addFile(jobs::jclimitsFiles());
        addFile(jobs::limlistFiles());
        addFile(jobs::userFiles());
        addFile(jobs::jcmanagerFiles());
        addFile(crvjc::jccostFiles());
        addFile(crvjc::jcheaderFiles());
    }

    int init() override
    {
        const int r = WindowManager::init();
        if (r)
            return r;
        if (OvManagerEmployeeID != 0)
            dropListSelection();
        if (!jobs::readJobOverviewLimits())
            createLimits();
        jobs::buildJobList(list_);
        jobs::sortGraphQueue(list_, page_, sortChoice.str());
        return 0;
    }

    void open() override
    {
        crv::Window& w = window();
        w.ctl(limitedPrompt_).hide = OvJobsLimited != 1;
        if (OPENMAX == 1 && MAXHEIGHT > 0)
            w.height = MAXHEIGHT;
        if (!UDCOSTTYPE.blank() && UDCOSTTYPE.clip() != "Burden") {
            crv::Control& cost = w.ctl(lists_[1]);
            cost.columns[8].header = UDCOSTTYPE.str();
        }
        if (OvManagerMode == 1) {
            w.title = std::string(GLO_PROJECTMANAGERTITLE.clip()) + " Job Cost Overview (" +
                      std::string(OvManagerName.clip()) + ")";
        } else {
            USERFILE.clear();
            USR.UserID = USERID;
            const bool user = USERFILE.fetch(USERFILE.KeyUserID) == 0;
            w.ctl(printAnalysis_).disable = !user || USR.JCAnalysis == 0;
            w.ctl(printSummary_).disable = !user || USR.JCSummary == 0;
            w.ctl(printBonding_).disable = !user || USR.JCBonding == 0;
        }
        w.ctl(viewJob_).disable = findProcedure("OVVIEWJCHEADER") == nullptr;
        for (int f : {printAnalysis_, printSummary_, printBonding_})
            w.ctl(f).alert(crv::key::MouseRight);
        for (int l : lists_)
            w.ctl(l).alert(crv::key::MouseLeft2);
        sortList();
        WindowManager::open();
        OvWindowHeight = int16_t(w.height);
        showTotals();
        if (list_.rows.records())
            w.select(lists_[0], 1);
    }

    // Started from the menu, no chain is registered: this window heads one, so Close All closes
    // the windows opened from it. Opened inside another window's chain, it leaves that one be.
    void ask() override
    {
        const bool heads = CloseAllThread == 0;
        if (heads)
            CloseAllThread = uint8_t(crv::thread() & 0xFF);
        WindowManager::ask();
        if (heads)
            CloseAllThread = 0;
    }

    int kill() override
    {
        removeManagerMarks();
        const int r = WindowManager::kill();
        std::error_code ec;
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ec);
        return r;
    }

    int takeWindowEvent() override
    {
        if (event() == ev::Sized)
            OvWindowHeight = int16_t(window().height);
        return WindowManager::takeWindowEvent();
    }

    int takeFieldEvent() override
    {
        crv::Window& w = window();
        if (event() == ev::AlertKey && keyCode() == crv::key::MouseRight && field() != graphRegion_) {
            if (field() == printAnalysis_ || field() == printSummary_ || field() == printBonding_)
                printMenu(field());
        } else if (event() == ev::AlertKey && keyCode() == crv::key::MouseLeft2) {
            if (w.ctl(field()).mouseRow > 0)
                viewJob();
        } else if (event() == ev::HeaderPressed) {
            headerClicked(field());
        } else if (event() == ev::TabChanging && field() == sheet_) {
            const int l = currentList();
            keptRow_ = l ? w.ctl(l).selected : keptRow_;
        } else if (event() == ev::NewSelection && field() == sheet_) {
            const int l = currentList();
            if (l && keptRow_ && keptRow_ <= list_.rows.records())
                w.select(l, keptRow_);
            if (w.visible(graphRegion_))
                drawGraph();
        } else if (field() == graphRegion_ && ((event() == ev::MouseDown && keyCode() == crv::key::MouseRight) ||
                                                (event() == ev::AlertKey && keyCode() == crv::key::MouseRight))) {
            offerGraphMenu(picture());
        } else if (event() == ev::MouseDown && field() == graphRegion_) {
            graphClicked();
        } else if (event() == ev::MouseMove && field() == graphRegion_) {
            graphTipAt();
        }
        return WindowManager::takeFieldEvent();
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == viewJob_)
            viewJob();
        else if (f == changeJob_)
            changeJob();
        else if (f == printAnalysis_)
            printAnalysis();
        else if (f == printSummary_)
            printSummary();
        else if (f == printBonding_)
            printBonding();
        else if (f == clearLimits_)
            clearLimits();
        else if (f == limitJobs_)
            limitJobs();
        else if (f == sortChoice_ || f == flatten_ || f == moveUp_ || f == moveDown_ || f == pageUp_ || f == pageDown_)
            moveGraph(f);
        else if (f == training_) {
            crvmisc::PLAYTRAINING(OvManagerEmployeeID ? "CNPMOv" : "CNCompOv");
            window().pressKey(crv::key::Tab);
        } else if (f == closeAll_)
            crv::start(CloseAll, 25000);
        else if (f == closeButton_) {
            REPORTFILTER = "";
            OvJobsLimited = 0;
            OvManagerMode = 0;
            close();
        }
        return WindowManager::takeAccepted();
    }

private:
    void declare()
    {
        crv::Window& w = window();
        w.width = 640;
        w.height = 318;
        w.resizable = true;
        limitedPrompt_ = w.prompt("Jobs have been limited using Limit Jobs button");
        place(limitedPrompt_, "?RECORDSLIMITEDPROMPT", 8, 4, 220, 10);
        w.ctl(limitedPrompt_).font.colour = 0x0000FF;
        sheet_ = w.sheet();
        place(sheet_, "?SHEET", 4, 16, 632, 254);
        w.inside(sheet_);
        const auto tabs = listTabs();
        for (size_t t = 0; t < tabs.size(); ++t) {
            const int tab = w.tab(tabs[t].caption);
            w.inside(tab);
            lists_[t] = w.list({}, listFormat(tabs[t].columns), &list_.rows);
            place(lists_[t], tabs[t].label, 10, 34, 620, t < 3 ? 200 : 212);
            totalsOf(t);
            static const char* headers[] = {"Job Overview General Information", "Job Overview Cost Summary",
                                            "Job Overview Income Summary", "Job Overview Income/Cost Summary",
                                            "Job Overview Bonding Summary"};
            const int send = SendToButtons::button(w, "Send List Box Contents To ...");
            place(send, ("?SENDTO" + std::to_string(t + 1)).c_str(), 10, 250, 16, 14);
            sendTo_.add(send, lists_[t], [t] { return std::string(headers[t]); });
            w.inside(sheet_);
        }
        graphTab_ = w.tab("Graph View");
        w.inside(graphTab_);
        place(w.prompt("Sort Jobs by:"), nullptr, 10, 36, 50, 10);
        sortChoice_ = w.dropList({crv::ref(sortChoice), "?CODEQSORT"},
                                 "Job ID|#JobID|Job Name|#JobName|Budget Amount (Ascending)|#Budget+|Budget Amount "
                                 "(Descending)|#Budget-|Costs to Date (Ascending)|#Cost+|Costs to Date (Descending)|#Cost-");
        place(sortChoice_, "?CODEQSORT", 62, 34, 110, 12);
        window().ctl(sortChoice_).valueField = 2;
        flatten_ = w.check("Flatten Graph (Set Budgets at 100%)", {crv::ref(flatten), "?COSTTYPEGRAPH"});
        place(flatten_, "?COSTTYPEGRAPH", 184, 36, 140, 10);
        moveUp_ = button("Up One", "?GRAPHMOVEUP", 340, 33, 50);
        moveDown_ = button("Down One", "?GRAPHMOVEDOWN", 394, 33, 50);
        pageUp_ = button("Page Up", "?GRAPHPAGEUP", 448, 33, 50);
        pageDown_ = button("Page Down", "?GRAPHPAGEDOWN", 502, 33, 50);
        graphImage_ = w.image("");
        place(graphImage_, "?INSIGHTIMAGE", 10, 52, 620, 184);
        graphRegion_ = w.region();
        place(graphRegion_, "?INSIGHT", 10, 52, 620, 184);
        // What the bars' colours mean, a projection over its budget in red.
        place(w.group("Graph Legend && Settings"), nullptr, 10, 238, 620, 28);
        int x = 20;
        for (const auto& [text, colour, width] : std::initializer_list<std::tuple<const char*, int32_t, int>>{
                 {"Projected Cost (Within Budget)", jobs::kProjectedColour, 130},
                 {"Cost to Date", jobs::kCostColour, 70},
                 {"Current Budget", jobs::kBudgetColour, 80},
                 {"Projected Cost (Overrun)", jobs::kOverrunColour, 120}}) {
            const int swatch = w.add(crv::CtlType::Box);
            place(swatch, nullptr, x, 252, 8, 6);
            w.ctl(swatch).colour = jobs::windowColour(colour);
            place(w.prompt(text), nullptr, x + 12, 251, width - 16, 8);
            x += width;
        }
        w.ctl(graphRegion_).trackMouse = true;
        w.ctl(graphRegion_).alert(crv::key::MouseRight);
        w.inside(0);
        const int y1 = 276, y2 = 296;
        viewJob_ = button("&View Job", "?VIEWJOB", 8, y1, 60);
        changeJob_ = button("C&hange Job", "?CHANGEJOB", 72, y1, 60);
        printAnalysis_ = button("Print &Analysis Report", "?PRINTANALYSISBUTTON", 150, y1, 84);
        printSummary_ = button("Print &Summary Report", "?PRINTSUMMARYBUTTON", 238, y1, 84);
        printBonding_ = button("Print &Bonding Report", "?PRINTBONDINGBUTTON", 326, y1, 84);
        clearLimits_ = button("&Clear Limits", "?CLEARLIMITSBUTTON", 428, y1, 60);
        limitJobs_ = button("&Limit Jobs", "?JOBLIMITBUTTON", 492, y1, 60);
        training_ = button("Play training video", "?TRAINING", 8, y2, 84);
        closeAll_ = button("Close &All", "?CLOSEALL", 428, y2, 60);
        help_ = button("Help", "?HELP", 492, y2, 60);
        helpButton = help_;
        closeButton_ = button("Close", "?CLOSE", 572, y2, 60);
        w.ctl(closeButton_).isCancel = true;
    }

    // The totals under a list, each below its column.
    void totalsOf(size_t tab)
    {
        crv::Window& w = window();
        std::vector<std::pair<crv::VarRef, int>> totals; // value, column (from 1)
        if (tab == 0)
            totals = {{crv::ref(TOTALJOBCONTRACTS), 3}, {crv::ref(TOTALBILLED), 4}, {crv::ref(TOTALJOBBUDGETS), 6},
                      {crv::ref(TOTALJOBCOSTS), 7}};
        else if (tab == 1)
            totals = {{crv::ref(TOTALLABOR), 3},       {crv::ref(list_.totalManHours), 4}, {crv::ref(TOTALMATERIALS), 5},
                      {crv::ref(TOTALSUBCONTRACT), 6}, {crv::ref(TOTALEQUIPMENT), 7},      {crv::ref(TOTALGENERAL), 8},
                      {crv::ref(TOTALBURDEN), 9},      {crv::ref(GRANDTOTALCOSTS), 10}};
        else if (tab == 2)
            totals = {{crv::ref(list_.totalOrigContract), 3}, {crv::ref(list_.totalCurrContract), 4},
                      {crv::ref(list_.totalBilled), 5},       {crv::ref(list_.totalRetained), 6},
                      {crv::ref(list_.totalReceived), 7},     {crv::ref(list_.totalRemaining), 8}};
        if (totals.empty())
            return;
        const std::vector<crv::ListColumn> columns = w.ctl(lists_[tab]).columns; // a copy: declaring moves controls
        static const char* names[3][10] = {
            {"", "", "TOTALJOBCONTRACTS", "TOTALBILLED", "", "TOTALJOBBUDGETS", "TOTALJOBCOSTS"},
            {"", "", "TOTALLABOR", "TOTALMANHOURS", "TOTALMATERIALS", "TOTALSUBCONTRACT", "TOTALEQUIPMENT",
             "TOTALGENERAL", "TOTALBURDEN", "GRANDTOTALCOSTS"},
            {"", "", "TOTALORIGCONTRACT", "TOTALCURRCONTRACT", "LOC:TOTALBILLED", "LOC:TOTALRETAINED",
             "LOC:TOTALRECEIVED", "TOTALREMAINING"}};
        const int prompt = w.prompt("Totals:");
        place(prompt, nullptr, 14, 238, 40, 10);
        for (auto& [value, column] : totals) {
            int x = 10;
            for (int c = 0; c < column - 1; ++c)
                x += columns[size_t(c)].width;
            // The last column takes the rest of the list's width: its total stands at the right.
            if (size_t(column) == columns.size())
                x = 10 + 620 - 2 - columns[size_t(column - 1)].width;
            const char* name = names[tab][column - 1];
            const int f = w.string({value, name}, tab == 1 && column == 4 ? "@n-21.2" : "@n-19.2");
            place(f, nullptr, x, 238, columns[size_t(column - 1)].width, 10);
            w.ctl(f).label = std::string("?") + name;
        }
    }

    int button(const char* text, const char* label, int x, int y, int width)
    {
        return placeButton(window(), text, label, x, y, width, 16);
    }

    void place(int feq, const char* label, int x, int y, int width, int height)
    {
        placeAt(window(), feq, label, x, y, width, height);
    }

    int currentList()
    {
        const size_t tab = window().ctl(sheet_).selected;
        return tab >= 1 && tab <= 5 ? lists_[tab - 1] : 0;
    }

    // A signed-in manager starts from their own jobs: a selection by list is dropped, with its
    // list, in one transaction.
    void dropListSelection()
    {
        if (!jobs::readJobOverviewLimits() || JCL.SELECTEDJOBS != 2)
            return;
        if (crv::data::logout(5, JCLIMITS, LIMLIST) != 0) {
            fileError(" Deleting JCLimits");
            return;
        }
        const int32_t id = int32_t(JCL.LimitID);
        bool ok = true;
        LIMLIST.clear();
        LL.LimitFile = "JCLimits";
        LL.LimitID = id;
        LL.LimitType = "JobID";
        LIMLIST.set(LIMLIST.KeyLimit, LIMLIST.KeyLimit);
        while (ok && LIMLIST.next() == 0 && LL.LimitFile.clip() == "JCLimits" && LL.LimitID == id &&
               LL.LimitType.clip() == "JobID")
            if (LIMLIST.remove() != 0) {
                fileError(" Deleting LimList");
                ok = false;
            }
        JCLIMITS.clear();
        JCL.LimitID = uint32_t(id);
        if (ok && (JCLIMITS.fetch(JCLIMITS.KeyLimitID) != 0 || JCLIMITS.remove() != 0)) {
            fileError(" Deleting JCLimits");
            ok = false;
        }
        if (!ok) {
            (void)crv::data::rollback();
            return;
        }
        if (crv::data::commit() != 0)
            fileError(" Deleting JCLimits");
    }

    void createLimits()
    {
        JCLIMITS.clear();
        if (JCLIMITS.primeAutoInc() != 0) {
            fileError(" Autoincrementing JCLimits");
            return;
        }
        JCL.UserID = USERID;
        JCL.Report = kReport;
        JCL.TYPEE = 1;
        if (JCLIMITS.add() != 0)
            fileError(" Adding JCLimits");
    }

    void rebuild()
    {
        jobs::buildJobList(list_);
        jobs::sortGraphQueue(list_, page_, sortChoice.str());
        if (window().visible(graphRegion_))
            drawGraph();
        window().ctl(limitedPrompt_).hide = OvJobsLimited != 1;
        sortList();
        showTotals();
    }

    void showTotals()
    {
        list_.totalRemaining = list_.totalCurrContract - list_.totalReceived;
        window().display();
    }

    // "JobID" or "JobName"; the headers of the first two columns show which.
    void sortList()
    {
        crv::Window& w = window();
        const bool byName = order_ == "JobName";
        for (int l : lists_) {
            auto& c = w.ctl(l).columns;
            c[0].header = byName ? "Job ID" : "Job ID [+]";
            c[1].header = byName ? "Job Name [+]" : "Job Name";
        }
        if (byName)
            list_.rows.sort(crv::asc(list_.rows.JTQJOBNAME));
        else
            list_.rows.sort(crv::asc(list_.rows.JTQJOBID));
        for (int l : lists_)
            w.display(l);
    }

    void headerClicked(int list)
    {
        crv::Window& w = window();
        const int column = w.ctl(list).mouseCol;
        if (column != 1 && column != 2)
            return;
        const std::string wanted = column == 1 ? "JobID" : "JobName";
        if (wanted == order_)
            return;
        std::string job;
        if (const size_t row = w.ctl(list).selected; row && list_.rows.get(row) == 0)
            job = list_.rows.JTQJOBID.str();
        order_ = wanted;
        sortList();
        for (size_t r = 1; r <= list_.rows.records(); ++r)
            if (list_.rows.get(r) == 0 && list_.rows.JTQJOBID.clip() == job)
                w.select(list, r);
    }

    // The job of the selected row of the current tab's list (the first list on the graph tab).
    bool selectedJob()
    {
        crv::Window& w = window();
        const int l = currentList() ? currentList() : lists_[0];
        const size_t row = w.ctl(l).selected;
        if (!row || list_.rows.get(row) != 0)
            return false;
        JCHEADER.clear();
        JCH.JobID = list_.rows.JTQJOBID;
        return JCHEADER.fetch(JCHEADER.KeyJobID) == 0;
    }

    void viewJob()
    {
        const Procedure view = findProcedure("OVVIEWJCHEADER");
        if (!view || !selectedJob())
            return;
        openJob(view);
    }

    // The job overview takes its job from the buffer only while JOBFIELD is blank: whatever an
    // earlier drill-down or the limits window left there must not stand in for the chosen job.
    static void openJob(const Procedure& view)
    {
        JOBFIELD = "";
        GLOBALREQUEST = 2;
        view();
    }

    void changeJob()
    {
        USERFILE.clear();
        USR.UserID = USERID;
        if (USERFILE.fetch(USERFILE.KeyUserID) != 0 || USR.JCChangeJobs == 0) {
            std::string user = std::string(USR.FirstName.clip());
            user += (user.empty() ? "" : " ") + std::string(USR.LastName.clip());
            if (user.empty())
                user = USERID.str();
            crv::message("User " + user + " does not have sufficient access|to change job information.",
                         "Insufficient Access Level", crv::Icon::Exclamation);
            return;
        }
        if (currentList() == 0 || !selectedJob())
            return;
        GLOBALREQUEST = 2;
        GLOBALREPORTLIMIT = 7777;
        crvjc::UPDATEJCHEADER();
        GLOBALREPORTLIMIT = 0;
    }

    void printMenu(int button) { offerPrintMenu(window(), button); }

    // The selection of the overview's own record, as the temporary records take it.
    struct Taken {
        uint8_t typeE = 0, closed = 0, selectedJobs = 0, selectedRef = 0;
        uint32_t refFrom = 0, managerId = 0, supervisorId = 0;
        crv::Str<10> jobFrom, jobTo;
        crv::Str<30> manager, supervisor;
    };
    Taken take()
    {
        Taken t;
        jobs::readJobOverviewLimits();
        t.typeE = JCL.TYPEE, t.closed = JCL.TYPEL, t.selectedJobs = JCL.SELECTEDJOBS;
        t.jobFrom = JCL.JobFrom, t.jobTo = JCL.JobTo, t.selectedRef = JCL.SELECTEDREF, t.refFrom = JCL.REFFROM;
        t.supervisor = JCL.SELECTSUPERVISOR ? JCL.SUPERVISOR.clip() : std::string_view("All");
        t.supervisorId = JCL.SELECTSUPERVISOR ? JCL.SupervisorID : 0;
        t.manager = JCL.SELECTMANAGER ? JCL.MANAGER.clip() : std::string_view("All");
        t.managerId = JCL.SELECTMANAGER ? JCL.ManagerID : 0;
        if (OvManagerMode == 1)
            t.managerId = OvManagerEmployeeID;
        if (t.supervisor.blank())
            t.supervisor = "All", t.supervisorId = 0;
        if (t.manager.blank())
            t.manager = "All", t.managerId = 0;
        return t;
    }
    // The summary and analysis take the overview's job status as their options.
    static void fillStatus(const Taken& t)
    {
        JCL.SummaryOption = "A";
        JCL.IncludeInactive = t.typeE;
        JCL.IncludeClosed = t.closed;
    }
    static void fillCommon(const Taken& t, bool withDepartment)
    {
        JCL.ReportTitle = "Job Cost Overview";
        JCL.SELECTEDJOBS = t.selectedJobs;
        JCL.JobFrom = t.jobFrom;
        JCL.JobTo = t.jobTo;
        JCL.SUPERVISOR = t.supervisor;
        JCL.SupervisorID = t.supervisorId;
        JCL.MANAGER = t.manager;
        JCL.ManagerID = t.managerId;
        if (withDepartment) {
            JCL.SELECTEDREF = t.selectedRef;
            JCL.REFFROM = t.refFrom;
        }
    }

    // Print Now, View Limits or Cancel; a signed-in manager prints at once.
    int askPrint(const char* question)
    {
        if (OvManagerMode == 1)
            return 1;
        return crv::message(question, "Select a Printing Procedure", crv::Icon::Printer, "&Print Now|&View Limits|&Cancel");
    }

    void printAnalysis()
    {
        const int answer = askPrint("Please indicate whether you wish to print a Complete Job|Cost Analysis Report "
                                    "according to the list of displayed |jobs or select from a list of Analysis "
                                    "Report limits.");
        if (answer == 2)
            crvjc::BROWSEJCANALYSISLIMITS();
        if (answer == 1) {
            const Taken t = take();
            const crv::Str<3000> kept = REPORTFILTER;
            jobs::printThroughTemporaryLimits(
                [&] {
                    JCL.Report = "Analysis Report";
                    JCL.TYPEL = JCL.TYPEM = JCL.TYPES = JCL.TYPEE = JCL.TYPEG = JCL.TYPEB = 1;
                    JCL.PrintOrder = "N";
                    JCL.ReportFormat = "A";
                    fillStatus(t);
                    fillCommon(t, true);
                },
                [](uint32_t id) {
                    JCLIMITID = int32_t(id);
                    crvjc::JCANALYSISSERVER();
                });
            REPORTFILTER = kept;
        }
        jobs::readJobOverviewLimits();
        jobs::previewBackOn();
    }

    void printSummary()
    {
        OvReportFormat = OvManagerMode == 1 ? "M" : "C";
        OvSummaryTab = int32_t(window().ctl(sheet_).selected);
        jobs::printSummaryReport([this]() -> std::function<void()> {
            return [t = take()] {
                fillStatus(t);
                fillCommon(t, true);
            };
        });
        jobs::readJobOverviewLimits();
        jobs::previewBackOn();
    }

    void printBonding()
    {
        const int answer = askPrint("Please indicate whether you wish to print a Bonding|Report according to the list "
                                    "of displayed jobs or |select from a list of Bonding Report limits.");
        if (answer == 2)
            crvjc::BROWSEJCBONDINGLIMITS();
        if (answer == 1) {
            const Taken t = take();
            jobs::printThroughTemporaryLimits(
                [&] {
                    JCL.Report = "Bonding Report";
                    JCL.AsOfDate = crv::today();
                    fillCommon(t, false);
                },
                [](uint32_t id) {
                    REPORTFILTER = std::to_string(id);
                    crvjc::PRINTJCBONDSERVER();
                });
        }
        jobs::readJobOverviewLimits();
        jobs::previewBackOn();
    }

    void clearLimits()
    {
        if (crv::message("This will remove any limits and cause the list to include all open jobs.||Do you wish to "
                         "proceed?",
                         "Clear Job Limits", crv::Icon::Question, "&Yes|&No") != 1)
            return;
        if (jobs::readJobOverviewLimits()) {
            JCL.TYPEE = 1;
            JCL.TYPEL = JCL.SELECTEDREF = JCL.SELECTEDJOBS = JCL.SELECTMANAGER = JCL.SELECTSUPERVISOR = 0;
            JCL.REFFROM = 0;
            JCL.MANAGER = JCL.SUPERVISOR = "";
            JCL.JobFrom = JCL.JobTo = "";
            if (JCLIMITS.put() != 0)
                fileError(" Saving JCLimits");
        }
        rebuild();
    }

    void limitJobs()
    {
        window().update();
        GLOBALREQUEST = jobs::readJobOverviewLimits() ? 2 : 1;
        LimitJobOverview();
        rebuild();
    }

    int graphWidthPx() { return int(window().ctl(graphRegion_).width * kPxX); }
    int graphHeightPx() { return int(window().ctl(graphRegion_).height * kPxY); }

    void drawGraph()
    {
        crv::Control& image = window().ctl(graphImage_);
        graph_ = jobs::pageGraph(page_);
        if (folder_.empty() && !crv::makeWorkFolder("graphs-", folder_)) {
            image.text = "";
            window().display(graphImage_);
            return;
        }
        const std::filesystem::path file = folder_ / ("jobs-" + std::to_string(++drawn_) + ".png");
        const std::string old = image.text;
        image.text = crv::graph::drawPng(graph_, file.string(), graphWidthPx(), graphHeightPx(), kGraphDpi).empty()
                         ? file.string()
                         : "";
        window().display(graphImage_);
        std::error_code ec;
        if (!old.empty() && old != image.text)
            std::filesystem::remove(old, ec);
    }

    void moveGraph(int f)
    {
        if (f == sortChoice_) {
            jobs::sortGraphQueue(list_, page_, sortChoice.str());
        } else if (f == flatten_) {
            page_.flatten = flatten == 1;
            const size_t n = list_.graph.records();
            const size_t first = page_.first ? page_.first : 1;
            jobs::fillGraphPage(list_, page_, first, page_.last ? page_.last : std::min(jobs::kGraphPage, n));
        } else if (f == moveUp_) {
            jobs::moveUp(list_, page_);
        } else if (f == moveDown_) {
            jobs::moveDown(list_, page_);
        } else if (f == pageUp_) {
            jobs::pageUp(list_, page_);
        } else {
            jobs::pageDown(list_, page_);
        }
        drawGraph();
    }

    GraphPicture picture()
    {
        return {&graph_, int(window().ctl(graphRegion_).width * kPxX), int(window().ctl(graphRegion_).height * kPxY),
                kGraphDpi};
    }

    void graphTipAt()
    {
        crv::Control& r = window().ctl(graphRegion_);
        const PicturePoint at = pointInPicture(window(), graphRegion_, graphWidthPx(), graphHeightPx());
        const std::string tip = graphTip(picture(), at.x, at.y,
                                         page_.flatten ? "n-5~%~" : "n$-21.2");
        if (tip != r.tip) {
            r.tip = tip;
            window().display(graphRegion_);
        }
    }

    // A bar opens its job; a click beside the bars says how to drill down.
    void graphClicked()
    {
        const PicturePoint at = pointInPicture(window(), graphRegion_, graphWidthPx(), graphHeightPx());
        const auto hit = crv::graph::hitTest(graph_, graphWidthPx(), graphHeightPx(), at.x, at.y, kGraphDpi);
        if (!hit || hit->name.empty() || hit->name[0] == '-') {
            crv::message("Click on the bars for the desired job to |view the details for that job.",
                         "Click Data Set to Drill Down", crv::Icon::Information);
            return;
        }
        const Procedure view = findProcedure("OVVIEWJCHEADER");
        JCHEADER.clear();
        JCH.JobID = jobs::labelledJob(hit->name);
        if (view && JCHEADER.fetch(JCHEADER.KeyJobID) == 0)
            openJob(view);
    }

    // The marks of the signed-in manager (or the selection's manager and superintendent) come
    // off the jobs when the window closes.
    void removeManagerMarks()
    {
        const bool found = jobs::readJobOverviewLimits();
        if (OvManagerEmployeeID == 0 && !(found && (JCL.SELECTMANAGER || JCL.SELECTSUPERVISOR)))
            return;
        const uint32_t managerId = OvManagerEmployeeID ? OvManagerEmployeeID : JCL.SELECTMANAGER ? JCL.ManagerID : 0;
        const uint32_t superId = OvManagerEmployeeID ? 0 : JCL.SELECTSUPERVISOR ? JCL.SupervisorID : 0;
        jobs::removeManagerMarks(managerId, superId);
    }

    FieldNavigatorClass nav_;
    jobs::JobList list_;
    jobs::GraphPage page_;
    crv::graph::Graph graph_;
    SendToButtons sendTo_;
    std::filesystem::path folder_;
    int drawn_ = 0;
    int sortChoice_ = 0, flatten_ = 0, moveUp_ = 0, moveDown_ = 0, pageUp_ = 0, pageDown_ = 0, graphImage_ = 0,
        graphRegion_ = 0;

public:
    crv::Str<10> sortChoice = "JobID";
    uint8_t flatten = 0;

private:
    std::array<int, 5> lists_{};
    std::string order_ = "JobID";
    size_t keptRow_ = 0;
    int limitedPrompt_ = 0, sheet_ = 0, graphTab_ = 0;
    int viewJob_ = 0, changeJob_ = 0, printAnalysis_ = 0, printSummary_ = 0, printBonding_ = 0, clearLimits_ = 0,
        limitJobs_ = 0, training_ = 0, closeAll_ = 0, help_ = 0, closeButton_ = 0;
};

} // namespace

void OVBrowseJCHeader()
{
    AllJobsWindow w;
    w.run();
}

} // namespace crvm2
