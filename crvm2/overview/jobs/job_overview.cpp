// The one-job dashboard of the job cost overview: eleven tabs of one job's contract, billing,
// bonding, cost, profit and cash figures, its cost codes, subcontracts, payables invoices,
// purchase orders, receivables invoices, notes and attachments, and five graphs.
#include <filesystem>
#include <memory>
#include <system_error>

#include "crvdata/APINV.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"
#include "crvdata/IMAGES.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/NOTES.h"
#include "crvdata/PODETAIL.h"
#include "crvdata/POMASTER.h"
#include "crvdata/USERFILE.h"
#include "crvm2/frame/picture_point.h"
#include "crvm2/frame/column_fit.h"
#include "crvm2/frame/graph_menu.h"
#include "crvm2/frame/print_menu.h"
#include "crvm2/frame/send_to_buttons.h"
#include "crvm2/frame/field_navigator.h"
#include "crvm2/frame/header_sort.h"
#include "crvm2/frame/module.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/jobs/all_jobs_values.h"
#include "crvm2/overview/jobs/attachments_tab.h"
#include "crvm2/overview/jobs/job_figures.h"
#include "crvm2/overview/jobs/job_graphs.h"
#include "crvm2/overview/jobs/job_layout.h"
#include "crvm2/overview/jobs/cost_type_graph.h" // OvGraphTitle
#include "crvm2/overview/jobs/job_module_values.h"
#include "crvm2/overview/jobs/job_overview.h"
#include "crvm2/overview/jobs/job_prints.h"
#include "crvm2/overview/jobs/row_colours.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/framework/browse/coloured_rows.h"
#include "platform/framework/services/error_class.h"
#include "platform/framework/window/window_manager.h"
#include "platform/kits/graph/clicked.h"
#include "platform/kits/graph/draw.h"
#include "platform/runtime/data/layout.h"
#include "platform/runtime/files/temp_name.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/threads.h"
#include "platform/siblings/crvmisc/jccalc/jccalc.h"
#include "platform/siblings/crvmisc/notes.h"

namespace crvm2 {
namespace {

using namespace crvdata;
using crv::Use;
using crv::ref;
using jobs::Money;
namespace ev = crv::event;
namespace fs = std::filesystem;

constexpr int kUnderline = 0x2000, kRegular = 400, kBold = 700, kBlue = 0xFF0000; // 0x00BBGGRR
constexpr const char* kMoney = "n-19.2";
// Pixels of a drawn graph per dialog unit, and the resolution that keeps its text at its size.
constexpr double kPxX = 3.0, kPxY = 3.25, kGraphDpi = 96 * kPxX / 1.6;

crv::FileManager& files(const char* name) { return *moduleFile(name); }

// A job id as a quoted text of a filter: its quotes doubled, so an id such as O'Brien neither
// breaks the filter nor changes its meaning.
std::string quotedText(std::string_view text)
{
    std::string q = "'";
    for (char c : crv::clipView(text)) {
        q += c;
        if (c == '\'')
            q += '\'';
    }
    return q + "'";
}

// What is still open of the payables invoice in the API buffer and of its retention; the lists'
// "open" filters say the same in their own terms.
Money apInvoiceOpen() { return API.ApprovedAmount - API.Payments - API.DiscountTaken - API.RetentionBillingsApplied; }
Money apInvoiceOpenRetention() { return API.Retention - API.RetentionBillingsApplied; }
// The same for the receivables invoice in the ARI buffer.
Money arInvoiceOpen() { return ARI.Amount - ARI.AmountReconciled - ARI.DiscountReconciled; }
Money arInvoiceOpenRetention() { return ARI.Retention - ARI.RetentionReconciled - ARI.RetentionBillingsApplied; }

// The request globals a drill-down is handed, put back as they were when it returns: a job id
// or note owner left in JOBFIELD would otherwise name the next job the all-jobs list opens.
struct HandedRequest {
    const crv::Str<10> job = JOBFIELD;
    const std::string filter = REPORTFILTER.str();
    ~HandedRequest()
    {
        JOBFIELD = job;
        REPORTFILTER = filter;
    }
};

// A list of the window over one file, with the rows' computed values set by `row`.
struct JobList : crv::BrowseClass {
    JobList(crv::WindowManager& w, crv::FileManager& f) : BrowseClass(w, f) {}
    std::unique_ptr<crv::ColouredRows> colours; // the rows as shown, when they have colours
    std::vector<std::string> fields; // the view's fields, for a header sort over the colours
    std::function<void()> row, refilled;
    std::function<void(size_t)> sorted;
    void setQueueRecord() override
    {
        if (row)
            row();
    }
    void resetFromView() override
    {
        if (refilled)
            refilled();
    }
    void setSort(size_t order, bool force) override
    {
        if (sorted && (order != currentSort() || force))
            sorted(order);
        BrowseClass::setSort(order, force);
    }
};

class JobOverview : public crv::WindowManager {
public:
    JobOverview() : WindowManager("OVViewJCHeader", "Active Job Cost Overview"), nav_(window()), fit_(window()) {}

    int init() override
    {
        // A caller of another module names the job in JOBFIELD; this window then heads a Close
        // All chain.
        fromJobField_ = !JOBFIELD.blank();
        if (fromJobField_) {
            GLOBALREQUEST = Request::Change;
            GLOBALREPORTLIMIT = 0;
        }
        if (fromJobField_) {
            if (JCHEADER.open() == 0) {
                JCH.JobID = JOBFIELD;
                if (JCHEADER.fetch(JCHEADER.KeyJobID) != 0) {
                    const crv::Str<10> id = JOBFIELD;
                    JCHEADER.clear();
                    JCH.JobID = id;
                }
                JCHEADER.close();
            }
            JOBFIELD = "";
        }
        jobId_ = JCH.JobID;
        jobs::takeJob(F);
        declare();
        const int level = WindowManager::init();
        if (level != crv::level::Benign)
            return level;
        if (request == Request::Insert || request == Request::Delete)
            return crv::level::Benign; // refused in ask, before the loop
        // The job-cost calculation of every cost line, for the figures and the cost list.
        OvJobFilter = "UPPER(JCH:JobID)=" + upperQuoted(jobId_.view());
        crvmisc::JCCALCVIEW(OvJobFilter.view(), std::to_string(OvFieldReportsCurrent), jobId_.view(), "V",
                            OvJobCalcResults);
        jobs::buildCostTypeQueue(F, std::string(UDCOSTTYPE.clip()));
        F.ORIGINALLATESTCOSTEST = F.LATESTCOSTEST;
        crv::Date start = 0;
        if (JCHEADER.open() == 0) {
            start = jobs::timelineStart(F.jobId);
            JCHEADER.close();
        }
        jobs::buildTimelineQueue(F, start, crv::today());
        typeRows_ = jobs::costTypeRows(F);
        return level;
    }

    void open() override
    {
        crv::Window& w = window();
        if (OvWindowHeight == 0 && OPENMAX == 1)
            OvWindowHeight = int16_t(MAXHEIGHT);
        if (OvWindowHeight > w.height)
            w.height = OvWindowHeight;
        WindowManager::open();
        nav_.addExcluded(cancel_);
        nav_.addExcluded(ok_);
        nav_.init();
        if (superintendent()) {
            for (int t : {summaryTab_, bondingTab_, financialTab_, apTab_, arTab_})
                w.ctl(t).hide = true;
            w.ctl(printBonding_).hide = true;
            w.select(sheet_, 3); // Costs by Cost Code
        }
        if (crv::clip(REPORTFILTER) == "HideCloseAll") {
            REPORTFILTER = "";
            CloseAllHidden = 1;
            w.ctl(closeAll_).hide = true;
        }
        if (!superintendent() && OvManagerMode == 0)
            applyRights();
        if (GLOBALREPORTLIMIT == 7777)
            w.ctl(closeAll_).hide = true;
        if (viewOnly())
            w.ctl(ok_).hide = true;
        attachments_->opened();
        emphasiseListTabs();
        showFigures();
        setCostGraphMode();
        summaryGraphs();
    }

    void ask() override
    {
        if (request == Request::Insert || request == Request::Delete) {
            crv::ErrorClass own;
            crv::ErrorClass& errors = ModuleErrors ? *ModuleErrors : own;
            errors.message(request == Request::Insert ? 19 : 21);
            return;
        }
        window().title = "Active Job Cost Overview (Job " + F.jobId + " - " + F.jobName + ")";
        if (fromJobField_)
            CloseAllThread = uint8_t(crv::thread() & 0xFF);
        WindowManager::ask();
        if (fromJobField_) {
            CloseAllThread = 0;
            if (!JOBFIELD.blank())
                JOBFIELD = "";
        }
    }

    int kill() override
    {
        const int r = WindowManager::kill();
        std::error_code ec;
        if (!graphFolder_.empty())
            fs::remove_all(graphFolder_, ec);
        if (viewOnly())
            response = Response::Cancelled;
        return r;
    }

    int takeEvent() override
    {
        // Files dropped on the window while the attachments show are attached.
        if (event() == ev::Drop && window().choice(sheet_) == 11 && attachments_)
            attachments_->attachDropped(window().dropText());
        return WindowManager::takeEvent();
    }

    int takeWindowEvent() override
    {
        if (event() == ev::CloseWindow)
            CloseAllHidden = 0;
        return WindowManager::takeWindowEvent();
    }

