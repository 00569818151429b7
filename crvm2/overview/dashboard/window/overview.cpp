// The company overview: panels of figures as of a chosen period, each drill-down figure a link
// to the window behind it, graph buttons, print, and the "as of" list that recomputes them.
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "crvdata/GLFISCAL.h"
#include "crvdata/GLSTMT.h"
#include "crvdata/SYSTEMS.h"
#include "crvdata/USERFILE.h"
#include "crvm2/frame/field_navigator.h"
#include "crvm2/frame/print_menu.h"
#include "crvm2/frame/report/report_road.h"
#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/dashboard/refresh.h"
#include "crvm2/overview/dashboard/window/as_of_rows.h"
#include "crvm2/overview/dashboard/window/drill_downs.h"
#include "crvm2/overview/dashboard/window/overview_window.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/services/error_class.h"
#include "platform/framework/services/ini_class.h"
#include "platform/framework/window/window_manager.h"
#include "platform/kits/graph/draw.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/threads.h"

namespace crvm2 {
namespace {

using namespace crvdata;
using crv::Use;
namespace ev = crv::event;

constexpr const char* kSection = "Wexmoor Corvana";
constexpr int kUnderline = 0x2000, kRegular = 400, kBlue = 0xFF0000; // 0x00BBGGRR
constexpr const char* kFigurePicture = "n-19.2";

std::filesystem::path setupFile() { return std::filesystem::path(crv::clip(INIPATH)) / "CNSetup.ini"; }

// Writes one of the station's settings; one that cannot be written is reported with its reason.
void saveSetting(const char* key, int value)
{
    crv::IniClass ini;
    ini.init(setupFile());
    if (!ini.update(kSection, key, crv::Value(value)))
        crv::message("The setting " + std::string(key) + " could not be saved in " + setupFile().string() + ": " +
                         ini.error(),
                     "", crv::Icon::Exclamation);
}

// What happens after a drill-down window returns.
enum class After { Nothing, CloseAllCheck, CloseOnSignal, Redraw };

struct Dispatch {
    int feq = 0;                 // the region or button
    const Money* guard = nullptr; // nothing happens while it is zero
    std::function<void()> first; // module values set for the window
    std::string window;          // the procedure opened
    After after = After::Nothing;
    bool busy = false;
};

// A figure with a link region over it.
struct Link {
    int figure = 0, region = 0;
    const Money* value = nullptr;
    std::string window;
};

class OverviewWindow : public crv::WindowManager {
public:
    OverviewWindow() : WindowManager("Overview", "Company Overview"), nav_(window())
    {
        const char m = ACCOUNTFIELD.view()[0];
        mode_ = m;
        modeField_ = ACCOUNTFIELD;
        declare();
        addService(nav_);
        helpPage = m == 'O' ? "html/OV_Company_Overview.htm" : m == 'R' ? "html/OV_AR_Quick.htm"
                                                             : m == 'P' ? "html/OV_AP_Quick.htm" : "";
    }

    int init() override
    {
        DECIMALVARIABLE = 0;
        return WindowManager::init();
    }

    void open() override
    {
        crv::Window& w = window();
        crv::IniClass ini;
        ini.init(setupFile());
        onStartup_ = ini.fetch(kSection, "OverviewOnStartup", "1") == "1" ? 1 : 0;
        layOut();
        for (int k : {'R', 'P', 'C', 'J', 'Y'}) {
            w.alert(k);
            w.alert(crv::key::Alt + k);
        }
        w.ctl(print_).alert(crv::key::MouseRight);
        WindowManager::open();

        asOf_.build();
        w.ctl(asOfList_).selected = 1;
        figures_ = OverviewFigures{};
        w.display();
        profitCaption();
        statementChoice();
        refresh();
    }

    void ask() override
    {
        CloseAllThread = uint8_t(crv::thread() & 0xFF);
        WindowManager::ask();
        CloseAllThread = 0;
    }

