// "Accounting Overview (Balance Back)": the control accounts of receivables, payables and job
// costs beside their subsidiary ledgers as of FPTo, with the trouble scans, the sibling
// modules' agings and job summaries, the statement tree, and the trial balance of the period.
#include "crvm2/overview/balance/window/balance_back.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "crvdata/APLIMITS.h"
#include "crvdata/ARLIMITS.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLLIMITS.h"
#include "crvdata/JCLIMITS.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/field_navigator.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/balance/backup/backup_figures.h"
#include "crvm2/overview/balance/balance_values.h"
#include "crvm2/frame/print_menu.h"
#include "crvm2/overview/balance/trouble/scans.h"
#include "crvm2/overview/balance/window/trial_balance.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/jobs/job_layout.h"
#include "crvm2/overview/jobs/job_report_source.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/threads.h"
#include "platform/siblings/crvap/aging_server.h"
#include "platform/siblings/crvar/crvar.h"
#include "platform/siblings/crvgl/browse_glfiscal.h"
#include "platform/siblings/crvjc/print_servers.h"
#include "platform/siblings/crvmisc/play_training.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;
namespace ev = crv::event;

namespace {

constexpr int32_t kNavy = 0x800000, kGreen = 0x008000, kBlue = 0xFF0000, kRed = 0x0000FF, kWhite = 0xFFFFFF; // 0x00BBGGRR
constexpr int32_t kCaption = 0x6A240A; // the active caption's blue
constexpr const char* kFigure = "n-21.2"; // 15 digits with their separators and sign
constexpr int kCtrlAltD = crv::key::Ctrl + crv::key::Alt + 'D';

// The columns of a figure row: description, ledger figure, caption, subsidiary, difference.
constexpr int kDescX = 22, kDescW = 136, kGlX = 160, kFigW = 70, kCapX = 234, kCapW = 84, kSubX = 320, kDiffX = 394,
              kDiffW = 64;

// One row of figures and the controls that show it.
struct FigureRow {
    int expand = 0, list = 0;                    // expandable ledgers only
    int desc = 0, gl = 0, caption = 0, sub = 0, diff = 0;
    int scan = 0;                                // totals rows: the group's trouble scan
    Money* difference = nullptr;
    bool listShown = false;
    int y = 0;
};

class BalanceBack : public crv::WindowManager {
public:
    BalanceBack()
        : WindowManager("OVBalanceBack", "Accounting Overview (Balance Back)"), nav_(window()),
          tb_(*this, {[this](int entry) { return validatePeriod(entry); }, [this] { lookUpPeriod(); }})
    {
        helpPage = "html/OV_Accounting_Overview.htm";
        crv::Window& w = window();
        w.width = 472;
        w.height = 304;
        w.icon = "mtools.ico";
        w.resizable = true;
        sheet_ = w.sheet();
        placeAt(w, sheet_, "?SHEET1", 4, 4, 464, 256);
        declareLedgers();
        declareJobs();
        w.inside(sheet_);
        tbTab_ = w.tab("&Trial Balance");
        w.inside(tbTab_);
        tb_.declare();
        w.inside(0);
        declareBottom();
        addService(nav_);
    }

    int init() override
    {
        if (const int r = WindowManager::init())
            return r;
        CLOSEALL = 0;
        FPTo = CURRENTFISCALPERIOD;
        TBFISCALDESC = periodDescription(FPTo);
        return 0;
    }

    void open() override
    {
        WindowManager::open();
        tb_.opened();
        compute();
    }

    void ask() override
    {
        CloseAllThread = uint8_t(crv::thread() & 0xFF);
        WindowManager::ask();
        CloseAllThread = 0;
        CLOSEALL = 0;
    }

    int kill() override
    {
        const int r = WindowManager::kill();
        if (request == 4)
            response = 2;
        return r;
    }

    int takeEvent() override
    {
        if (CLOSEALL == 1)
            close();
        if (tb_.everyEvent())
            return crv::level::Notify;
        return WindowManager::takeEvent();
    }