    int takeFieldEvent() override
    {
        const int f = field();
        if (event() == ev::AlertKey && keyCode() == crv::key::MouseRight &&
            (f == printSummary_ || f == printBonding_ || f == printAnalysis_ || f == detailListing_)) {
            offerPrintMenu(window(), f);
            return crv::level::Benign;
        }
        // Every graph but the cost-type amounts has the graph menu on its right button.
        for (GraphArea* g : {&totalsGraph_, &timeline_, &typePercent_, &codeGraph_})
            if (f == g->region && !window().ctl(f).hide && keyCode() == crv::key::MouseRight &&
                (event() == ev::MouseDown || event() == ev::AlertKey)) {
                const crv::Control& r = window().ctl(f);
                offerGraphMenu({&g->graph, int(r.width * kPxX), int(r.height * kPxY), kGraphDpi});
                return crv::level::Benign;
            }
        if (event() == ev::MouseUp && f == codeGraph_.region && !window().ctl(f).hide && keyCode() != crv::key::MouseRight)
            window().post(ev::Accepted, f);
        if (event() == ev::MouseUp)
            for (int r : {changeOrdersRegion_, billedRegion_, billed3Region_, receivedRegion_, received2Region_})
                if (field() == r && !window().ctl(r).hide)
                    window().post(ev::Accepted, r);
        return WindowManager::takeFieldEvent();
    }

    int takeNewSelection() override
    {
        crv::Window& w = window();
        if (field() == costs_->listFeq()) {
            if (costs_->fetchSelected()) {
                vendorName_ = APV.VendorName;
                w.display(vendorNameFeq_);
            }
        } else if (field() == sheet_) {
            drawShown();
        } else if (attachments_ && field() == attachments_->listFeq()) {
            attachments_->preview();
        } else {
            for (size_t i = 0; i < innerSheets_.size(); ++i)
                if (field() == innerSheets_[i].first) {
                    JobList* list = innerSheets_[i].second;
                    for (auto& l : lists_)
                        if (l.get() == list)
                            sorts_[size_t(&l - lists_.data())]->resetSort();
                    list->setSort(window().choice(field()) == 2 ? 1 : 0, false);
                }
        }
        return WindowManager::takeNewSelection();
    }

    int takeAccepted() override
    {
        crv::Window& w = window();
        const int f = field();
        if (f == cancel_) {
            response = Response::Cancelled;
            w.post(ev::CloseWindow);
        } else if (f == ok_) {
            response = Response::Completed;
            w.post(ev::CloseWindow);
        } else if (f == help_) {
            w.pressKey(crv::key::F1);
        } else if (f == closeAll_) {
            if (Procedure p = findProcedure("CLOSEALL"))
                crv::start(p, 25000);
        } else if (f == changeOrdersRegion_) {
            drillDown("OVBROWSEJCCOH");
        } else if (f == billedRegion_ || f == billed3Region_) {
            drillDown("OVBROWSEARINV");
        } else if (f == receivedRegion_ || f == received2Region_) {
            drillDown("OVBROWSEARRCPT");
        } else if (f == remainingFlagFeq_) {
            F.TOTALCOSTREMAINING = jobs::costRemaining(F, remainingFlag_ == 1);
            costs_->reset();
            w.display();
        } else if (f == testEstimate_) {
            F.LATESTCOSTEST = testLatest_;
            jobs::calcJobFigures(F);
            showFigures();
        } else if (f == resetFigures_) {
            if (!(F.LATESTCOSTEST == F.ORIGINALLATESTCOSTEST)) {
                F.LATESTCOSTEST = F.ORIGINALLATESTCOSTEST;
                rebuild();
            }
        } else if (f == fieldReports_) {
            crvmisc::JCCALCVIEW(OvJobFilter.view(), std::to_string(OvFieldReportsCurrent), jobId_.view(), "V",
                                OvJobCalcResults);
            rebuild();
            costs_->reset();
        } else if (f == generalGraphType_) {
            summaryGraphs();
        } else if (f == costTypeGraph_ || f == graphDetailLevel_) {
            setCostGraphMode();
        } else if (f == pageUp_ || f == up_ || f == down_ || f == pageDown_) {
            const char* cmd = f == pageUp_ ? "PageUp" : f == up_ ? "Up" : f == down_ ? "Down" : "PageDown";
            if (page_.move(cmd, F.CQ.size()))
                draw(codeGraph_);
        } else if (f == codeGraph_.region) {
            costCodeClick();
        } else if (f == smallGraph_) {
            if (Procedure p = findProcedure("DRAWGRAPHSJC")) {
                const HandedRequest kept;
                JOBFIELD = jobId_;
                OvGraphTitle = "Costs By Type Comparison";
                fillCostTypeComparison();
                p();
            }
        } else if (f == printSummary_ || f == printBonding_ || f == printAnalysis_ || f == detailListing_) {
            print(f);
        } else if (f == editFieldReports_) {
            if (Procedure p = findProcedure("BROWSEFIELDREPORT")) {
                const HandedRequest kept;
                JOBFIELD = jobId_;
                p();
            }
        } else if (f == subReview_) {
            if (subs_->fetchSelected())
                if (Procedure p = findProcedure("UPDATEAPSUBREV")) {
                    GLOBALREQUEST = Request::Change;
                    p();
                }
        } else if (attachments_ && attachments_->takeAccepted(f)) {
        }
        return WindowManager::takeAccepted();
    }

    using WindowManager::run;
    // Each list's drill-down: its callee finds the selected record in its file's buffer.
    int run(int number, int req) override
    {
        if (viewOnly())
            return Response::Cancelled;
        static const char* callee[] = {"", "OVVIEWJCCOST", "OVVIEWAPINV", "OVVIEWPO", "OVVIEWARINV", "OVSUBSTATUS",
                                       "UPDATENOTES", "UPDATEIMAGES"};
        const HandedRequest kept;
        if (number == 6 && req == Request::Insert) {
            JOBFIELD = "JCHeader";
            REPORTFILTER = jobId_.view();
        }
        if (number == 6) {
            GLOBALREQUEST = uint8_t(req);
            crvmisc::UPDATENOTES();
            return GLOBALRESPONSE;
        }
        if (number >= 1 && number <= 7)
            if (Procedure p = findProcedure(callee[number])) {
                GLOBALREQUEST = uint8_t(req);
                p();
                return GLOBALRESPONSE;
            }
        return Response::Cancelled;
    }

    const jobs::JobFigures& figures() const { return F; }

private:
    struct GraphArea {
        int image = 0, region = 0;
        crv::graph::Graph graph;
    };

    bool superintendent() const { return !OvSuperintendentName.blank(); }

    static std::string upperQuoted(std::string_view id)
    {
        std::string u(crv::clipView(id));
        for (char& c : u)
            if (c >= 'a' && c <= 'z')
                c = char(c - 'a' + 'A');
        return quotedText(u);
    }

    // --- declaring ---------------------------------------------------------------------------

    int at(int feq, const std::string& label, int x, int y, int wd, int ht)
    {
        return place(window(), feq, label, x, y, wd, ht);
    }