    int takeWindowEvent() override
    {
        if (event() == ev::CloseWindow) {
            saveSetting("OverviewOnStartup", onStartup_);
        } else if (event() == ev::AlertKey) {
            takeKey();
        }
        return WindowManager::takeWindowEvent();
    }

    int takeFieldEvent() override
    {
        if (event() == ev::AlertKey) {
            if (field() == print_ && keyCode() == crv::key::MouseRight)
                printMenu();
            else
                takeKey();
        } else if (event() == ev::MouseUp) {
            // A click on a link region (the screen reports it by the mouse going up).
            for (const Link& l : links_)
                if (field() == l.region)
                    window().post(ev::Accepted, l.region);
        }
        return WindowManager::takeFieldEvent();
    }

    int takeNewSelection() override
    {
        if (field() == asOfList_) {
            const size_t row = window().choice(asOfList_);
            if (row && asOf_.period(row) != period_) {
                period_ = asOf_.period(row);
                refresh();
            }
        }
        return WindowManager::takeNewSelection();
    }

    int takeAccepted() override
    {
        const int f = field();
        crv::Window& w = window();
        if (f == close_) {
            w.post(ev::CloseWindow);
        } else if (f == help_) {
            w.pressKey(crv::key::F1);
        } else if (f == print_) {
            printFigures();
        } else if (f == selectStatement_) {
            chooseStatement();
        } else if (auto g = graphs_.find(f); g != graphs_.end()) {
            OvGraphKind = g->second;
            OvGraphX = uint16_t(w.x + w.ctl(f).x);
            OvGraphY = uint16_t(w.y + w.ctl(f).y);
            DrawGraphs();
            w.select(close_);
        } else {
            for (const Dispatch& d : dispatch_)
                if (d.feq == f) {
                    drillDown(d);
                    break;
                }
        }
        return WindowManager::takeAccepted();
    }

private:
    // --- declaring -------------------------------------------------------------------------

    int labelled(int feq, const std::string& label, int x, int y, int wd, int ht)
    {
        window().ctl(feq).label = label;
        window().place(feq, x, y, wd, ht);
        return feq;
    }

    int panel(const std::string& label, const std::string& caption, int x, int y, int wd, int ht)
    {
        crv::Window& w = window();
        w.inside(0);
        const int g = labelled(w.group(caption), label, x, y, wd, ht);
        w.ctl(g).hide = true;
        w.inside(g);
        gx_ = x, gy_ = y, gw_ = wd, row_ = 0;
        slot_ = 0;
        group_ = g;
        return g;
    }

    // One line of a panel: its caption and figure, and the link region over a drill-down figure.
    int figure(const std::string& caption, const std::string& name, crv::VarRef value, const char* picture = kFigurePicture,
               const Money* link = nullptr, const std::string& windowName = {}, int captionWidth = 70)
    {
        crv::Window& w = window();
        const int y = gy_ + 11 + row_ * 10;
        ++row_;
        const int at = gx_ + 4 + captionWidth;
        labelled(w.prompt(caption), "?" + name + "PROMPT", gx_ + 4, y, captionWidth, 8);
        const int f = labelled(w.string(Use{value, name}, picture), "?" + name, at, y, gx_ + gw_ - 4 - at, 8);
        if (link) {
            const int r = labelled(w.region(), "?" + name + "REGION", at, y, gx_ + gw_ - 4 - at, 8);
            w.ctl(r).cursor = "hand2.cur";
            w.ctl(r).hide = true;
            links_.push_back({f, r, link, windowName});
        }
        return f;
    }

    int rule()
    {
        crv::Window& w = window();
        const int y = gy_ + 11 + row_ * 10 - 1;
        return labelled(w.add(crv::CtlType::Line), "", gx_ + 74, y, gw_ - 78, 1);
    }