    int takeFieldEvent() override
    {
        const int f = field();
        if (event() == ev::AlertKey && keyCode() == crv::key::MouseRight &&
            (f == arAging_ || f == apAging_ || f == incomeSummary_ || f == costSummary_ || f == print_)) {
            offerPrintMenu(window(), f);
            return crv::level::Benign;
        }
        if (event() == ev::AlertKey && keyCode() == kCtrlAltD) {
            toggleAsOfDate();
            return crv::level::Benign;
        }
        return WindowManager::takeFieldEvent();
    }

    int takeWindowEvent() override
    {
        if (event() == ev::AlertKey && keyCode() == kCtrlAltD)
            toggleAsOfDate();
        return WindowManager::takeWindowEvent();
    }

    int takeNewSelection() override
    {
        if (field() == sheet_) {
            const bool onTrialBalance = window().choice(sheet_) == 3;
            if (wasOnTrialBalance_ && !onTrialBalance && FPTo == 0) {
                FPTo = CURRENTFISCALPERIOD;
                tb_.periodChanged();
            }
            wasOnTrialBalance_ = onTrialBalance;
            for (int c : periodGroup_)
                window().ctl(c).hide = onTrialBalance;
            buttonStates();
            window().display();
        } else if (field() == asOfDate_) {
            compute(); // the spin arrows
        }
        tb_.newSelection(field());
        return WindowManager::takeNewSelection();
    }

    int takeAccepted() override
    {
        crv::Window& w = window();
        const int f = field();
        if (f == fpTo_) {
            acceptPeriod();
        } else if (f == lookup_) {
            lookUpPeriod();
            w.post(ev::Accepted, fpTo_);
        } else if (f == asOfDate_) {
            compute();
        } else if (f == arScan_ || f == apScan_ || f == jcScan_) {
            runTroubleScan(f == arScan_ ? 'R' : f == apScan_ ? 'P' : 'J');
        } else if (f == arRows_[0].expand || f == apRows_[0].expand || f == apRows_[1].expand) {
            toggleDetail(f);
        } else if (f == arAging_) {
            printArAging();
        } else if (f == apAging_) {
            printApAging();
        } else if (f == incomeSummary_ || f == costSummary_) {
            printJobSummary(f == costSummary_);
        } else if (f == print_) {
            if (w.choice(sheet_) == 3)
                tb_.print();
            else if (const Procedure p = findProcedure("PRINTBALBACK"))
                p();
            restorePreview();
        } else if (f == statements_) {
            viewStatements();
        } else if (f == training_) {
            w.update();
            (void)crvmisc::PLAYTRAINING("CNAOv");
            w.pressKey(crv::key::Tab);
        } else if (f == close_) {
            response = 1;
            close();
        } else {
            tb_.accepted(f);
        }
        return WindowManager::takeAccepted();
    }