    // A group of figure lines: caption at x, figure right-aligned in the group.
    struct Lines {
        int x = 0, y = 0, width = 0, row = 0, captionWidth = 90;
    };
    int group(const std::string& caption, int x, int y, int wd, int ht, int captionWidth = 90)
    {
        crv::Window& w = window();
        w.inside(tabNow_);
        const int g = at(w.group(caption), "", x, y, wd, ht);
        w.inside(g);
        lines_ = {x, y, wd, 0, captionWidth};
        return g;
    }
    int figure(const std::string& caption, const std::string& label, crv::VarRef value, const char* picture = kMoney)
    {
        crv::Window& w = window();
        const int y = lines_.y + 11 + lines_.row * 10;
        ++lines_.row;
        if (!caption.empty())
            at(w.prompt(caption), "", lines_.x + 6, y, lines_.captionWidth, 8);
        const int fx = lines_.x + 6 + lines_.captionWidth;
        const int f = at(w.string(Use{value, label.substr(1)}, picture), label, fx, y, lines_.x + lines_.width - 6 - fx, 8);
        w.ctl(f).picture = std::string(picture);
        return f;
    }
    int linkRegion(int figureFeq, const std::string& label)
    {
        crv::Window& w = window();
        const crv::Control c = w.ctl(figureFeq);
        const int r = at(w.region(), label, c.x, c.y, c.width, c.height);
        w.ctl(r).cursor = "hand2.cur";
        w.ctl(r).hide = true;
        links_.push_back({figureFeq, r});
        return r;
    }
    int tab(const std::string& caption, const std::string& label)
    {
        crv::Window& w = window();
        w.inside(sheet_);
        tabNow_ = at(w.tab(caption), label, 0, 0, 0, 0);
        w.inside(tabNow_);
        return tabNow_;
    }
    int button(const std::string& text, const std::string& label, int x, int y, int wd = 60, int ht = 14)
    {
        return at(window().button(text), label, x, y, wd, ht);
    }
    GraphArea graphArea(const std::string& label, int x, int y, int wd, int ht)
    {
        crv::Window& w = window();
        GraphArea g;
        g.image = at(w.image(""), label + "IMAGE", x, y, wd, ht);
        g.region = at(w.region(), label, x, y, wd, ht);
        if (label != "?GRAPHCOSTBYTYPEAMOUNT")
            w.ctl(g.region).alert(crv::key::MouseRight);
        return g;
    }
    JobList& list(crv::FileManager& fm, std::vector<crv::BrowseColumn> columns, int x, int y, int wd, int ht,
                  const std::string& label, int number, crv::ColouredRows::Choose colours = {})
    {
        lists_.push_back(std::make_unique<JobList>(*this, fm));
        JobList& b = *lists_.back();
        window().inside(tabNow_);
        const size_t count = columns.size();
        at(b.list(std::move(columns)), label, x, y, wd, ht);
        b.updateForm(number);
        // A list with row colours shows, fits and sorts its rows through the colours.
        if (colours) {
            b.colours = std::make_unique<crv::ColouredRows>(b.rows(), count, std::move(colours));
            b.colours->useFor(window().ctl(b.listFeq()));
            fit_.addListBox(b.listFeq(), *b.colours);
        } else {
            fit_.addListBox(b.listFeq(), b.rows());
        }
        return b;
    }
    void sortOf(JobList& b)
    {
        sorts_.push_back(std::make_unique<HeaderSortClass>(window()));
        if (b.colours) {
            b.fields = b.viewFields();
            sorts_.back()->init(*b.colours, b.listFeq(), &b.fields);
            sorts_.back()->onSort = [&b](const std::string& e) { b.sortByExpression(e); };
        } else {
            sorts_.back()->init(b);
        }
        addService(*sorts_.back());
    }
    void sortOf(crv::BrowseClass& b)
    {
        sorts_.push_back(std::make_unique<HeaderSortClass>(window()));
        sorts_.back()->init(b);
        addService(*sorts_.back());
    }
    // header: what the list holds, before " for Job (id) name".
    int sendTo(JobList& b, int x, int y, const std::string& label, std::string header,
               const char* tip = "Send List Contents To...")
    {
        const int s = at(SendToButtons::button(window(), tip), label, x, y, 16, 14);
        sendTo_.add(s, b, [this, header] {
            return header == "Notes" ? "Notes for Job " + F.jobId + " - " + F.jobName
                                     : header + " for Job (" + F.jobId + ") " + F.jobName;
        });
        return s;
    }

    void declare()
    {
        crv::Window& w = window();
        w.width = 620;
        w.height = 340;
        w.icon = "mtools.ico";
        w.resizable = true;
        w.dropIds = {"~FILE"};
        sheet_ = at(w.sheet(), "?SHEET1", 4, 4, 612, 302);
        // The lists' joined files.
        addFile(files("APVENDOR"));
        addFile(files("ARCUST"));

        declareSummary();
        declareBonding();
        declareCosts();
        declareFinancial();
        declareBreakdown();
        declareLists();
        declareNotes();
        // Header sorting of the seven lists has each event before the navigator and the fitter.
        for (auto& l : lists_)
            sortOf(*l);
        sortOf(attachments_->browse());

        w.inside(0);
        const int by = 314;
        printSummary_ = button("Print Summary", "?PRINTSUMMARY", 4, by);
        printBonding_ = button("Print Bonding", "?PRINTBONDING", 68, by);
        printAnalysis_ = button("Print Analysis", "?PRINTANALYSIS", 132, by);
        for (int p : {printSummary_, printBonding_, printAnalysis_})
            w.ctl(p).alert(crv::key::MouseRight);
        fieldReports_ = at(w.check("Field Reports are Current", Use{ref(OvFieldReportsCurrent), "OvFieldReportsCurrent"}),
                           "?FIELDREPORTS", 200, by + 3, 96, 10);
        editFieldReports_ = button("Edit Field Reports", "?EDITFIELDREPORTS", 298, by, 70);
        ok_ = button("OK", "?OK", 410, by, 48);
        closeAll_ = button("Close &All", "?CLOSEALL", 462, by, 48);
        cancel_ = button("Close", "?CANCEL", 514, by, 48);
        w.ctl(cancel_).isCancel = true;
        help_ = button("Help", "?HELP", 566, by, 48);
        helpButton = help_;
        helpTopic = "OVViewJCHeader";
        helpPage = "html/OV_Active_Job_Cost.htm";
        addService(nav_);
        addService(fit_);
        addService(sendTo_);
    }

    void declareSummary()
    {
        crv::Window& w = window();
        summaryTab_ = tab("Job &Summary", "?SUMMARYTAB");
        w.ctl(summaryTab_).icon = "pie.ico";
        group("Cost Information", 8, 22, 392, 150);
        smallGraph_ = button("", "?GRAPHCOSTSBYTYPE", 14, 34, 18, 16);
        w.ctl(smallGraph_).icon = "pie.ico";
        w.ctl(smallGraph_).tip = "Costs by Type Comparison";
        for (const auto& r : F.CIQ)
            (void)r;
        // The budget, actual and projected totals run to millions: their columns take the room.
        costInfo_ = at(w.list(Use{}, "46L(2)|M~Type~@s20@#1#49R(2)|M~Budget~@n-15.2@#2#42R(2)|M~Committed~@n-15.2@#3#"
                                     "49R(2)|M~Actual~@n-15.2@#4#42R(2)|M~Remaining~@n-15.2@#5#22R(2)|M~%~@n9.1@#6#"
                                     "49R(2)|M~Projected~@n-15.2@#7#46R(2)|M~Variance~@n-15.2@#8#",
                              &ciqRows_),
                       "?LIST1", 36, 34, 360, 134);
        group("Contract && Billing Information", 404, 22, 204, 150, 84);
        figure("Original Contract", "?JCH:ORIGINALCONTRACT", ref(F.originalContract));
        changeOrders_ = figure("Change Orders", "?CONTRACTCHANGEORDERS", ref(F.CONTRACTCHANGEORDERS));
        changeOrdersRegion_ = linkRegion(changeOrders_, "?CONTRACTCHANGEORDERSREGION");
        figure("Current Contract", "?JCH:CURRENTCONTRACT", ref(F.currentContract));
        billed_ = figure("Billed to Date", "?JCH:BILLED", ref(F.billed), "n19.2");
        billedRegion_ = linkRegion(billed_, "?JCH:BILLEDREGION");
        received_ = figure("Received to Date", "?JCH:RECEIVED", ref(F.received), "n19.2");
        receivedRegion_ = linkRegion(received_, "?JCH:RECEIVEDREGION");
        figure("Billed Not Received", "?BILLEDNOTRECEIVED", ref(F.BILLEDNOTRECEIVED));
        figure("To Be Billed", "?REMAININGTOBILL", ref(F.REMAININGTOBILL));
        figure("Cash Margin", "?CASHMARGIN", ref(F.CASHMARGIN));
        figure("Percent Markup", "?PERCENTMARKUP", ref(F.PERCENTMARKUP), "n-12.2");

        group("Graph Settings", 8, 176, 600, 124);
        generalGraphType_ = at(w.option("", Use{ref(generalGraphType), "GENERALGRAPHTYPE"}), "?GENERALGRAPHTYPE", 14,
                               188, 110, 30);
        w.inside(generalGraphType_);
        at(w.radio("Graph Billings vs Costs", crv::Value(0)), "", 16, 190, 106, 10);
        at(w.radio("Graph Billing/Cost Timeline", crv::Value(1)), "", 16, 202, 106, 10);
        w.inside(summaryTab_);
        legendGroup_ = at(w.group(""), "?LEGENDGROUP", 14, 226, 110, 44);
        w.inside(legendGroup_);
        at(w.prompt("Receipts"), "", 20, 236, 90, 8);
        at(w.prompt("Billings"), "", 20, 246, 90, 8);
        at(w.prompt("Costs"), "", 20, 256, 90, 8);
        w.inside(summaryTab_);
        totalsGraph_ = graphArea("?GRAPHBILLINGSCOSTS", 130, 186, 474, 110);
        timeline_ = graphArea("?GRAPHPROGRESSION", 130, 186, 474, 110);
    }