    // A panel's icon buttons, right to left along its caption line.
    int panelButton(const std::string& label, const std::string& first, const std::string& text, const char* icon)
    {
        crv::Window& w = window();
        ++slot_;
        const int b = labelled(w.button(""), "?" + label, gx_ + gw_ - 2 - 16 * slot_, gy_, 14, 10);
        w.ctl(b).icon = icon;
        w.ctl(b).tip = first + "\n" + text;
        return b;
    }
    int graphButton(const std::string& label, const std::string& kind, const std::string& text)
    {
        const int b = panelButton(label, "Graph It !", text, "pie.ico");
        graphs_[b] = kind;
        return b;
    }
    int recentButton(const std::string& label, const std::string& text, std::function<void()> first,
                     const std::string& windowName, bool payrollRight = false)
    {
        const int b = panelButton(label, "View Most Recent ", text, "clock.ico");
        Dispatch d{b, nullptr, std::move(first), windowName, After::Redraw};
        if (payrollRight)
            payrollButton_ = b;
        dispatch_.push_back(std::move(d));
        return b;
    }
    void link(int region, std::function<void()> first, After after, bool guarded, bool busy = false)
    {
        for (const Link& l : links_)
            if (l.region == region)
                dispatch_.push_back({region, guarded ? l.value : nullptr, std::move(first), l.window, after, busy});
    }
    int regionOf(int figureFeq) const
    {
        for (const Link& l : links_)
            if (l.figure == figureFeq)
                return l.region;
        return 0;
    }
    static std::function<void()> period(int i)
    {
        return [i] { OvPeriodIndex = uint8_t(i); };
    }
    static std::function<void()> kind(const char* k)
    {
        return [k] { OvViewKind = k; };
    }