    // For the trial-balance tab.
    bool validatePeriod(int entry)
    {
        if (acceptingAll() || FPTo == 0)
            return true;
        if (GLFISCAL.open() != 0)
            return true;
        GLFISCAL.clear();
        GLF.FiscalPeriod = FPTo;
        bool ok = GLFISCAL.fetch(GLFISCAL.KeyFiscalPeriodDown) == 0;
        GLFISCAL.close();
        if (!ok) {
            GLFISCAL.clear();
            GLF.FiscalPeriod = FPTo;
            GLOBALREQUEST = 4;
            crvgl::BROWSEGLFISCAL();
            ok = GLOBALRESPONSE == 1;
            if (ok)
                FPTo = GLF.FiscalPeriod;
        }
        if (!ok)
            window().select(entry);
        return ok;
    }
    void lookUpPeriod()
    {
        window().update();
        GLFISCAL.clear();
        GLF.FiscalPeriod = FPTo;
        GLOBALREQUEST = 4;
        crvgl::BROWSEGLFISCAL();
        if (GLOBALRESPONSE == 1)
            FPTo = GLF.FiscalPeriod;
        window().display();
    }
    void restorePreview()
    {
        if (GLO_PRINTPREVIEW == 0)
            GLO_PRINTPREVIEW = 1;
    }
    int sheetChoice() { return int(window().choice(sheet_)); }
    int fpToEntry() const { return fpTo_; }

private:
    // ---- Declaring ----
    int string(crv::Use use, const std::string& picture, int x, int y, int width, int32_t colour = -1)
    {
        crv::Window& w = window();
        const int f = w.string(std::move(use), picture[0] == '@' ? picture : "@" + picture);
        placeAt(w, f, nullptr, x, y, width, 9);
        w.ctl(f).font.colour = colour;
        return f;
    }
    int text(const std::string& t, int x, int y, int width, int32_t colour = -1)
    {
        crv::Window& w = window();
        const int f = w.string(t);
        placeAt(w, f, nullptr, x, y, width, 9);
        w.ctl(f).font.colour = colour;
        return f;
    }
    // A group's caption bar: white on the caption colour.
    void groupHeader(const std::string& caption, int x, int y, int width, int height)
    {
        crv::Window& w = window();
        placeAt(w, w.group(""), nullptr, x, y, width, height);
        const int h = text(caption, x + 1, y + 1, width - 2, kWhite);
        w.ctl(h).colour = kCaption;
        w.ctl(h).font.style = 700;
    }
    // The column headings of a group: "General Ledger Totals" ... in the figures' colours.
    std::vector<int> headings(const std::string& total)
    {
        return {text("General Ledger " + total, kGlX, 0, kFigW + 4, kNavy),
                text("Subsidiary Ledger " + total, kSubX - 12, 0, kFigW + 14, kGreen),
                text("Difference", kDiffX + 20, 0, kDiffW - 20, kBlue)};
    }
    FigureRow row(const char* caption, crv::Str<40>& desc, Money& gl, Money& sub, Money* diff, const std::string& name)
    {
        FigureRow r;
        r.desc = string({ref(desc), name + "DESC"}, "@s40", kDescX, 0, kDescW);
        r.gl = string({ref(gl), "GL" + name}, kFigure, kGlX, 0, kFigW, kNavy);
        r.caption = text(caption, kCapX, 0, kCapW);
        r.sub = string({ref(sub), name}, kFigure, kSubX, 0, kFigW, kGreen);
        if (diff) {
            r.diff = string({ref(*diff), name + "DIFF"}, kFigure, kDiffX, 0, kDiffW, kBlue);
            r.difference = diff;
        }
        return r;
    }
    FigureRow totals(const char* glCaption, const char* subCaption, Money& gl, Money& sub, int& scanButton, const std::string& name)
    {
        FigureRow r;
        r.desc = text(glCaption, kDescX, 0, kDescW);
        r.gl = string({ref(gl), "GL" + name}, kFigure, kGlX, 0, kFigW, kNavy);
        r.caption = text(subCaption, kCapX, 0, kCapW);
        r.sub = string({ref(sub), name}, kFigure, kSubX, 0, kFigW, kGreen);
        r.scan = scanButton = placeButton(window(), "Trouble Scan", nullptr, kDiffX, 0, kDiffW, 13);
        return r;
    }
    void expandable(FigureRow& r, crv::Queue<BalanceDetailRow>& q, const char* label, const char* list, const char* tip)
    {
        crv::Window& w = window();
        r.expand = placeButton(w, "", label, 10, 0, 10, 10);
        w.ctl(r.expand).icon = "browseplus.ico";
        w.ctl(r.expand).tip = std::string("View detail for multiple \n") + tip;
        w.ctl(r.expand).hide = true;
        r.list = w.list(crv::Use{}, "118L(2)*@s60@74R(2)*@n-21.2@100L(2)*@s40@74R(2)*@n-21.2@66R(2)*@n-21.2@", &detailRows(q));
        placeAt(w, r.list, list, kDescX, 0, 436, 34);
        w.ctl(r.list).showHeaders = false;
        w.ctl(r.list).hide = true;
    }
    // The detail lists show each column in its figure's colour.
    crv::RowSource& detailRows(crv::Queue<BalanceDetailRow>& q)
    {
        struct Coloured : crv::RowSource {
            crv::Queue<BalanceDetailRow>& q;
            explicit Coloured(crv::Queue<BalanceDetailRow>& q) : q(q) {}
            size_t rowCount() const override { return q.rowCount(); }
            crv::Value cell(size_t row, size_t field) const override
            {
                // Each column: its value, then four colours (text, background, selected text and background).
                const size_t col = (field - 1) / 5, part = (field - 1) % 5;
                static const int32_t colours[] = {kNavy, kNavy, kGreen, kGreen, kRed};
                static const size_t fields[] = {1, 2, 3, 4, 5};
                if (col >= 5)
                    return crv::Value();
                if (part == 0)
                    return q.cell(row, fields[col]);
                return crv::Value(part == 1 ? colours[col] : -1);
            }
        };
        coloured_.push_back(std::make_unique<Coloured>(q));
        return *coloured_.back();
    }