    void declareBonding()
    {
        bondingTab_ = tab("&Bonding", "?BONDINGTAB");
        group("Contract && Billing Information", 8, 22, 290, 104, 110);
        figure("Original Contract", "?JCH:ORIGINALCONTRACT:2", ref(F.originalContract), "n19.2");
        figure("Current Contract", "?JCH:CURRENTCONTRACT:3", ref(F.currentContract), "n19.2");
        const int b3 = figure("Billed to Date", "?JCH:BILLED:3", ref(F.billed), "n19.2");
        billed3Region_ = linkRegion(b3, "?JCH:BILLED:3REGION");
        const int r2 = figure("Received to Date", "?JCH:RECEIVED:2", ref(F.received), "n19.2");
        received2Region_ = linkRegion(r2, "?JCH:RECEIVED:2REGION");
        figure("Retention", "?JCH:RETAINED", ref(F.retained), "n19.2");
        figure("To Be Billed", "?REMAININGTOBILL:2", ref(F.REMAININGTOBILL));
        figure("Billed Not Received", "?BILLEDNOTRECEIVED:2", ref(F.BILLEDNOTRECEIVED));
        figure("Percent Complete", "?TOTALPERCENT", ref(F.TOTALPERCENT), "n6.2");
        figure("Percent Gross Margin", "?GROSSMARGINPERCENT", ref(F.GROSSMARGINPERCENT), "n-7.1~%~");
        group("Financial Status (Bonding) Information", 304, 22, 304, 214, 120);
        figure("Contract Amount", "?JCH:CURRENTCONTRACT:2", ref(F.currentContract));
        figure("Current Budget", "?TOTALBUDGET:2", ref(F.TOTALBUDGET));
        figure("Latest Cost Estimate", "?LATESTCOSTEST", ref(F.LATESTCOSTEST));
        figure("Cost to Date", "?TOTALCOST:2", ref(F.TOTALCOST));
        figure("Prior Years Cost", "?JCH:PRIORYEARSCOST", ref(F.priorYearsCost));
        figure("Current Year Cost", "?CURRENTYEARCOST", ref(F.CURRENTYEARCOST));
        figure("Est. Cost to Complete", "?COSTTOCOMPLETE", ref(F.COSTTOCOMPLETE));
        figure("Earned to Date", "?EARNEDTODATE", ref(F.EARNEDTODATE));
        figure("Earned Prior Years", "?EARNEDPRIORYEARS", ref(F.EARNEDPRIORYEARS));
        figure("Earned Current Year", "?EARNEDCURRENTYEAR", ref(F.EARNEDCURRENTYEAR));
        figure("Estimated Final Profit", "?ESTIMATEDFINALPROFIT", ref(F.ESTIMATEDFINALPROFIT));
        figure("Gross Profit to Date", "?GROSSPROFITTODATE", ref(F.GROSSPROFITTODATE));
        figure("Prior Years Profit", "?JCH:PRIORYEARSPROFIT", ref(F.priorYearsProfit));
        figure("Current Year Profit", "?CURRENTYEARPROFIT", ref(F.CURRENTYEARPROFIT));
        figure("Billed to Date", "?JCH:BILLED:2", ref(F.billed));
        figure("Prior Years Billings", "?JCH:PRIORYEARSBILLINGS", ref(F.priorYearsBillings));
        figure("Current Year Billings", "?CURRENTYEARBILLINGS", ref(F.CURRENTYEARBILLINGS));
        figure("Over Billings", "?OVERBILLINGS", ref(F.OVERBILLINGS));
        figure("Under Billings", "?UNDERBILLINGS", ref(F.UNDERBILLINGS));
        figure("Contract Balance", "?REMAININGTOBILL:3", ref(F.REMAININGTOBILL));
    }

    void declareCosts()
    {
        crv::Window& w = window();
        costTab_ = tab("&Costs by Cost Code", "?COSTTAB");
        JobList& b = list(files("JCCOST"),
                          {{"Code", ref(JCC.EntryMask), "s14", 50},
                           {"Description", ref(JCC.Description), "s100", 120},
                           {"To Date", ref(JCC.CostToDate), "n-19.2", 62, 'R'},
                           {"Remaining", ref(costRemaining), "n-15.2", 58, 'R'},
                           {"Cost", ref(projectedCost), "n-15.2", 58, 'R'},
                           {"Original", ref(JCC.OriginalBudget), "n-19.2", 62, 'R'},
                           {"Current", ref(JCC.CurrentBudget), "n-19.2", 62, 'R'},
                           {"%", ref(percentComplete), "n5.1", 26, 'R'},
                           {"Variance", ref(variance), "n-15.2", 58, 'R'}},
                          8, 22, 600, 214, "?COSTSONLYBROWSE", 1,
                          crv::ColouredRows::byKept(1, inactiveCostLineColours));
        costs_ = &b;
        b.keep({ref(JCC.Inactive)});
        b.join(APVENDOR, APVENDOR.KeyVendorID, {"JCC:VendorNo"});
        b.sortOrders({{"", JCCOST.KeyJobCodeType, ref(JCC.EntryMask)}});
        b.range(ref(JCC.JobID), ref(jobId_));
        b.row = [this] { costRow(); };
        sendTo(b, 8, 240, "?SENDTO", "Budgeted Cost Codes");
        // Each total under its column: the figures start after code and description; the
        // variance column runs to the list's edge.
        at(w.prompt("Totals"), "", 130, 243, 30, 8);
        int x = 8 + 50 + 120;
        for (auto [label, v, width] : std::initializer_list<std::tuple<const char*, Money*, int>>{
                 {"?TOTALCOST:3", &F.TOTALCOST, 62}, {"?TOTALCOSTREMAINING", &F.TOTALCOSTREMAINING, 58},
                 {"?LATESTCOSTEST:3", &F.LATESTCOSTEST, 58}, {"?TOTALORIGBUDGET", &F.TOTALORIGBUDGET, 62},
                 {"?TOTALBUDGET:3", &F.TOTALBUDGET, 62}}) {
            at(w.string(Use{ref(*v), std::string(label).substr(1)}, kMoney), label, x + 2, 243, width - 2, 8); // apart by a hair
            x += width;
        }
        at(w.string(Use{ref(F.TOTALPERCENT), "TOTALPERCENT"}, "n5.1"), "?TOTALPERCENT:3", x, 243, 26, 8);
        at(w.string(Use{ref(F.TOTALVAR), "TOTALVAR"}, kMoney), "?TOTALVAR:2", 8 + 600 - 58, 243, 58, 8);
        w.ctl(b.listFeq()).label = "?COSTSONLYBROWSE";
        b.changeButton = button("&View Cost Code", "?CHANGE", 8, 258, 70);
        detailListing_ = button("Print &Detail Listing", "?DETAILLISTING", 82, 258, 76);
        w.ctl(detailListing_).alert(crv::key::MouseRight);
        remainingFlagFeq_ = at(w.check("Use Projected Costs minus Cost to Date for Remaining Costs",
                                       Use{ref(remainingFlag_), "REMAININGCOSTFLAG"}),
                               "?REMAININGCOSTFLAG", 166, 260, 220, 10);
        at(w.prompt("Subcontractor:"), "", 8, 280, 52, 8);
        vendorNameFeq_ = at(w.string(Use{ref(vendorName_), "APV:VendorName"}, "s35"), "?APV:VENDORNAME", 62, 280, 200, 8);
    }

    void declareFinancial()
    {
        crv::Window& w = window();
        financialTab_ = tab("&Financial", "?FINANCIALTAB");
        group("Profitability", 8, 22, 296, 90, 100);
        figure("Revised Contract", "?JCH:CURRENTCONTRACT:4", ref(F.currentContract));
        figure("(-) Latest Cost Estimate", "?LATESTCOSTEST:4", ref(F.LATESTCOSTEST));
        figure("Estimated Gross Profit", "?ESTIMATEDFINALPROFIT:2", ref(F.ESTIMATEDFINALPROFIT));
        at(w.prompt("% Comp."), "", 20, 76, 50, 8);
        at(w.prompt("Profit to Date"), "", 110, 76, 80, 8);
        at(w.prompt("Profit Rate"), "", 220, 76, 70, 8);
        at(w.string(Use{ref(F.TOTALPERCENT), "TOTALPERCENT"}, "n6.2"), "?TOTALPERCENT:4", 20, 88, 50, 8);
        at(w.string(Use{ref(F.GROSSPROFITTODATE), "GROSSPROFITTODATE"}, kMoney), "?GROSSPROFITTODATE:2", 90, 88, 100, 8);
        at(w.string(Use{ref(F.PROFITRATE), "PROFITRATE"}, "n-12.2"), "?PROFITRATE", 220, 88, 70, 8);
        group("Cost vs Billed", 310, 22, 298, 90, 100);
        figure("Billed to Date", "?JCH:BILLED:4", ref(F.billed));
        figure("(-) Costs to Date", "?TOTALCOST:4", ref(F.TOTALCOST));
        figure("Capital Contribution", "?CAPITALCONTRIBUTION", ref(F.CAPITALCONTRIBUTION));
        figure("Costs to Date", "?TOTALCOST:5", ref(F.TOTALCOST));
        figure("(-) Billed to Date", "?JCH:BILLED:5", ref(F.billed));
        figure("Required Capital", "?REQUIREDCAPITAL", ref(F.REQUIREDCAPITAL));
        group("Cash Position", 8, 116, 296, 72, 100);
        figure("Received to Date", "?JCH:RECEIVED:3", ref(F.received));
        figure("(-) Paid Out to Date", "?PAIDOUT", ref(F.PAIDOUT));
        figure("Positive Cash Flow", "?POSITIVECASHFLOW", ref(F.POSITIVECASHFLOW));
        figure("Paid Out to Date", "?PAIDOUT:2", ref(F.PAIDOUT));
        figure("(-) Received to Date", "?JCH:RECEIVED:4", ref(F.received));
        figure("Negative Cash Flow", "?NEGATIVECASHFLOW", ref(F.NEGATIVECASHFLOW));
        group("Earned vs Billed", 310, 116, 298, 82, 100);
        figure("Costs to Date", "?TOTALCOST:6", ref(F.TOTALCOST));
        figure("(+) Profit to Date", "?GROSSPROFITTODATE:3", ref(F.GROSSPROFITTODATE));
        figure("Earned to Date", "?EARNEDTODATE:2", ref(F.EARNEDTODATE));
        figure("vs  Billed to Date", "?JCH:BILLED:6", ref(F.billed));
        figure("Over Billings", "?OVERBILLINGS:2", ref(F.OVERBILLINGS));
        figure("Under Billings", "?UNDERBILLINGS:2", ref(F.UNDERBILLINGS));
        w.inside(financialTab_);
        at(w.prompt("Test Latest Cost Estimate:"), "", 8, 208, 100, 8);
        testEstimate_ = at(w.entry(Use{ref(testLatest_), "LATESTCOSTEST"}, "n-15.2b"), "?LATESTCOSTEST:2", 110, 206, 80, 12);
        resetFigures_ = button("Reset", "?RESETFIGURES", 196, 205, 40);
    }