    void declare()
    {
        crv::Window& w = window();
        OverviewFigures& F = figures_;
        using crv::ref;
        w.width = 450;
        w.height = 234;

        // Cash, credit cards and profit across the top.
        panel("?CASHGROUP", "  Cash", 3, 3, 146, 38);
        const int cash = figure("&Cash Balance", "CASHBALANCE", ref(F.CASHBALANCE), kFigurePicture, &F.CASHBALANCE, "OVBrowseCash");
        figure("Ratio  AR+Cash : AP+Cards", "RATIO", ref(F.RATIO), "s15", nullptr, {}, 112);
        recentButton("CASHRECENT", "Cash Transactions", kind("Cash"), "OVViewRecentCash");
        graphButton("CASHGRAPH", "Cash", "Cash Distribution by Account");
        cashGroup_ = group_;

        panel("?CREDITGROUP", "  Credit Cards", 151, 3, 146, 38);
        const int credit = figure("Total Balance", "CREDITCARDBALANCE", ref(F.CREDITCARDBALANCE), kFigurePicture,
                                  &F.CREDITCARDBALANCE, "OVBrowseCredit");
        recentButton("CREDITRECENT", "Credit Card Transactions", kind("Credit"), "OVViewRecentCash");
        graphButton("CREDITCARDGRAPH", "Credit", "Cash Distribution by Account");
        creditGroup_ = group_;

        panel("?GROUP5", "", 299, 3, 148, 38);
        labelled(w.string(Use{ref(F.PROFITPROMPT), "PROFITPROMPT"}, "s40"), "?PROFITPROMPT", gx_ + 2, gy_, 144, 8);
        const int profit = figure("&YTD Profit", "YTDPROFIT", ref(F.YTDPROFIT), kFigurePicture, &F.YTDPROFIT,
                                  "OVFinancialStatementTree");
        row_ = 0;
        gy_ += 22;
        graphButton("PROFITGRAPH", "Profit", "Income / Profit by Month");
        recentButton("GLRECENT", "GL Adjustments", kind("Adj"), "OVViewRecentCash");
        selectStatement_ = panelButton("SELECTFINANCIALSTATEMENT", "", "Select a Different Financial Statment Format", "");
        w.ctl(selectStatement_).text = "...";
        w.ctl(selectStatement_).tip = "Select a Different Financial Statment Format";
        w.ctl(selectStatement_).hide = true;
        profitGroup_ = group_;

        // The ledgers.
        arGroup_ = panel("?ARGROUP", "  Accounts Receivable", 3, 43, 146, 142);
        const int arBalance = figure("A/&R Balance", "CURRENTARBALANCE", ref(F.CURRENTARBALANCE), kFigurePicture,
                                     &F.CURRENTARBALANCE, "OVBrowseARCust");
        figure("Open Retention", "RETENTIONRECEIVABLE", ref(F.RETENTIONRECEIVABLE));
        rule();
        figure("Total Receivables", "TOTALRECEIVABLES", ref(F.TOTALRECEIVABLES));
        figure("MTD Receipts", "MTDRECEIPTS", ref(F.MTDRECEIPTS));
        const int mtd = figure("MTD Billings", "MTDSALES", ref(F.MTDSALES), kFigurePicture, &F.MTDSALES, "OVBrowseARCustByPeriod");
        const int ytd = figure("YTD Billings", "YTDSALES", ref(F.YTDSALES), kFigurePicture, &F.YTDSALES, "OVBrowseARCustByPeriod");
        const int arCurrent = figure("Current", "ARAGINGCURRENT", ref(F.ARAGINGCURRENT), kFigurePicture, &F.ARAGINGCURRENT,
                                     "OVBrowseARCustByPeriod");
        crv::Str<12>* descs[5] = {&F.AGING1DESC, &F.AGING2DESC, &F.AGING3DESC, &F.AGING4DESC, &F.AGING5DESC};
        Money* arAging[5] = {&F.ARAGING1, &F.ARAGING2, &F.ARAGING3, &F.ARAGING4, &F.ARAGING5};
        int arBuckets[5];
        for (int i = 0; i < 5; ++i) {
            const std::string n = std::to_string(i + 1);
            const int y = gy_ + 11 + row_ * 10;
            labelled(w.string(Use{ref(*descs[i]), "AGING" + n + "DESC"}, "s12"), "?AGING" + n + "DESC", gx_ + 4, y, 70, 8);
            const int f = labelled(w.string(Use{ref(*arAging[i]), "ARAGING" + n}, kFigurePicture), "?ARAGING" + n, gx_ + 74, y,
                                   gw_ - 78, 8);
            const int r = labelled(w.region(), "?ARAGING" + n + "REGION", gx_ + 74, y, gw_ - 78, 8);
            w.ctl(r).cursor = "hand2.cur";
            w.ctl(r).hide = true;
            links_.push_back({f, r, arAging[i], "OVBrowseARCustByPeriod"});
            arBuckets[i] = r;
            ++row_;
        }
        graphButton("ARGRAPH", "AR", "Accounts Receivable Distribution by Aging Period");
        recentButton("ARRECENT", "Invoices and Receipts", kind("AR"), "OVViewRecentAR");

        apGroup_ = panel("?APGROUP", "  Accounts Payable", 151, 43, 146, 142);
        const int apBalance = figure("A/&P Balance", "CURRENTAPBALANCE", ref(F.CURRENTAPBALANCE), kFigurePicture,
                                     &F.CURRENTAPBALANCE, "OVBrowseAPInv");
        figure("Open Retention", "CURRENTRETENTION", ref(F.CURRENTRETENTION));
        rule();
        figure("Total Payables", "CURRENTTOTAL", ref(F.CURRENTTOTAL));
        const int discount = figure("Discount Avail.", "APDISCOUNT", ref(F.APDISCOUNT), kFigurePicture, &F.APDISCOUNT, "OVBrowseAPInv");
        figure("Due 1 Week", "AP1WEEK", ref(F.AP1WEEK));
        figure("Due 2 Weeks", "AP2WEEKS", ref(F.AP2WEEKS));
        figure("Due 3 Weeks", "AP3WEEKS", ref(F.AP3WEEKS));
        const int apCurrent = figure("Current", "APAGINGCURRENT", ref(F.APAGINGCURRENT), kFigurePicture, &F.APAGINGCURRENT,
                                     "OVBrowseAPVendorByPeriod");
        const char* apCaptions[5] = {"1-30 Days", "31-60 Days", "61-90 Days", "91-120 Days", "121+ Days"};
        Money* apAging[5] = {&F.APAGING1, &F.APAGING2, &F.APAGING3, &F.APAGING4, &F.APAGING5};
        int apBuckets[5];
        for (int i = 0; i < 5; ++i) {
            const std::string n = "APAGING" + std::to_string(i + 1);
            apBuckets[i] = regionOf(figure(apCaptions[i], n, ref(*apAging[i]), kFigurePicture, apAging[i], "OVBrowseAPVendorByPeriod"));
        }
        graphButton("APGRAPH", "AP", "Accounts Payable Distribution by Aging Period");
        recentButton("APRECENT", "Invoices and Payments", kind("AP"), "OVViewRecentAR");

        // Jobs, payroll, purchase orders and equipment down the right.
        panel("?JOBGROUP", "  Active Jobs", 299, 43, 148, 72);
        figure("Total Contracts", "TOTALJOBCONTRACTS", ref(F.TOTALJOBCONTRACTS));
        figure("Billed to Date", "TOTALBILLED", ref(F.TOTALBILLED));
        figure("Received to Date", "TOTALRECEIVED", ref(F.TOTALRECEIVED));
        figure("To be Billed", "TOBEBILLED", ref(F.TOBEBILLED));
        figure("To be Received", "TOBERECEIVED", ref(F.TOBERECEIVED));
        const int jobCosts = figure("&Job Costs", "TOTALJOBCOSTS", ref(F.TOTALJOBCOSTS), kFigurePicture, &F.TOTALJOBCOSTS,
                                    "OVBrowseJCHeader");
        graphButton("JOBGRAPH", "JC", "Job Revenue & Costs");
        jobGroup_ = group_;

        panel("?PRGROUP", "  Payroll", 299, 117, 148, 22);
        const int payroll = figure("YTD Payroll", "YTDPAYROLL", ref(F.YTDPAYROLL), kFigurePicture, &F.YTDPAYROLL, "OVPayroll");
        recentButton("PRRECENT", "Payroll Transactions", kind("PR"), "OVViewRecentAR", true);
        graphButton("PRGRAPH", "PR", "Year to Date Payroll Distribution");
        prGroup_ = group_;

        panel("?POGROUP", "  Purchase Orders", 299, 141, 148, 22);
        const int pos = figure("Open POs", "OPENPOS", ref(F.OPENPOS), kFigurePicture, &F.OPENPOS, "OVBrowsePO");
        graphButton("POGRAPH", "PO", "Open Purchase Order Amounts by Issue Month");
        dispatch_.push_back({panelButton("PORECENT", "View Most Recent ", "Purchase Orders", "clock.ico"), nullptr, kind("Recent"),
                             "OVBrowsePO", After::Nothing});
        poGroup_ = group_;

        panel("?EQUIPMENTGROUP", "  Equipment", 299, 165, 148, 22);
        const int equipment = figure("YTD E&quipment", "EQUIPMENTCOSTS", ref(F.EQUIPMENTCOSTS), kFigurePicture, &F.EQUIPMENTCOSTS,
                                     "OVBrowseEQHeader");
        graphButton("EQUIPMENTGRAPH", "EQ", "Equipment Revenue & Costs");
        recentButton("EQRECENT", "Equipment Log Entries", kind("EQ"), "OVViewRecentAR");
        equipmentGroup_ = group_;
        w.inside(0);

        // The drill-downs of the link regions.
        link(regionOf(arBalance), {}, After::CloseAllCheck, true);
        link(regionOf(mtd), period(11), After::CloseAllCheck, false);
        link(regionOf(ytd), period(12), After::CloseAllCheck, false);
        link(regionOf(arCurrent), period(0), After::CloseAllCheck, true);
        for (int i = 0; i < 5; ++i)
            link(arBuckets[i], period(i + 1), After::CloseAllCheck, true);
        link(regionOf(apBalance), {}, After::CloseAllCheck, true);
        link(regionOf(discount), [] { OvAPInvFromOverview = 1; }, After::CloseAllCheck, true);
        link(regionOf(apCurrent), period(0), After::CloseAllCheck, true);
        for (int i = 0; i < 5; ++i)
            link(apBuckets[i], period(i + 1), After::CloseAllCheck, true);
        link(regionOf(cash), kind("Cash"), After::CloseAllCheck, true);
        link(regionOf(credit), kind("Credit"), After::CloseAllCheck, true);
        link(regionOf(profit), {}, After::CloseAllCheck, false);
        link(regionOf(jobCosts), {}, After::CloseOnSignal, false, true);
        link(regionOf(equipment), {}, After::CloseOnSignal, false);
        link(regionOf(payroll), {}, After::Nothing, false);
        link(regionOf(pos), kind("All"), After::Nothing, false);
        keyRegions_ = {{'R', regionOf(arBalance)}, {'P', regionOf(apBalance)}, {'C', regionOf(cash)},
                       {'J', regionOf(jobCosts)}, {'Y', regionOf(profit)}};

        // The window's own controls.
        asOfList_ = labelled(w.list(Use{}, "120L(2)@s48@", &asOf_.rows()), "?ASOFLIST", 3, 189, 146, 42);
        w.ctl(asOfList_).showHeaders = false;
        progress_ = labelled(w.progress(), "?PERCENTCOMPLETE", 151, 189, 146, 8);
        w.ctl(progress_).hide = true;
        onStartupCheck_ = labelled(w.check("Open Company Overview Window at Startup", Use{crv::ref(onStartup_), "OverviewOnStartup"}),
                                   "?OVERVIEWONSTARTUP", 3, 180, 146, 10);
        print_ = labelled(w.button("Print"), "?PRINT", 299, 196, 38, 14);
        close_ = labelled(w.button("&Close"), "?CLOSE", 339, 196, 38, 14);
        help_ = labelled(w.button("Help"), "?HELP", 379, 196, 38, 14);
        training_ = labelled(w.button(""), "?TRAINING", 419, 196, 16, 14);
        w.ctl(training_).icon = "training.ico";
        w.ctl(training_).tip = "Play training video";
        w.ctl(close_).isCancel = true;
    }