    void declareLedgers()
    {
        crv::Window& w = window();
        BalanceBackFigures& F = BalBack;
        w.inside(sheet_);
        ledgersTab_ = w.tab("&Accounts Payable and Receivable");
        w.inside(ledgersTab_);
        groupHeader("  Accounts Receivable", 10, 22, 452, 10);
        arGroup_ = w.controls().size(); // the caption bar (the last control); the group is the one before it
        arHeadings_ = headings("Totals");
        arRows_.push_back(row("Accounts Receivable", F.ARTRADEDESC, F.GLARTRADE, F.ARTRADE, &F.ARTRADEDIFF, "ARTRADE"));
        expandable(arRows_.back(), ARQ, "?EXPANDAR", "?EXPANDEDARLIST", "Accounts Receivable Accounts");
        arRows_.push_back(row("Retention Receivable", F.ARRETDESC, F.GLARRET, F.ARRET, &F.ARRETDIFF, "ARRET"));
        arRule_ = w.add(crv::CtlType::Line);
        arRows_.push_back(totals("Total Receivables in GL", "Total Receivables", F.GLARTOTAL, F.ARTOTAL, arScan_, "ARTOTAL"));
        w.ctl(arScan_).label = "?ARTROUBLEBUTTON";

        groupHeader("  Accounts Payable", 10, 0, 452, 10);
        apGroup_ = w.controls().size();
        apHeadings_ = headings("Totals");
        apRows_.push_back(row("Accounts Payable", F.APTRADEDESC, F.GLAPTRADE, F.APTRADE, &F.APTRADEDIFF, "APTRADE"));
        expandable(apRows_.back(), APQ, "?EXPANDAP", "?EXPANDEDAPLIST", "Accounts Payable Accounts");
        apRows_.push_back(row("Subcontracts Payable", F.APSUBDESC, F.GLAPSUB, F.APSUB, &F.APSUBDIFF, "APSUB"));
        expandable(apRows_.back(), SPQ, "?EXPANDSP", "?EXPANDEDSPLIST", "Subcontracts Payable Accounts");
        apRows_.push_back(row("Retention Payable", F.APRETDESC, F.GLAPRET, F.APRET, &F.APRETDIFF, "APRET"));
        apRule_ = w.add(crv::CtlType::Line);
        apRows_.push_back(totals("Total Payables in GL", "Total Payables", F.GLAPTOTAL, F.APTOTAL, apScan_, "APTOTAL"));
        w.ctl(apScan_).label = "?APTROUBLEBUTTON";

        arAging_ = placeButton(w, "Print AR Aging", "?ARAGING", 10, 0, 80, 14);
        apAging_ = placeButton(w, "Print AP Aging", "?APAGING", 94, 0, 80, 14);
        w.ctl(arAging_).alert(crv::key::MouseRight);
        w.ctl(apAging_).alert(crv::key::MouseRight);
        asOfPrompt_ = w.prompt("As of Date");
        placeAt(w, asOfPrompt_, nullptr, 300, 0, 44, 10);
        asOfDate_ = w.spin({ref(asOfDateValue), "LOC:ASOFDATE"}, "@d1b", crv::Number(0), crv::Number(2958465), crv::Number(1));
        placeAt(w, asOfDate_, "?LOC:ASOFDATE", 346, 0, 60, 12);
        w.ctl(asOfPrompt_).hide = w.ctl(asOfDate_).hide = true;
        layoutLedgers();
    }