    void declareBreakdown()
    {
        crv::Window& w = window();
        breakdownTab_ = tab("Brea&kdown", "?BREAKDOWNTAB");
        w.ctl(breakdownTab_).icon = "pie.ico";
        typeAmount_ = graphArea("?GRAPHCOSTBYTYPEAMOUNT", 8, 22, 400, 178);
        typePercent_ = graphArea("?GRAPHCOSTBYTYPEPERCENT", 8, 22, 400, 178);
        codeGraph_ = graphArea("?GRAPHCOSTBYCODEAMOUNT", 8, 22, 400, 178);
        group("Graph Legend && Settings", 412, 22, 196, 178);
        // Each series' text beside a swatch of its colour; a projection over its budget is red.
        int y = 34;
        for (const auto& [t, colour] : std::initializer_list<std::pair<const char*, int32_t>>{
                 {"Cost to Date", jobs::kCostColour},
                 {"Budget", jobs::kBudgetColour},
                 {"Projected Cost (Within Budget)", jobs::kProjectedColour},
                 {"Projected Cost (Overrun)", jobs::kOverrunColour}}) {
            const int swatch = at(w.add(crv::CtlType::Box), "", 420, y + 1, 8, 6);
            w.ctl(swatch).colour = jobs::windowColour(colour);
            at(w.prompt(t), "", 432, y, 168, 8);
            y += 10;
        }
        costTypeGraph_ = at(w.check("Flatten Graph (Set Budgets at 100%)", Use{ref(costTypeGraph), "COSTTYPEGRAPH"}),
                            "?COSTTYPEGRAPH", 420, 84, 180, 10);
        graphDetailLevel_ = at(w.option("", Use{ref(graphDetailLevel), "GRAPHDETAILLEVEL"}), "?GRAPHDETAILLEVEL", 420, 100,
                               180, 30);
        w.inside(graphDetailLevel_);
        at(w.radio("Summarized by Cost Type", crv::Value(0)), "", 424, 104, 170, 10);
        at(w.radio("Detailed by Cost Code", crv::Value(1)), "", 424, 116, 170, 10);
        w.inside(breakdownTab_);
        pageUp_ = button("", "?GRAPHPAGEUP", 420, 140, 18);
        up_ = button("", "?GRAPHUP", 440, 140, 18);
        down_ = button("", "?GRAPHDOWN", 460, 140, 18);
        pageDown_ = button("", "?GRAPHPAGEDOWN", 480, 140, 18);
        const std::pair<int, const char*> icons[] = {{pageUp_, "VCRPRIOR.ico"}, {up_, "VCRUp.ico"}, {down_, "VCRDown.ico"}, {pageDown_, "VCRNext.ico"}};
        const char* tips[] = {"Move Up One Page", "Move Up One Record", "Move Down One Record", "Move Down One Page"};
        for (int i = 0; i < 4; ++i) {
            w.ctl(icons[i].first).icon = icons[i].second;
            w.ctl(icons[i].first).tip = tips[i];
        }
        group("Breakdown by Cost Type", 8, 204, 600, 96);
        at(w.list(Use{}, "46L(2)|M~Type~@s20@#1#34R(2)|M~% Com~@n7.1@#2#34R(2)|M~% Bgt~@n7.1@#3#62R(2)|M~Original~@n-15.2@#4#"
                         "62R(2)|M~Current~@n-15.2@#5#62R(2)|M~Costs~@n-15.2@#6#62R(2)|M~Projected~@n-15.2@#7#"
                         "62R(2)|M~Cur. Var.~@n-15.2@#8#30R(2)|M~%~@n-7.1@#9#62R(2)|M~Proj. Var.~@n-15.2@#10#30R(2)|M~%~@n-7.1@#11#",
                  &bqRows_),
           "?BREAKDOWNLIST", 12, 214, 592, 82);
    }

    void declareLists()
    {
        crv::Window& w = window();
        subTab_ = tab("S&ubcontracts", "?SUBTAB");
        JobList& s = list(files("JCCOST"),
                          {{"Cost Code", ref(JCC.EntryMask), "s14", 50},
                           {"", ref(JCC.Description), "s30", 100},
                           {"", ref(JCC.VendorNo), "n_6", 30, 'R'}, // the heading over number and name, where it fits
                           {"Subcontractor", ref(APV.VendorName), "s50", 120},
                           {"Original Contract", ref(JCC.OriginalContract), "n-21.2", 70, 'R'},
                           {"Changes", ref(JCC.ChangeOrders), "n-21.2", 70, 'R'},
                           {"Current Contract", ref(JCC.CurrentBudget), "n-19.2", 70, 'R'},
                           {"Cost To Date", ref(JCC.CostToDate), "n-19.2", 70, 'R'}},
                          8, 22, 600, 236, "?LIST", 5);
        subs_ = &s;
        s.join(APVENDOR, APVENDOR.KeyVendorID, {"JCC:VendorNo"});
        s.sortOrders({{"", JCCOST.KeyJobCodeType, ref(JCC.EntryMask)}});
        s.range(ref(JCC.JobID), ref(jobId_));
        s.setFilter("(JCC:CostType='S')");
        s.refilled = [this] { subTotals(); };
        sendTo(s, 8, 262, "?SENDTO:2", "Subcontracts");
        s.changeButton = button("&View Subcontract", "?CHANGE:5", 28, 262, 70);
        subReview_ = button("On-Screen Subcontract Review", "?SUBREVIEW", 102, 262, 110);
        at(w.string(Use{ref(subContractTotal_), "SUBCURRENTCONTRACTTOTAL"}, kMoney), "?SUBCURRENTCONTRACTTOTAL", 8 + 50 + 100 + 30 + 120 + 70 + 70, 264, 70, 8);
        at(w.string(Use{ref(subCostTotal_), "SUBCOSTTODATETOTAL"}, kMoney), "?SUBCOSTTODATETOTAL", 8 + 600 - 76, 264, 76, 8); // the last column runs to the list's edge

        // Payables, purchase orders and receivables: all records or the open ones by inner tab.
        apTab_ = tab("AP Invoices", "?APTAB");
        JobList& ap = list(files("APINV"),
                           {{"ID", ref(API.VendorID), "n_6", 28, 'R'},
                            {"Name", ref(APV.VendorName), "s35", 110},
                            {"Invoice #", ref(API.InvoiceNo), "s10", 50},
                            {"Invoice", ref(API.InvoiceDate), "d1b", 42, 'R'},
                            {"Due", ref(API.DueDate), "d1b", 42, 'R'},
                            {"Invoice Amount", ref(API.ApprovedAmount), "n-19.2", 64, 'R'},
                            {"Open Amount", ref(invOpenAmount), "n-19.2", 64, 'R'},
                            {"Original Retention", ref(API.Retention), "n-19.2", 64, 'R'},
                            {"Open Retention", ref(invOpenRet), "n-19.2", 64, 'R'}},
                           8, 40, 600, 218, "?LIST:3", 2);
        ap_ = &ap;
        ap.join(APVENDOR, APVENDOR.KeyVendorID, {"API:VendorID"});
        apSheet_ = innerSheet("?APSHEET", "All Invoices", "?TAB11", "Open Invoices", "?TAB12", tab11_, tab12_);
        ap.sortOrders({{"", APINV.KeyJobID, ref(API.JobID), crv::Locator::Step, "+UPPER(API:JobID),+UPPER(APV:VendorName)"},
                       {"", APINV.KeyJobID, ref(API.JobID)}});
        ap.range(ref(API.JobID), ref(jobId_));
        ap.row = [this] {
            invOpenAmount = apInvoiceOpen();
            invOpenRet = apInvoiceOpenRetention();
        };
        ap.sorted = [this, &ap](size_t order) {
            ap.setFilter(order == 1 ? "(API:ApprovedAmount-API:Payments-API:DiscountTaken-API:RetentionBillingsApplied NOT=0 OR "
                                      "API:Retention-API:RetentionBillingsApplied NOT=0)"
                                    : "");
        };
        ap.refilled = [this] { apTotals(); };
        sendTo(ap, 8, 262, "?SENDTO:3", "AP Invoices");
        ap.changeButton = button("&View Invoice", "?CHANGE:2", 28, 262, 60);
        at(w.string(Use{ref(apOpenTotal_), "TOTALAPOPENAMOUNT"}, "n-15.2"), "?TOTALAPOPENAMOUNT", 8 + 28 + 110 + 50 + 42 + 42 + 64, 264, 64, 8);
        at(w.string(Use{ref(apRetTotal_), "TOTALAPOPENRETENTION"}, "n-15.2"), "?TOTALAPOPENRETENTION", 544, 264, 64, 8);

        poTab_ = tab("POs", "?POTAB");
        JobList& po = list(files("POMASTER"),
                           {{"", {}, "n3b", 14, 'L', ref(poIcon)}, // the icon alone
                            {"Vendor", ref(POM.VendorID), "n_6", 28, 'R'},
                            {"", ref(APV.VendorName), "s35", 120},
                            {"PO Number", ref(POM.PONumber), "s12", 56},
                            {"Issue Date", ref(POM.IssueDate), "d1", 44, 'R'},
                            {"Original Amount", ref(POM.POAmount), "n-19.2", 70, 'R'},
                            {"Amount Reconciled", ref(poReconciled), "n-19.2", 70, 'R'},
                            {"Open Amount", ref(poOpen), "n-19.2", 70, 'R'}},
                           8, 40, 600, 218, "?LIST:4", 3);
        po_ = &po;
        po.join(APVENDOR, APVENDOR.KeyVendorID, {"POM:VendorID"});
        poSheet_ = innerSheet("?POSHEET", "All Purchase Orders", "?TAB13", "Open Purchase Orders", "?TAB14", tab13_, tab14_);
        po.sortOrders({{"", POMASTER.KeyJobID, ref(POM.JobID), crv::Locator::Step,
                        "+UPPER(POM:JobID),+UPPER(APV:VendorName),+UPPER(POM:PONumber)"},
                       {"", POMASTER.KeyJobID, ref(POM.JobID)}});
        po.range(ref(POM.JobID), ref(jobId_));
        po.row = [this] { poRow(); };
        po.sorted = [&po](size_t order) { po.setFilter(order == 1 ? "(POM:Reconciled<2)" : ""); };
        po.refilled = [this] { poTotals(); };
        sendTo(po, 8, 262, "?SENDTO:4", "Purchase Orders");
        po.changeButton = button("&View Purchase Order", "?CHANGE:3", 28, 262, 76);
        at(w.string(Use{ref(poOpenTotal_), "TOTALPOOPENAMOUNT"}, kMoney), "?TOTALPOOPENAMOUNT", 8 + 600 - 70, 264, 70, 8);

        arTab_ = tab("AR Billings", "?ARTAB");
        JobList& ar = list(files("ARINV"),
                           {{"", ref(ARI.CustomerID), "n_6", 30, 'R'}, // the heading over number and name, where it fits
                            {"Customer", ref(ARC.CustomerName), "s30", 110},
                            {"Invoice #", ref(ARI.InvoiceNo), "s10", 50},
                            {"Invoice", ref(ARI.InvoiceDate), "d1b", 42, 'R'},
                            {"Due", ref(ARI.DueDate), "d1b", 42, 'R'},
                            {"Invoice Amount", ref(ARI.Amount), "n-19.2", 64, 'R'},
                            {"Open Amount", ref(arOpenAmount), "n-19.2", 64, 'R'},
                            {"Original Retention", ref(ARI.Retention), "n-19.2", 64, 'R'},
                            {"Open Retention", ref(arOpenRet), "n-19.2", 64, 'R'}},
                           8, 40, 600, 218, "?LIST:5", 4);
        ar_ = &ar;
        ar.join(ARCUST, ARCUST.KeyCustomerID, {"ARI:CustomerID"});
        arSheet_ = innerSheet("?ARSHEET", "All Invoices", "?TAB15", "Open Invoices", "?TAB16", tab15_, tab16_);
        ar.sortOrders({{"", ARINV.KeyJobID, ref(ARI.JobID), crv::Locator::Step, "+UPPER(ARI:JobID),+UPPER(ARI:InvoiceNo)"},
                       {"", ARINV.KeyJobID, ref(ARI.JobID)}});
        ar.range(ref(ARI.JobID), ref(jobId_));
        ar.row = [this] {
            arOpenAmount = arInvoiceOpen();
            arOpenRet = arInvoiceOpenRetention();
        };
        ar.sorted = [&ar](size_t order) {
            ar.setFilter(order == 1 ? "(ARI:Amount-ARI:AmountReconciled-ARI:DiscountReconciled NOT=0 OR "
                                      "ARI:Retention-ARI:RetentionReconciled-ARI:RetentionBillingsApplied NOT=0)"
                                    : "(ARI:Posted>0)");
        };
        ar.refilled = [this] { arTotals(); };
        ar.setFilter("(ARI:Posted>0)");
        sendTo(ar, 8, 262, "?SENDTO:5", "AR Invoices");
        ar.changeButton = button("&View Invoice", "?CHANGE:4", 28, 262, 60);
        at(w.string(Use{ref(arOpenTotal_), "TOTALAROPENAMOUNT"}, kMoney), "?TOTALAROPENAMOUNT", 8 + 30 + 110 + 50 + 42 + 42 + 64, 264, 64, 8);
        at(w.string(Use{ref(arRetTotal_), "TOTALAROPENRETENTION"}, kMoney), "?TOTALAROPENRETENTION", 544, 264, 64, 8);
    }