    // --- opening ---------------------------------------------------------------------------

    void moveGroup(int group, int dx, int dy)
    {
        for (crv::Control& c : window().controls())
            if (c.feq == group || c.parent == group)
                c.x += dx, c.y += dy;
    }

    void layOut()
    {
        crv::Window& w = window();
        if (mode_ == 'O') {
            w.ctl(onStartupCheck_).x = 151;
            w.ctl(onStartupCheck_).y = 217;
            w.ctl(onStartupCheck_).width = 200;
            for (int g : {arGroup_, apGroup_, prGroup_, cashGroup_, creditGroup_, profitGroup_, jobGroup_, poGroup_, equipmentGroup_})
                w.ctl(g).hide = false;
            return;
        }
        // One ledger panel in the top-left corner, the three buttons below it.
        w.width = 153;
        w.height = 196;
        // The check box's caption, in the font it is drawn with, may need more than the design
        // width: the box and the window grow to hold it.
        crv::Control& check = w.ctl(onStartupCheck_);
        check.width = std::max(check.width, crv::textWidth(check.text, check.font) + 12);
        w.width = std::max(w.width, check.x + check.width + 3);
        const int xs[3] = {29, 69, 109};
        const int buttons[3] = {print_, close_, help_};
        for (int i = 0; i < 3; ++i) {
            w.ctl(buttons[i]).x = xs[i];
            w.ctl(buttons[i]).y -= 40;
        }
        if (mode_ == 'R') {
            w.title = "AR Overview";
            moveGroup(arGroup_, 0, -40);
            w.ctl(arGroup_).hide = false;
        } else {
            w.title = "AP Overview";
            moveGroup(apGroup_, -148, -40);
            w.ctl(apGroup_).hide = false;
        }
        // The receivables and payables figures are always today's: no "as of" choice here.
        w.ctl(asOfList_).hide = true;
        // What lies outside the smaller window is not shown.
        for (crv::Control& c : w.controls())
            if (c.parent == 0 && (c.x >= w.width || c.y >= w.height))
                c.hide = true;
    }