    // Stacks the rows of the two groups, each detail list taking room under its row while shown.
    void layoutLedgers()
    {
        crv::Window& w = window();
        auto place = [&](int feq, int y, int dy = 0) {
            crv::Control& c = w.ctl(feq);
            w.place(feq, c.x, y + dy, c.width, c.height);
        };
        auto stack = [&](size_t captionBar, std::vector<int>& heads, std::vector<FigureRow>& rows, int rule, int y) {
            const int top = y;
            place(int(captionBar), y + 1);
            y += 14;
            for (int h : heads)
                place(h, y);
            y += 12;
            for (FigureRow& r : rows) {
                if (&r == &rows.back()) {
                    place(rule, y);
                    w.ctl(rule).x = kGlX, w.ctl(rule).width = kSubX + kFigW - kGlX;
                    y += 4;
                }
                for (int c : {r.expand, r.desc, r.gl, r.caption, r.sub, r.diff})
                    if (c)
                        place(c, y);
                if (r.scan)
                    place(r.scan, y, -2);
                y += r.scan ? 14 : 11;
                if (r.list) {
                    place(r.list, y);
                    if (r.listShown)
                        y += 36;
                }
            }
            crv::Control& group = w.ctl(int(captionBar) - 1);
            w.place(int(captionBar) - 1, group.x, top, group.width, y - top + 2);
            return y + 6;
        };
        int y = stack(arGroup_, arHeadings_, arRows_, arRule_, 22);
        y = stack(apGroup_, apHeadings_, apRows_, apRule_, y);
        place(arAging_, y);
        place(apAging_, y);
        place(asOfPrompt_, y, 2);
        place(asOfDate_, y);
    }

    void declareJobs()
    {
        crv::Window& w = window();
        BalanceBackFigures& F = BalBack;
        w.inside(sheet_);
        jobsTab_ = w.tab("&Job Income and Costs");
        w.inside(jobsTab_);
        groupHeader("  Job Income & Job Costs", 10, 22, 452, 10);
        const size_t bar = w.controls().size();
        std::vector<int> heads = headings("Total");
        jobRows_.push_back(row("Job Income", F.JOBINCOMEDESC, F.GLJOBINCOME, F.JOBINCOME, &F.JOBINCOMEDIFF, "JOBINCOME"));
        const int incomeRule = w.add(crv::CtlType::Line);
        jobRows_.push_back(row("Labor Costs", F.JCLABORDESC, F.GLLABOR, F.JCLABOR, &F.LABORDIFF, "JCLABOR"));
        jobRows_.push_back(row("Material Costs", F.JCMATERIALDESC, F.GLMATERIAL, F.JCMATERIAL, &F.MATERIALDIFF, "JCMATERIAL"));
        jobRows_.push_back(row("Subcontract Costs", F.JCSUBDESC, F.GLSUB, F.JCSUB, &F.SUBDIFF, "JCSUB"));
        jobRows_.push_back(row("Equipment Costs", F.JCEQUIPDESC, F.GLEQUIP, F.JCEQUIP, &F.EQUIPDIFF, "JCEQUIP"));
        jobRows_.push_back(row("General Costs", F.JCGENERALDESC, F.GLGENERAL, F.JCGENERAL, &F.GENERALDIFF, "JCGENERAL"));
        jobRows_.push_back(row("Burden Costs", F.JCBURDENDESC, F.GLBURDEN, F.JCBURDEN, &F.BURDENDIFF, "JCBURDEN"));
        const int rule = w.add(crv::CtlType::Line);
        jobRows_.push_back(totals("Total Job Costs in GL", "Total Job Costs", F.GLJCTOTAL, F.JCTOTAL, jcScan_, "JCTOTAL"));
        w.ctl(jcScan_).label = "?JCTROUBLEBUTTON";
        int y = 37;
        for (int h : heads)
            w.place(h, w.ctl(h).x, y, w.ctl(h).width, 9);
        y += 12;
        for (FigureRow& r : jobRows_) {
            if (&r == &jobRows_[1]) {
                w.place(incomeRule, 14, y, 444, 0);
                y += 4;
            }
            if (&r == &jobRows_.back()) {
                w.place(rule, kGlX, y, kSubX + kFigW - kGlX, 0);
                y += 4;
            }
            for (int c : {r.desc, r.gl, r.caption, r.sub, r.diff})
                if (c)
                    w.place(c, w.ctl(c).x, y, w.ctl(c).width, 9);
            if (r.scan)
                w.place(r.scan, kDiffX, y - 2, kDiffW, 13);
            y += r.scan ? 14 : 11;
        }
        w.place(int(bar) - 1, 10, 22, 452, y - 22 + 2);
        (void)bar;
        incomeSummary_ = placeButton(w, "Print Income Summary", "?INCOMESUMMARY", 10, y + 8, 90, 14);
        costSummary_ = placeButton(w, "Print Cost Summary", "?COSTSUMMARY", 104, y + 8, 90, 14);
        w.ctl(incomeSummary_).alert(crv::key::MouseRight);
        w.ctl(costSummary_).alert(crv::key::MouseRight);
    }