    int innerSheet(const std::string& label, const std::string& allCaption, const std::string& allLabel,
                   const std::string& openCaption, const std::string& openLabel, int& allTab, int& openTab)
    {
        crv::Window& w = window();
        w.inside(tabNow_);
        const int s = at(w.sheet(), label, 8, 22, 600, 16);
        w.inside(s);
        allTab = at(w.tab(allCaption), allLabel, 0, 0, 0, 0);
        openTab = at(w.tab(openCaption), openLabel, 0, 0, 0, 0);
        w.inside(tabNow_);
        innerSheets_.push_back({s, lists_.back().get()});
        return s;
    }

    void declareNotes()
    {
        notesTab_ = tab("Notes", "?NOTESTAB");
        JobList& n = list(files("NOTES"),
                          {{"Date", ref(NOTE.Date), "d1", 44, 'R'},
                           {"Heading", ref(NOTE.Heading), "s20", 90},
                           {"Note", ref(NOTE.Note), "s255", 440}},
                          8, 22, 600, 236, "?LIST:2", 6);
        notes_ = &n;
        noteKind_ = "JCHeader";
        noteOwner_ = jobId_.view();
        n.sortOrders({{"", NOTES.KeyEntityID, {}}});
        n.range(ref(NOTE.FileName), ref(noteKind_));
        n.range(ref(NOTE.EntityID), ref(noteOwner_));
        sendTo(n, 8, 262, "?SENDTO:6", "Notes", "Send List Contents to ...");
        n.insertButton = button("&Insert", "?INSERT", 450, 262, 50);
        n.changeButton = button("&Change", "?CHANGE:6", 504, 262, 50);
        n.deleteButton = button("&Delete", "?DELETE", 558, 262, 50);

        attachmentsTab_ = tab("Attachments", "?ATTACHMENTSTAB");
        AttachmentOwner owner;
        owner.kind = "JCHeader";
        owner.textKey = jobId_.view();
        owner.questionTail = "to this job?";
        owner.caption = "Job (" + F.jobId + ") " + F.jobName;
        attachments_ = std::make_unique<AttachmentsTab>(*this, owner, attachmentsTab_, 8, 22, 600, 258);
        attachments_->declare();
        attachments_->changed = [this] { emphasiseNotes(); };
        n.refilled = [this] { emphasiseNotes(); };
    }

    // --- acting --------------------------------------------------------------------------------

    void costRow()
    {
        costRemaining = 0, projectedCost = 0, percentComplete = 0, variance = 0;
        JCCalcRow zero;
        const JCCalcRow* row = JCCALCQUEUE.find(JCC.JobEntryMask.view());
        if (!row)
            row = &zero;
        projectedCost = row->ProjectedCost;
        percentComplete = row->PercentShown;
        variance = row->CurrentVariance;
        if (remainingFlag_ == 0)
            costRemaining = JCC.CurrentBudget - JCC.CostToDate;
        else
            costRemaining = projectedCost > 0 ? crv::Number(projectedCost - JCC.CostToDate) : crv::Number(JCC.CurrentBudget);
    }

    void poRow()
    {
        poOpen = POM.POAmount;
        poReconciled = 0;
        const int32_t id = POM.POID;
        if (PODETAIL.open() == 0) {
            POD.POID = id;
            PODETAIL.set(PODETAIL.KeyPOID, PODETAIL.KeyPOID);
            while (PODETAIL.next() == 0 && POD.POID == id) {
                poOpen -= POD.AmountReconciled;
                poReconciled += POD.AmountReconciled;
            }
            PODETAIL.close();
        }
        if (POM.Reconciled == 2)
            poOpen = 0;
        poIcon = POM.Reconciled == 1 ? 3 : POM.Reconciled == 2 ? 2 : 1;
    }