    void profitCaption()
    {
        crv::Date end;
        if (GLFISCAL.open() == 0) {
            GLFISCAL.clear();
            GLF.FiscalPeriod = uint16_t(CURRENTFISCALPERIOD);
            if (GLFISCAL.fetch(GLFISCAL.KeyFiscalPeriodUp) == 0)
                end = GLF.EndDate;
            GLFISCAL.close();
        }
        figures_.PROFITPROMPT = "  Profitability (as of " + crv::clip(crv::left(crv::format(crv::Value(end), "d1"))) + ")";
    }

    void statementChoice()
    {
        multipleStatements_ = false;
        if (SYSTEMS.open() == 0) {
            SYSTEMS.set();
            multipleStatements_ = SYSTEMS.next() == 0 && SYS.MULTIPLESTATEMENTS == 1;
            SYSTEMS.close();
        }
        crv::Control& b = window().ctl(selectStatement_);
        b.hide = !(mode_ == 'O' && multipleStatements_);
        b.disable = !overviewWindow("OVPickStatement");
    }

    // --- the figures -----------------------------------------------------------------------

    void refresh()
    {
        crv::Window& w = window();
        w.cursor = "busy";
        crv::Control& bar = w.ctl(progress_);
        bar.progress = 0;
        bar.hide = false;
        w.display(progress_);
        const RefreshResult r = refreshOverview(figures_, mode_, period_, [&](int pct) {
            w.ctl(progress_).progress = crv::Number(pct);
            w.display(progress_);
        });
        OvFigures = figures_;
        // A failure that strikes every record (a read-only company) shows once, with its count.
        crv::RepeatedFailures failures;
        for (const std::string& m : r.messages)
            failures.add(m);
        for (const std::string& m : failures.messages())
            crv::message(m, "", crv::Icon::Exclamation);
        w.cursor = "";
        w.ctl(progress_).hide = true;
        styleLinks();
        enableButtons();
        w.display();
    }