    void declareBottom()
    {
        crv::Window& w = window();
        const int prompt = w.prompt("As of Fiscal Period");
        placeAt(w, prompt, nullptr, 8, 266, 68, 10);
        fpTo_ = w.entry({ref(FPTo), "FPTo"}, "@n6b");
        placeAt(w, fpTo_, "?FPTO", 78, 264, 30, 12);
        lookup_ = placeButton(w, "...", "?CALLLOOKUP:FP", 110, 264, 12, 12);
        lookupButton(fpTo_, lookup_);
        const int desc = w.string({ref(FPDESC), "FPDESC"}, "@s50");
        placeAt(w, desc, "?FPDESC", 126, 266, 180, 10);
        periodGroup_ = {prompt, fpTo_, lookup_, desc};

        statements_ = placeButton(w, "View Financial Statement", "?FINANCIALSTATEMENT", 4, 284, 96, 16);
        w.ctl(statements_).disable = !findProcedure("OVFINANCIALSTATEMENTTREE");
        training_ = placeButton(w, "", "?TRAINING", 104, 284, 18, 16);
        w.ctl(training_).icon = "training.ico";
        w.ctl(training_).tip = "Play training video";
        progress_ = w.progress();
        placeAt(w, progress_, "?PERCENTCOMPLETE", 128, 288, 190, 8);
        w.ctl(progress_).hide = true;
        print_ = placeButton(w, "Print", "?PRINT", 330, 284, 44, 16);
        w.ctl(print_).alert(crv::key::MouseRight);
        close_ = placeButton(w, "Close", "?CLOSE", 378, 284, 44, 16);
        w.ctl(close_).isCancel = true;
        helpButton = placeButton(w, "Help", "?HELP", 426, 284, 42, 16);
        w.alert(kCtrlAltD);
    }

    // ---- Acting ----
    void compute()
    {
        crv::Window& w = window();
        crv::Control& bar = w.ctl(progress_);
        bar.hide = false;
        bar.progress = 0;
        w.display(progress_);
        CalcBalanceBack(asOfDateValue, [&](double pct) {
            w.ctl(progress_).progress = crv::Number::fromDouble(pct);
            w.display(progress_);
        });
        w.ctl(progress_).hide = true;
        if (!BalanceBackWarning.blank())
            crv::message(crv::clip(BalanceBackWarning), "", crv::Icon::Exclamation);
        showRows();
        w.display();
    }

    // Rows whose control account is not set stay hidden; differences are red while not zero.
    void showRows()
    {
        crv::Window& w = window();
        const BalanceBackRows& R = BalBackRows;
        auto hideRow = [&](const FigureRow& r, bool hide, bool all = false) {
            for (int c : {r.desc, r.gl, r.diff})
                if (c)
                    w.ctl(c).hide = hide;
            w.ctl(r.sub).hide = hide && all;
            w.ctl(r.caption).hide = hide && all;
        };
        hideRow(arRows_[1], !R.ARRet);
        hideRow(apRows_[1], !R.APSub, true);
        hideRow(apRows_[2], !R.APRet);
        const bool costs[] = {R.JobIncome, R.Labor, R.Material, R.Sub, R.Equip, R.General, R.Burden};
        for (size_t i = 0; i < 7; ++i) {
            const FigureRow& r = jobRows_[i];
            for (int c : {r.gl, r.sub, r.diff})
                w.ctl(c).hide = !costs[i];
            if (i == 6)
                w.ctl(r.caption).hide = w.ctl(r.desc).hide = !costs[i];
        }
        const bool expands[] = {R.ExpandAR, R.ExpandAP, R.ExpandSP};
        FigureRow* rows[] = {&arRows_[0], &apRows_[0], &apRows_[1]};
        for (size_t i = 0; i < 3; ++i) {
            w.ctl(rows[i]->expand).hide = !expands[i] || w.ctl(rows[i]->desc).hide;
            if (!expands[i] && rows[i]->listShown)
                toggleDetail(rows[i]->expand);
        }
        buttonStates();
        for (auto* group : {&arRows_, &apRows_, &jobRows_})
            for (const FigureRow& r : *group)
                if (r.difference)
                    w.ctl(r.diff).font.colour = *r.difference == 0 ? kBlue : kRed;
    }