    // The totals of a list: every record of its view in its current order and filter, read again
    // from the file (not the loaded page).
    void apTotals()
    {
        apOpenTotal_ = 0, apRetTotal_ = 0;
        const bool open = ap_->currentSort() == 1;
        if (APINV.open() != 0)
            return;
        API.JobID = jobId_;
        APINV.set(APINV.KeyJobID, APINV.KeyJobID);
        while (APINV.next() == 0 && crv::data::equalNoCase(API.JobID.clip(), jobId_.clip())) {
            const Money amount = apInvoiceOpen();
            const Money ret = apInvoiceOpenRetention();
            if (open && amount == 0 && ret == 0)
                continue;
            apOpenTotal_ += amount;
            apRetTotal_ += ret;
        }
        APINV.close();
        window().display();
    }
    void poTotals()
    {
        poOpenTotal_ = 0;
        const bool open = po_->currentSort() == 1;
        if (POMASTER.open() != 0)
            return;
        POM.JobID = jobId_;
        POMASTER.set(POMASTER.KeyJobID, POMASTER.KeyJobID);
        std::vector<std::pair<int32_t, Money>> orders;
        while (POMASTER.next() == 0 && crv::data::equalNoCase(POM.JobID.clip(), jobId_.clip())) {
            if (open && POM.Reconciled >= 2)
                continue;
            orders.push_back({POM.Reconciled == 2 ? -1 : POM.POID, POM.POAmount});
        }
        POMASTER.close();
        if (PODETAIL.open() != 0)
            return;
        for (const auto& [id, amount] : orders) {
            if (id < 0)
                continue; // a reconciled order is open for nothing
            Money left = amount;
            POD.POID = id;
            PODETAIL.set(PODETAIL.KeyPOID, PODETAIL.KeyPOID);
            while (PODETAIL.next() == 0 && POD.POID == id)
                left -= POD.AmountReconciled;
            poOpenTotal_ += left;
        }
        PODETAIL.close();
        window().display();
    }
    void arTotals()
    {
        arOpenTotal_ = 0, arRetTotal_ = 0;
        const bool open = ar_->currentSort() == 1;
        if (ARINV.open() != 0)
            return;
        ARI.JobID = jobId_;
        ARINV.set(ARINV.KeyJobID, ARINV.KeyJobID);
        while (ARINV.next() == 0 && crv::data::equalNoCase(ARI.JobID.clip(), jobId_.clip())) {
            const Money amount = arInvoiceOpen();
            const Money ret = arInvoiceOpenRetention();
            if (open ? amount == 0 && ret == 0 : ARI.Posted == 0)
                continue;
            arOpenTotal_ += amount;
            arRetTotal_ += ret;
        }
        ARINV.close();
        window().display();
    }

    void subTotals()
    {
        subContractTotal_ = 0;
        subCostTotal_ = 0;
        if (JCCOST.open() != 0)
            return;
        JCC.JobID = jobId_;
        JCCOST.set(JCCOST.KeyJobID, JCCOST.KeyJobID);
        while (JCCOST.next() == 0 && crv::data::equalNoCase(JCC.JobID.clip(), jobId_.clip()))
            if (JCC.CostType == "S") {
                subContractTotal_ += JCC.CurrentBudget;
                subCostTotal_ += JCC.CostToDate;
            }
        JCCOST.close();
        window().display();
    }

    // The job's share of each cost type beside all jobs' shares, as the comparison draws them.
    void fillCostTypeComparison()
    {
        crv::Queue<CostTypeRow>& tq = TQ();
        tq.free();
        const JobMoney* all[6] = {&TOTALLABOR, &TOTALMATERIALS, &TOTALSUBCONTRACT, &TOTALEQUIPMENT, &TOTALGENERAL, &TOTALBURDEN};
        const char* labels[5] = {"Labor", "Material", "Subcontract", "Equipment", "General"};
        auto share = [](const crv::Number& part, const crv::Number& whole) {
            return whole.isZero() ? crv::Number(0) : part * crv::Number(100) / whole;
        };
        for (int t = 0; t < 6; ++t) {
            tq.buffer() = CostTypeRow{};
            tq.TQNUMBER = uint8_t(t + 1);
            tq.TQCOSTTYPE = std::string(1, "LMSEGB"[t]);
            tq.TQLABEL = t < 5 ? std::string(labels[t]) : std::string(UDCOSTTYPE.clip());
            tq.TQAMOUNT = share(*all[t], GRANDTOTALCOSTS);
            tq.TQAMOUNT2 = share(F.COSTBYTYPE[size_t(t)], F.TOTALCOST);
            tq.add();
        }
    }

    void applyRights()
    {
        if (USERFILE.open() != 0)
            return;
        USR.UserID = USERID;
        const bool found = USERFILE.fetch(USERFILE.KeyUserID) == 0;
        window().ctl(printAnalysis_).disable = !found || USR.JCAnalysis != 1;
        window().ctl(printSummary_).disable = !found || USR.JCSummary != 1;
        window().ctl(printBonding_).disable = !found || USR.JCBonding != 1;
        window().ctl(detailListing_).disable = !found || USR.JCDetail != 1;
        USERFILE.close();
    }

    // Bold captions of the tabs whose lists hold something, read until the first row that decides.
    void emphasiseListTabs()
    {
        crv::Window& w = window();
        auto bold = [&](int t) { w.ctl(t).font.style = kBold; };
        if (APINV.open() == 0) {
            API.JobID = jobId_;
            APINV.set(APINV.KeyJobID, APINV.KeyJobID);
            bool any = false;
            while (APINV.next() == 0 && crv::data::equalNoCase(API.JobID.clip(), jobId_.clip())) {
                if (!any)
                    bold(apTab_), bold(tab11_), any = true;
                if (!(API.ApprovedAmount - API.Payments - API.DiscountTaken - API.RetentionBillingsApplied == crv::Number(0)) ||
                    !(API.Retention - API.RetentionBillingsApplied == crv::Number(0))) {
                    bold(tab12_);
                    break;
                }
            }
            APINV.close();
        }
        if (ARINV.open() == 0) {
            ARI.JobID = jobId_;
            ARINV.set(ARINV.KeyJobID, ARINV.KeyJobID);
            bool any = false;
            w.ctl(tab16_).font.style = kRegular;
            while (ARINV.next() == 0 && crv::data::equalNoCase(ARI.JobID.clip(), jobId_.clip())) {
                if (!any)
                    bold(arTab_), bold(tab15_), any = true;
                if (!(ARI.Amount - ARI.AmountReconciled - ARI.DiscountReconciled == crv::Number(0)) ||
                    !(ARI.Retention - ARI.RetentionReconciled - ARI.RetentionBillingsApplied == crv::Number(0))) {
                    bold(tab16_);
                    break;
                }
            }
            ARINV.close();
        }
        if (POMASTER.open() == 0) {
            POM.JobID = jobId_;
            POMASTER.set(POMASTER.KeyJobID, POMASTER.KeyJobID);
            bool any = false;
            while (POMASTER.next() == 0 && crv::data::equalNoCase(POM.JobID.clip(), jobId_.clip())) {
                if (!any)
                    bold(poTab_), bold(tab13_), any = true;
                if (POM.Reconciled < 2) {
                    bold(tab14_);
                    break;
                }
            }
            POMASTER.close();
        }
        if (JCCOST.open() == 0) {
            JCC.JobID = jobId_;
            JCCOST.set(JCCOST.KeyJobID, JCCOST.KeyJobID);
            while (JCCOST.next() == 0 && crv::data::equalNoCase(JCC.JobID.clip(), jobId_.clip()))
                if (JCC.CostType == "S") {
                    bold(subTab_);
                    break;
                }
            JCCOST.close();
        }
        emphasiseNotes();
    }

    void emphasiseNotes()
    {
        crv::Window& w = window();
        bool notes = false;
        if (NOTES.open() == 0) {
            NOTE.FileName = "JCHeader";
            NOTE.EntityID = jobId_.view();
            notes = NOTES.fetch(NOTES.KeyEntityID) == 0;
            NOTES.close();
        }
        w.ctl(notesTab_).font.style = notes ? kBold : kRegular;
        w.ctl(attachmentsTab_).font.style = attachments_ && attachments_->any() ? kBold : kRegular;
    }

    // The figures, the two lists of figures by type, and the look of the figure links: a link
    // shows only when its figure is not zero and the window behind it is there.
    void showFigures()
    {
        ciqRows_.clear();
        for (const jobs::CostInfoRow& r : F.CIQ)
            ciqRows_.add({crv::Value(r.type), crv::Value(crv::Number(r.budget)), crv::Value(crv::Number(r.committed)),
                          crv::Value(crv::Number(r.actual)), crv::Value(crv::Number(r.remaining)),
                          crv::Value(crv::Number(r.percent)), crv::Value(crv::Number(r.projected)),
                          crv::Value(crv::Number(r.variance))});
        bqRows_.clear();
        for (const jobs::BreakdownRow& r : F.BQ)
            bqRows_.add({crv::Value(r.type), crv::Value(crv::Number(r.perCom)), crv::Value(crv::Number(r.perBudget)),
                         crv::Value(crv::Number(r.original)), crv::Value(crv::Number(r.current)),
                         crv::Value(crv::Number(r.costs)), crv::Value(crv::Number(r.projected)),
                         crv::Value(crv::Number(r.curVar)), crv::Value(crv::Number(r.curVarPer)),
                         crv::Value(crv::Number(r.projVar)), crv::Value(crv::Number(r.projVarPer))});
        crv::Window& w = window();
        const std::pair<int, std::pair<const Money*, const char*>> links[] = {
            {changeOrdersRegion_, {&F.CONTRACTCHANGEORDERS, "OVBROWSEJCCOH"}},
            {billedRegion_, {&F.billed, "OVBROWSEARINV"}},
            {billed3Region_, {&F.billed, "OVBROWSEARINV"}},
            {receivedRegion_, {&F.received, "OVBROWSEARRCPT"}},
            {received2Region_, {&F.received, "OVBROWSEARRCPT"}}};
        for (const auto& [region, what] : links) {
            const bool on = !(*what.first == 0) && findProcedure(what.second);
            for (const auto& l : links_)
                if (l.second == region) {
                    w.ctl(l.first).font.style = on ? kUnderline : kRegular;
                    w.ctl(l.first).font.colour = on ? kBlue : -1;
                }
            w.ctl(region).hide = !on;
        }
        testLatest_ = F.LATESTCOSTEST;
        w.display();
    }