    // A drill-down figure that is not zero, and whose window exists, is a link.
    void styleLinks()
    {
        crv::Window& w = window();
        for (const Link& l : links_) {
            const bool on = !l.value->isZero() && overviewWindow(l.window);
            crv::Control& f = w.ctl(l.figure);
            f.font.style = on ? kUnderline : kRegular;
            f.font.colour = on ? kBlue : -1;
            w.ctl(l.region).hide = !on;
        }
    }

    void enableButtons()
    {
        crv::Window& w = window();
        for (const Dispatch& d : dispatch_)
            if (w.ctl(d.feq).type == crv::CtlType::Button)
                w.ctl(d.feq).disable = !overviewWindow(d.window);
        w.ctl(training_).disable = true; // no training videos are installed
    }

    void takeKey()
    {
        int k = keyCode();
        if (k & crv::key::Alt)
            k -= crv::key::Alt;
        for (auto [key, region] : keyRegions_)
            if (k == key && region)
                window().post(ev::Accepted, region);
    }

    bool payrollRight()
    {
        bool granted = false;
        if (USERFILE.open() == 0) {
            USERFILE.clear();
            USR.UserID = USERID;
            granted = USERFILE.fetch(USERFILE.KeyUserID) == 0 && USR.PRAmounts == 1;
            USERFILE.close();
        }
        return granted;
    }