    // A report whose procedure this installation lacks leaves its button disabled: the agings
    // as of a past period.
    void buttonStates()
    {
        crv::Window& w = window();
        w.ctl(arAging_).disable = w.ctl(apAging_).disable = FPTo != CURRENTFISCALPERIOD;
        w.ctl(print_).disable = w.choice(sheet_) != 3 && !findProcedure("PRINTBALBACK");
    }

    void toggleDetail(int button)
    {
        crv::Window& w = window();
        FigureRow& r = button == arRows_[0].expand ? arRows_[0] : button == apRows_[0].expand ? apRows_[0] : apRows_[1];
        const char* which = button == arRows_[0].expand ? "AR" : button == apRows_[0].expand ? "AP" : "SP";
        r.listShown = !r.listShown;
        w.ctl(r.list).hide = !r.listShown;
        w.ctl(button).icon = r.listShown ? "~browseminus.ico" : "~browseplus.ico";
        w.ctl(button).tip = std::string(r.listShown ? "Hide" : "View") + " detail for multiple " + which + " Accounts";
        layoutLedgers();
        w.display();
    }

    void toggleAsOfDate()
    {
        crv::Window& w = window();
        const bool show = w.ctl(asOfDate_).hide;
        w.ctl(asOfDate_).hide = w.ctl(asOfPrompt_).hide = !show;
        if (!show) {
            asOfDateValue = crv::Date(0);
            compute();
        }
        w.display();
    }

    void acceptPeriod()
    {
        compute();
        // The trial balance follows the period wherever it was typed.
        if (validatePeriod(fpTo_))
            tb_.periodChanged();
        window().display();
    }

    void viewStatements()
    {
        const Procedure tree = findProcedure("OVFINANCIALSTATEMENTTREE");
        if (!tree)
            return;
        DECIMALVARIABLE = int(FPTo);
        tree();
        const int shown = int(crv::Number(DECIMALVARIABLE).toInt());
        if (shown != FPTo) {
            // The figures follow the period the statement showed, so the entry beside them
            // never names another period than theirs.
            FPTo = uint16_t(shown);
            window().post(ev::Accepted, tb_.periodEntry());
            window().post(ev::Accepted, fpTo_);
        }
        window().display();
    }


    void printArAging()
    {
        // The aging as of a past period is a report the receivables module does not offer here.
        if (FPTo != CURRENTFISCALPERIOD)
            return;
        if (ARLIMITS.open() != 0) {
            crv::message(crv::data::errorWithCode() + " Opening ARLimits", "", crv::Icon::None);
            return;
        }
        // ARLIMITS numbers its records itself: the next id after the highest.
        uint32_t id = 0;
        ARLIMITS.set(ARLIMITS.KeyLimitID);
        while (ARLIMITS.next() == 0)
            id = std::max(id, ARL.LimitID);
        ++id;
        ARLIMITS.clear();
        ARL.LimitID = id;
        ARL.Report = "Posted Invoice Analysis";
        ARL.ReportTitle = "Printed From Accounting Overview";
        ARL.UserID = USERID;
        if (ARLIMITS.add() != 0)
            crv::message(crv::data::errorWithCode() + " Inserting ARLimits", "", crv::Icon::None);
        REPORTFILTER = std::to_string(id);
        crvar::PRINTARAGING();
        ARLIMITS.clear();
        ARL.LimitID = id;
        if (ARLIMITS.fetch(ARLIMITS.KeyLimitID) != 0 || ARLIMITS.remove() != 0)
            crv::message(crv::data::errorWithCode() + " Deleting ARLimits", "", crv::Icon::None);
        ARLIMITS.close();
        restorePreview();
    }