    void rebuild()
    {
        jobs::buildCostTypeQueue(F, std::string(UDCOSTTYPE.clip()));
        showFigures();
    }

    void drillDown(const char* name)
    {
        if (Procedure p = findProcedure(name)) {
            const HandedRequest kept;
            JOBFIELD = jobId_;
            p();
            reloadJob();
        }
    }
    // The drill-downs may move the job buffer: it is fetched again, as the figures never change here.
    void reloadJob()
    {
        if (JCHEADER.open() == 0) {
            JCH.JobID = jobId_;
            JCHEADER.fetch(JCHEADER.KeyJobID);
            JCHEADER.close();
        }
    }

    void print(int f)
    {
        JobPrint kind = f == printSummary_ ? JobPrint::Summary : f == printBonding_ ? JobPrint::Bonding
                        : f == printAnalysis_ ? JobPrint::Analysis : JobPrint::DetailListing;
        JobPrintContext c;
        c.jobId = jobId_.view();
        c.signedIn = superintendent() || OvManagerMode == 1;
        c.fieldReportsCurrent = OvFieldReportsCurrent;
        if (kind == JobPrint::DetailListing) {
            if (!costs_->fetchSelected())
                JCCOST.clear();
            c.entryMask = JCC.EntryMask.view();
            c.costCode = JCC.CostCode.view();
            c.costType = JCC.CostType[0];
        }
        printJobReport(kind, c);
        reloadJob();
        if (kind != JobPrint::DetailListing && GLO_PRINTPREVIEW == 0)
            GLO_PRINTPREVIEW = 1;
        window().display();
    }

    // --- graphs ----------------------------------------------------------------------------------

    void summaryGraphs()
    {
        crv::Window& w = window();
        const bool timeline = generalGraphType != 0;
        for (int feq : {totalsGraph_.image, totalsGraph_.region})
            w.ctl(feq).hide = timeline;
        for (int feq : {timeline_.image, timeline_.region, legendGroup_})
            w.ctl(feq).hide = !timeline;
        totalsGraph_.graph = jobs::totalsGraph(F);
        timeline_.graph = jobs::timelineGraph(F, int(w.ctl(timeline_.region).width * kPxX), kGraphDpi);
        drawShown();
    }

    void setCostGraphMode()
    {
        crv::Window& w = window();
        const bool byCode = graphDetailLevel != 0;
        for (int feq : {pageUp_, up_, down_, pageDown_, codeGraph_.image, codeGraph_.region})
            w.ctl(feq).hide = !byCode;
        for (int feq : {typeAmount_.image, typeAmount_.region})
            w.ctl(feq).hide = byCode || costTypeGraph != 0;
        for (int feq : {typePercent_.image, typePercent_.region})
            w.ctl(feq).hide = byCode || costTypeGraph == 0;
        if (byCode)
            page_.move("Build", F.CQ.size());
        typeAmount_.graph = jobs::costTypeAmountGraph(F, typeRows_);
        typePercent_.graph = jobs::costTypePercentGraph(F, typeRows_);
        drawShown();
    }

    void drawShown()
    {
        for (GraphArea* g : {&totalsGraph_, &timeline_, &typeAmount_, &typePercent_, &codeGraph_})
            if (window().visible(g->region) && window().isOpen())
                draw(*g);
    }

    void draw(GraphArea& g)
    {
        if (&g == &codeGraph_)
            g.graph = jobs::costCodeGraph(F, page_, costTypeGraph != 0);
        crv::Control& image = window().ctl(g.image);
        if (!crv::graph::ensureGraphApplication().empty())
            return;
        if (graphFolder_.empty() && !crv::makeWorkFolder("jobgraphs-", graphFolder_))
            return;
        const fs::path file = graphFolder_ / ("graph-" + std::to_string(++drawn_) + ".png");
        const crv::Control& r = window().ctl(g.region);
        const std::string old = image.text;
        image.text = crv::graph::drawPng(g.graph, file.string(), int(r.width * kPxX), int(r.height * kPxY), kGraphDpi).empty()
                         ? file.string() : "";
        window().display(g.image);
        std::error_code ec;
        if (!old.empty() && old != image.text)
            fs::remove(old, ec);
    }

    void costCodeClick()
    {
        const crv::Control& r = window().ctl(codeGraph_.region);
        const int width = int(r.width * kPxX), height = int(r.height * kPxY);
        const PicturePoint at = pointInPicture(window(), codeGraph_.region, width, height);
        crv::graph::Clicked clicked;
        clicked.click(codeGraph_.graph, width, height, at.x, at.y, kGraphDpi);
        const std::string name(clicked.ClickedOnPointName.clip());
        if (name.empty()) {
            crv::message("Click on the bars for the desired cost code to |view the details for that cost code.",
                         "Click Data Set to Drill Down", crv::Icon::Information);
            return;
        }
        if (JCCOST.open() != 0)
            return;
        JCC.JobID = jobId_;
        JCC.EntryMask = name.substr(0, name.find(' '));
        // The bar names the code as typed, with its type letter last.
        const std::string mask(JCC.EntryMask.clip());
        JCC.CostCode = mask.substr(0, mask.empty() ? 0 : mask.size() - 1);
        JCC.CostType = mask.empty() ? "" : mask.substr(mask.size() - 1);
        JCCOST.fetch(JCCOST.KeyJobCodeType);
        if (Procedure p = findProcedure("OVVIEWJCCOST")) {
            GLOBALREQUEST = Request::Change;
            p();
        }
        JCCOST.close();
    }

    // --- state -----------------------------------------------------------------------------------

    jobs::JobFigures F;
    std::vector<jobs::CostTypeRow> typeRows_;
    jobs::CostCodeGraphPage page_;
    crv::Str<10> jobId_;
    bool fromJobField_ = false;
    FieldNavigatorClass nav_;
    ColumnFitClass fit_;
    std::vector<std::unique_ptr<JobList>> lists_;
    std::vector<std::unique_ptr<HeaderSortClass>> sorts_;
    JobList *costs_ = nullptr, *subs_ = nullptr, *ap_ = nullptr, *po_ = nullptr, *ar_ = nullptr, *notes_ = nullptr;
    std::unique_ptr<AttachmentsTab> attachments_;
    std::vector<std::pair<int, JobList*>> innerSheets_;
    SendToButtons sendTo_;
    std::vector<std::pair<int, int>> links_; // figure, region
    crv::TableRows ciqRows_, bqRows_;
    Lines lines_;
    int tabNow_ = 0, sheet_ = 0;
    int summaryTab_ = 0, bondingTab_ = 0, costTab_ = 0, financialTab_ = 0, breakdownTab_ = 0, subTab_ = 0, apTab_ = 0,
        poTab_ = 0, arTab_ = 0, notesTab_ = 0, attachmentsTab_ = 0;
    int tab11_ = 0, tab12_ = 0, tab13_ = 0, tab14_ = 0, tab15_ = 0, tab16_ = 0, apSheet_ = 0, poSheet_ = 0, arSheet_ = 0;
    int costInfo_ = 0, smallGraph_ = 0, changeOrders_ = 0, billed_ = 0, received_ = 0;
    int changeOrdersRegion_ = 0, billedRegion_ = 0, billed3Region_ = 0, receivedRegion_ = 0, received2Region_ = 0;
    int generalGraphType_ = 0, legendGroup_ = 0, costTypeGraph_ = 0, graphDetailLevel_ = 0;
    int pageUp_ = 0, up_ = 0, down_ = 0, pageDown_ = 0;
    int printSummary_ = 0, printBonding_ = 0, printAnalysis_ = 0, detailListing_ = 0, fieldReports_ = 0,
        editFieldReports_ = 0, ok_ = 0, closeAll_ = 0, cancel_ = 0, help_ = 0;
    int remainingFlagFeq_ = 0, vendorNameFeq_ = 0, testEstimate_ = 0, resetFigures_ = 0, subReview_ = 0;
    GraphArea totalsGraph_, timeline_, typeAmount_, typePercent_, codeGraph_;
    fs::path graphFolder_;
    int drawn_ = 0;

    // Window values the lists and controls show.
    uint8_t remainingFlag_ = 0, generalGraphType = 0, graphDetailLevel = 0, costTypeGraph = 0;
    Money costRemaining, projectedCost, variance, invOpenAmount, invOpenRet, poOpen, poReconciled, arOpenAmount,
        arOpenRet, testLatest_;
    crv::Decimal<5, 1> percentComplete;
    uint8_t poIcon = 1;
    crv::Str<50> vendorName_;
    crv::Str<10> noteKind_;
    crv::Str<20> noteOwner_;
    Money subContractTotal_, subCostTotal_, apOpenTotal_, apRetTotal_, poOpenTotal_, arOpenTotal_, arRetTotal_;
};

} // namespace

void OVViewJCHeader()
{
    JobOverview w;
    w.run();
}

} // namespace crvm2