    void drillDown(const Dispatch& d)
    {
        crv::Window& w = window();
        if (d.guard && d.guard->isZero())
            return;
        const std::function<void()> proc = overviewWindow(d.window);
        if (!proc)
            return;
        if (d.feq == payrollButton_ && !payrollRight()) {
            crv::message("User access level is insufficient for viewing employee payment information.", "Access Denied",
                         crv::Icon::Exclamation);
            return;
        }
        if (d.first)
            d.first();
        if (d.after == After::Redraw)
            w.update();
        if (d.busy)
            w.cursor = "busy";
        proc();
        w.cursor = "";
        switch (d.after) {
        case After::CloseAllCheck:
            if (CLOSEALL == 1)
                w.post(ev::CloseWindow);
            break;
        case After::CloseOnSignal:
            if (DECIMALVARIABLE == 1)
                w.post(ev::CloseWindow);
            break;
        case After::Redraw: w.display(); break;
        case After::Nothing: break;
        }
    }

    // Another statement layout for the profit figure; the other figures stay.
    void chooseStatement()
    {
        const std::function<void()> pick = overviewWindow("OVPickStatement");
        if (!pick)
            return;
        OpenedStatements files;
        GLSTMT.clear();
        GLS.StatementID = uint16_t(OvStatementID);
        if (GLSTMT.fetch(GLSTMT.KeyStatementID) != 0)
            GLSTMT.clear();
        GLOBALREQUEST = 4;
        pick();
        if (GLOBALRESPONSE == 1) {
            saveSetting("OverviewStatementID", GLS.StatementID);
            OvStatementID = GLS.StatementID;
            refreshProfit(figures_);
            OvFigures = figures_;
            styleLinks();
            window().display();
        }
    }
    struct OpenedStatements {
        bool open = GLSTMT.open() == 0;
        ~OpenedStatements()
        {
            if (open)
                GLSTMT.close();
        }
    };

    // --- printing --------------------------------------------------------------------------

    void printMenu() { offerPrintMenu(window(), print_); }

    void printFigures()
    {
        REPORTFILTER = "Company Overview";
        ACCOUNTFIELD = modeField_; // the report prints this window's mode, whatever opened since
        OvPrintGraphs = crv::message("Do you wish to include graphs in your printout?", "Include Graphs?", crv::Icon::Question,
                                     "&Yes|&No") == 1
                            ? 1
                            : 0;
        callReport(PrintOverview);
    }

    // This window's own figures, whatever windows of other modes compute meanwhile; its graph
    // window and report read them too.
    OverviewFigures figures_;
    UseFigures inUse_{figures_};
    FieldNavigatorClass nav_;
    char mode_ = 'O';
    crv::Str<10> modeField_;
    uint32_t period_ = 0;
    uint8_t onStartup_ = 1;
    bool multipleStatements_ = false;
    AsOfRows asOf_;
    std::vector<Link> links_;
    std::vector<Dispatch> dispatch_;
    std::map<int, std::string> graphs_;
    std::vector<std::pair<int, int>> keyRegions_;
    int gx_ = 0, gy_ = 0, gw_ = 0, row_ = 0, slot_ = 0, group_ = 0;
    int arGroup_ = 0, apGroup_ = 0, prGroup_ = 0, cashGroup_ = 0, creditGroup_ = 0, profitGroup_ = 0, jobGroup_ = 0,
        poGroup_ = 0, equipmentGroup_ = 0;
    int asOfList_ = 0, progress_ = 0, onStartupCheck_ = 0, print_ = 0, close_ = 0, help_ = 0, training_ = 0;
    int selectStatement_ = 0, payrollButton_ = 0;
};

} // namespace

void Overview()
{
    crv::graph::ensureGraphApplication(); // before the page kits make one that cannot draw graphs
    OverviewWindow w;
    w.run();
}

} // namespace crvm2