    void printApAging()
    {
        if (FPTo != CURRENTFISCALPERIOD)
            return;
        if (APLIMITS.open() != 0) {
            crv::message(crv::data::errorWithCode() + " Opening APLimits", "", crv::Icon::None);
            return;
        }
        APLIMITS.clear();
        if (APLIMITS.primeAutoInc() != 0)
            crv::message(crv::data::errorWithCode() + " Autoincrementing APLimits", "", crv::Icon::None);
        APL.Report = "Posted Invoice Analysis";
        APL.ReportTitle = "Printed From Accounting Overview";
        APL.UserID = USERID;
        APL.PayStatusOpen = 1;
        APL.PayStatusReady = 1;
        APL.LabelFormat = "User";
        if (APLIMITS.add() != 0)
            crv::message(crv::data::errorWithCode() + " Inserting APLimits", "", crv::Icon::None);
        const int32_t id = APL.LimitID;
        REPORTFILTER = std::to_string(id);
        crvap::PRINTAPAGINGSERVER();
        APLIMITS.clear();
        APL.LimitID = id;
        if (APLIMITS.fetch(APLIMITS.KeyLimitID) != 0 || APLIMITS.remove() != 0)
            crv::message(crv::data::errorWithCode() + " Deleting APLimits", "", crv::Icon::None);
        APLIMITS.close();
        restorePreview();
    }

    void printJobSummary(bool costs)
    {
        if (JCLIMITS.open() != 0) {
            crv::message(crv::data::errorWithCode() + " Opening JCLimits", "", crv::Icon::None);
            return;
        }
        JCLIMITS.clear();
        if (JCLIMITS.primeAutoInc() != 0)
            crv::message(crv::data::errorWithCode() + " Autoincrementing JCLimits", "", crv::Icon::None);
        JCL.Report = "Summary Report";
        JCL.ReportTitle = "Printed from Accounting Overview";
        JCL.UserID = USERID;
        JCL.PrintOrder = costs ? "A" : "B";
        if (JCLIMITS.add() != 0)
            crv::message(crv::data::errorWithCode() + " Inserting JCLimits", "", crv::Icon::None);
        const uint32_t id = JCL.LimitID;
        REPORTFILTER = std::to_string(id);
        jobs::useJobReportSource();
        crvjc::PRINTJOBSUMMARYSERVER();
        JCLIMITS.clear();
        JCL.LimitID = id;
        if (JCLIMITS.fetch(JCLIMITS.KeyLimitID) != 0 || JCLIMITS.remove() != 0)
            crv::message(crv::data::errorWithCode() + " Deleting JCLimits", "", crv::Icon::None);
        JCLIMITS.close();
        restorePreview();
    }

public:
    crv::Date asOfDateValue;

private:
    FieldNavigatorClass nav_;
    TrialBalanceTab tb_;
    std::vector<std::unique_ptr<crv::RowSource>> coloured_;
    std::vector<FigureRow> arRows_, apRows_, jobRows_;
    std::vector<int> arHeadings_, apHeadings_, periodGroup_;
    size_t arGroup_ = 0, apGroup_ = 0;
    int arRule_ = 0, apRule_ = 0;
    int sheet_ = 0, ledgersTab_ = 0, jobsTab_ = 0, tbTab_ = 0;
    int arScan_ = 0, apScan_ = 0, jcScan_ = 0, arAging_ = 0, apAging_ = 0, incomeSummary_ = 0, costSummary_ = 0;
    int asOfPrompt_ = 0, asOfDate_ = 0;
    int fpTo_ = 0, lookup_ = 0, statements_ = 0, training_ = 0, progress_ = 0, print_ = 0, close_ = 0;
    bool wasOnTrialBalance_ = false;

};

} // namespace

void OVBalanceBack()
{
    BalanceBack w;
    w.run();
}

} // namespace crvm2
