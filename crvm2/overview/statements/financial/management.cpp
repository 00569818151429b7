// The financial overview window: balance sheet, ratios, income statement, burden and job totals
// of one statement format for the current fiscal period, each with its graphs, and the setup of
// the lines its categories come from.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "crvdata/GLSTMT.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/picture_point.h"
#include "crvm2/frame/field_navigator.h"
#include "crvm2/frame/print_menu.h"
#include "crvm2/frame/report/report_road.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/dashboard/opened_files.h"
#include "crvm2/overview/statements/financial/assignment.h"
#include "crvm2/overview/statements/financial/figures.h"
#include "crvm2/overview/statements/financial/financial.h"
#include "crvm2/overview/statements/financial/financial_values.h"
#include "crvm2/overview/statements/financial/graphs.h"
#include "crvm2/overview/statements/financial/layout_reads.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/kits/graph/clicked.h"
#include "platform/kits/graph/draw.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/files/temp_name.h"
#include "platform/runtime/queue/queue.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/threads.h"
#include "platform/siblings/crvmisc/play_training.h"

namespace crvm2 {
namespace {

using namespace crvdata;
using financial::Block;
namespace fs = std::filesystem;
namespace ev = crv::event;

// Pixels of a drawn graph per dialog unit: drawn larger than the screen for sharpness.
constexpr double kPxX = 3.0, kPxY = 3.25, kGraphDpi = 96 * kPxX / 1.6;
constexpr const char* kTitle = "Financial Overview";

class ManagementWindow : public crv::WindowManager {
public:
    ManagementWindow() : WindowManager("OVManagement", kTitle), nav_(window())
    {
        helpPage = "html/OV_Financial_Overview.htm";
        declare();
        addService(nav_);
    }

    int init() override
    {
        const int r = WindowManager::init();
        files_ = std::make_unique<OpenedFiles>(std::initializer_list<crv::data::File*>{&SYSTEMS, &GLSTMT});
        return r;
    }

    void open() override
    {
        crv::Window& w = window();
        w.ctl(print_).alert(crv::key::MouseRight);
        SYSTEMS.clear();
        SYSTEMS.set();
        if (SYSTEMS.next() != 0)
            SYSTEMS.clear();
        multiple_ = SYS.MULTIPLESTATEMENTS == 1;
        w.ctl(formatList_).hide = !multiple_;
        w.ctl(formatPrompt_).hide = !multiple_;
        if (multiple_)
            chooseFirstFormat();
        else
            format_ = 1;
        burdenCaptions();
        WindowManager::open();
        if (multiple_ && block_[financial::CurrentAssets] == 0) {
            MOD_CurrentFormat = format_;
            SetupOverview();
            block_ = financial::blockOf(SYS);
            saveFormatBlock();
        } else if (!multiple_ && SYS.OVCURRENTASSETS == 0) {
            MOD_CurrentFormat = 1;
            SetupOverview();
        }
        compute();
    }

    void ask() override
    {
        CloseAllThread = uint8_t(crv::thread() & 0xFF);
        WindowManager::ask();
        CloseAllThread = 0;
    }

    int kill() override
    {
        const int r = WindowManager::kill();
        files_.reset();
        std::error_code ec;
        if (!folder_.empty())
            fs::remove_all(folder_, ec);
        return r;
    }

    int takeWindowEvent() override
    {
        if (event() == ev::CloseWindow)
            financial::clearBalanceSheet();
        return WindowManager::takeWindowEvent();
    }

    int takeFieldEvent() override
    {
        if (event() == ev::AlertKey && field() == print_ && keyCode() == crv::key::MouseRight) {
            printMenu();
        } else if (event() == ev::MouseDown) {
            for (size_t i = 0; i < graphs_.size(); ++i) {
                GraphArea& a = graphs_[i];
                if (field() != a.region)
                    continue;
                // A click only notes the point: the overview opens nothing from its graphs.
                const PicturePoint at = pointInPicture(window(), a.region, widthPx(a), heightPx(a));
                clicked_[i].click(a.graph, widthPx(a), heightPx(a), at.x, at.y, kGraphDpi);
            }
        }
        return WindowManager::takeFieldEvent();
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
            printOverview();
        } else if (f == training_) {
            crvmisc::PLAYTRAINING("CNFinOv"); // tells the user itself when no video is installed
            w.pressKey(crv::key::Tab);
        } else if (f == assign_) {
            assignAccounts();
        }
        return WindowManager::takeAccepted();
    }

    int takeNewSelection() override
    {
        if (field() == formatList_) {
            const size_t row = window().choice(formatList_);
            if (row && formats_.get(row) == 0) {
                GLSTMT.clear();
                GLS.StatementID = formats_.STATEMENTID;
                if (GLSTMT.fetch(GLSTMT.KeyStatementID) == 0) {
                    format_ = GLS.StatementID;
                    block_ = financial::blockOf(GLS);
                    compute();
                }
            }
        }
        return WindowManager::takeNewSelection();
    }

private:
    struct GraphArea {
        int number = 0, image = 0, region = 0;
        crv::graph::Graph graph;
    };

    // --- declaring -------------------------------------------------------------------------

    int at(int feq, const std::string& label, int x, int y, int wd, int ht)
    {
        if (!label.empty())
            window().ctl(feq).label = label;
        window().place(feq, x, y, wd, ht);
        return feq;
    }
    // A caption and its figure on one row of a tab.
    void figure(const std::string& caption, const std::string& name, crv::VarRef v, const char* picture, int x, int y,
                int captionWidth = 96, int valueWidth = 70, int* captionFeq = nullptr)
    {
        crv::Window& w = window();
        const int p = at(w.prompt(caption), "?" + name + ":PROMPT", x, y, captionWidth, 10);
        if (captionFeq)
            *captionFeq = p;
        at(w.string({v, name}, picture), "?" + name, x + captionWidth, y, valueWidth, 10);
    }
    void ratioRow(const std::string& caption, const std::string& name, crv::VarRef v, int x, int y)
    {
        crv::Window& w = window();
        at(w.prompt(caption), "?" + name + ":PROMPT", x, y, 200, 10);
        at(w.string({v, name}, "@n-7.2"), "?" + name, x + 200, y, 36, 10);
        at(w.prompt(": 1"), "", x + 238, y, 14, 10);
    }
    void graph(int n, int x, int y, int wd, int ht)
    {
        crv::Window& w = window();
        GraphArea& a = graphs_[size_t(n - 1)];
        a.number = n;
        a.image = at(w.image(""), "?ThisGraph" + std::to_string(n) + "IMAGE", x, y, wd, ht);
        a.region = at(w.region(), "?ThisGraph" + std::to_string(n), x, y, wd, ht);
        clicked_[size_t(n - 1)].bind("ThisGraph" + std::to_string(n));
    }

    void declare()
    {
        using crv::ref;
        financial::Figures& F = financial::MOD;
        crv::Window& w = window();
        w.icon = "MTOOLS.ICO";
        w.width = 440;
        w.height = 262;
        const int sheet = at(w.sheet(), "?SHEET1", 4, 4, 432, 232);
        auto tab = [&](const char* caption) {
            w.inside(sheet);
            const int t = w.tab(caption);
            w.inside(t);
            return t;
        };
        const int x = 12, top = 26, step = 13;
        const char* pic = "@n-19.2";
        const char* pct = "@n-8.2~%~";

        tab("Balance Sheet");
        int y = top;
        figure("Current Assets", "MOD:CURRENTASSETS", ref(F.CURRENTASSETS), pic, x, y), y += step;
        figure("Fixed Assets", "MOD:FIXEDASSETS", ref(F.FIXEDASSETS), pic, x, y), y += step;
        figure("Total Assets", "MOD:TOTALASSETS", ref(F.TOTALASSETS), pic, x, y), y += step + 6;
        figure("Current Liabilities", "MOD:CURRENTLIABILITIES", ref(F.CURRENTLIABILITIES), pic, x, y), y += step;
        figure("Long Term Liabilities", "MOD:LONGTERMLIABILITIES", ref(F.LONGTERMLIABILITIES), pic, x, y), y += step;
        figure("Total Liabilities", "MOD:TOTALLIABILITIES", ref(F.TOTALLIABILITIES), pic, x, y), y += step + 6;
        figure("Total Equity", "MOD:EQUITY", ref(F.EQUITY), pic, x, y), y += step;
        figure("Total Liabilities && Equity", "MOD:LIABILITIESANDEQUITY", ref(F.LIABILITIESANDEQUITY), pic, x, y);
        graph(1, 186, 22, 244, 104);
        graph(3, 186, 128, 244, 104);

        const int ratios = tab("Ratios");
        const int debt = at(w.group("Debt - Equity Ratios"), "?DEBTGROUP", x, 24, 276, 58);
        w.inside(debt);
        ratioRow("Current Liabilities / Equity:", "MOD:CL_EQUITY", ref(F.CL_EQUITY), x + 8, 38);
        ratioRow("Long Term Liabilities / Equity:", "MOD:LTL_EQUITY", ref(F.LTL_EQUITY), x + 8, 51);
        ratioRow("Total Liabilities / Equity:", "MOD:TL_EQUITY", ref(F.TL_EQUITY), x + 8, 64);
        w.inside(ratios);
        const int liquid = at(w.group("Liquidity Ratios"), "?LIQUIDGROUP", x, 90, 276, 46);
        w.inside(liquid);
        ratioRow("Current (Current Assets / Current Liabilities):", "MOD:LIQUID1", ref(F.LIQUID1), x + 8, 104);
        ratioRow("Quick (Current Ratio Adjusted for Inventory && Retention):", "MOD:LIQUID2", ref(F.LIQUID2), x + 8, 117);

        tab("Income Statement");
        struct IncomeRow {
            const char* caption;
            const char* name;
            crv::VarRef amount;
            const char* pname;
            crv::VarRef percent;
        };
        const IncomeRow rows[] = {
            {"Revenue", "MOD:SALES", ref(F.SALES), nullptr, {}},
            {"Less Costs", "MOD:COSTS", ref(F.COSTS), "MOD:COSTPERCENT", ref(F.COSTPERCENT)},
            {"Less Indirect Costs", "MOD:INDIRECTCOSTS", ref(F.INDIRECTCOSTS), "MOD:INDIRECTCOSTSPERCENT",
             ref(F.INDIRECTCOSTSPERCENT)},
            {"Gross Profit", "MOD:GROSSPROFIT", ref(F.GROSSPROFIT), "MOD:GROSSPROFITPERCENT", ref(F.GROSSPROFITPERCENT)},
            {"Less Gen && Admin", "MOD:GENADMIN", ref(F.GENADMIN), "MOD:GENADMINPERCENT", ref(F.GENADMINPERCENT)},
            {"Less Miscellaneous", "MOD:MISCELLANEOUS", ref(F.MISCELLANEOUS), "MOD:MISCELLANEOUSPERCENT",
             ref(F.MISCELLANEOUSPERCENT)},
            {"Operating Profit", "MOD:OPERATINGPROFIT", ref(F.OPERATINGPROFIT), "MOD:OPERATINGPROFITPERCENT",
             ref(F.OPERATINGPROFITPERCENT)},
            {"Other Income", "MOD:OTHERINCOME", ref(F.OTHERINCOME), "MOD:OTHERINCOMEPERCENT", ref(F.OTHERINCOMEPERCENT)},
            {"Less Other Expenses", "MOD:OTHEREXPENSE", ref(F.OTHEREXPENSE), "MOD:OTHEREXPENSEPERCENT",
             ref(F.OTHEREXPENSEPERCENT)},
            {"Pre-Tax Profit", "MOD:PRETAXPROFIT", ref(F.PRETAXPROFIT), "MOD:PRETAXPROFITPERCENT",
             ref(F.PRETAXPROFITPERCENT)},
            {"Less Tax", "MOD:TAX", ref(F.TAX), "MOD:TAXPERCENT", ref(F.TAXPERCENT)},
            {"Net Profit", "MOD:NETPROFIT", ref(F.NETPROFIT), "MOD:NETPROFITPERCENT", ref(F.NETPROFITPERCENT)},
        };
        y = top;
        for (const IncomeRow& r : rows) {
            figure(r.caption, r.name, r.amount, "@n-18.2", x, y, 72, 70);
            if (r.pname)
                at(w.string({r.percent, r.pname}, pct), std::string("?") + r.pname, x + 144, y, 34, 10);
            else
                at(w.string("100.00%"), "?REVENUEPERCENT", x + 144, y, 34, 10);
            y += 15;
        }
        graph(6, 196, 22, 234, 104);
        graph(4, 196, 128, 234, 104);

        tab("Burden Percentages");
        at(w.prompt("Burden as a Percentage Of Costs"), "?BURDENHEADING", x, 24, 200, 10);
        at(w.prompt("Cost Type"), "?COSTTYPEHEADING", x, 38, 70, 10);
        at(w.prompt("Year to Date Costs"), "?YTDHEADING", x + 80, 38, 74, 10);
        at(w.prompt("Gen && Admin %"), "?GAHEADING", x + 164, 38, 56, 10);
        at(w.prompt("Indirect Cost %"), "?IHEADING", x + 226, 38, 60, 10);
        struct BurdenRow {
            const char* caption;
            const char* key;
            crv::VarRef ytd, ga, ind;
        };
        const BurdenRow burden[] = {
            {"Labor", "LABOR", ref(F.YTDLABOR), ref(F.GALABOR), ref(F.ILABOR)},
            {"Material", "MATERIAL", ref(F.YTDMATERIAL), ref(F.GAMATERIAL), ref(F.IMATERIAL)},
            {"Subcontract", "SUBCONTRACT", ref(F.YTDSUBCONTRACT), ref(F.GASUBCONTRACT), ref(F.ISUBCONTRACT)},
            {"Equipment", "EQUIPMENT", ref(F.YTDEQUIPMENT), ref(F.GAEQUIPMENT), ref(F.IEQUIPMENT)},
            {"General", "GENERAL", ref(F.YTDGENERAL), ref(F.GAGENERAL), ref(F.IGENERAL)},
            {"Burden", "BURDEN", ref(F.YTDBURDEN), ref(F.GABURDEN), ref(F.IBURDEN)},
            {"Total Costs", "TOTAL", ref(F.YTDTOTALCOSTS), ref(F.GATOTAL), ref(F.ITOTAL)},
        };
        y = 52;
        for (const BurdenRow& b : burden) {
            const std::string k = b.key;
            const int caption = at(w.prompt(b.caption), "?" + k + ":PROMPT", x, y, 78, 10);
            if (k == "BURDEN")
                burdenCaption_ = caption;
            const std::string ytd = k == "TOTAL" ? "MOD:YTDTOTALCOSTS" : "MOD:YTD" + k;
            at(w.string({b.ytd, ytd}, "@n-18.2"), "?" + ytd, x + 80, y, 74, 10);
            at(w.string({b.ga, "MOD:GA" + k}, pct), "?MOD:GA" + k, x + 170, y, 40, 10);
            at(w.string({b.ind, "MOD:I" + k}, pct), "?MOD:I" + k, x + 232, y, 40, 10);
            y += 13;
        }
        y += 8;
        figure("General && Administrative Costs", "MOD:GENADMIN2", ref(F.GENADMIN), "@n-15.2", x, y, 120, 60), y += 13;
        figure("Indirect Costs", "MOD:INDIRECTCOSTS2", ref(F.INDIRECTCOSTS), "@n-15.2", x, y, 120, 60);

        tab("Job Profit Totals");
        y = top;
        figure("Original Contracts", "TOTALJOBORIGINALCONTRACTS", ref(F.TOTALJOBORIGINALCONTRACTS), pic, x, y), y += step;
        figure("Change Orders", "TOTALCHANGEORDERS", ref(F.TOTALCHANGEORDERS), pic, x, y), y += step;
        figure("Current Contracts", "TOTALJOBCONTRACTS", ref(F.TOTALJOBCONTRACTS), pic, x, y), y += step;
        figure("Less Anticipated Costs", "TOTALPROJECTEDCOST", ref(F.TOTALPROJECTEDCOST), pic, x, y), y += step;
        figure("Anticipated Profit", "TOTALPROJECTEDPROFIT", ref(F.TOTALPROJECTEDPROFIT), pic, x, y), y += step;
        figure("x Percent Complete", "TOTALPERCENTCOMPLETE", ref(F.TOTALPERCENTCOMPLETE), pct, x, y), y += step;
        figure("Profit to Date", "TOTALPROFITTODATE", ref(F.TOTALPROFITTODATE), pic, x, y), y += step;
        figure("Profit Percentage Rate", "TOTALPROFITRATE", ref(F.TOTALPROFITRATE), pct, x, y);
        graph(2, 186, 22, 244, 210);

        tab("Job Cost && Billing Totals");
        y = top;
        const char* jpic = "@n-18.2";
        figure("Billed to Date", "TOTALBILLED", ref(F.TOTALBILLED), jpic, x, y), y += step;
        figure("Received to Date", "TOTALRECEIVED", ref(F.TOTALRECEIVED), jpic, x, y), y += step;
        figure("Retained to Date", "TOTALRETAINED", ref(F.TOTALRETAINED), jpic, x, y), y += step + 6;
        figure("Labor Costs", "TOTALLABOR", ref(F.TOTALLABOR), jpic, x, y), y += step;
        figure("Material Costs", "TOTALMATERIALS", ref(F.TOTALMATERIALS), jpic, x, y), y += step;
        figure("Subcontract Costs", "TOTALSUBCONTRACT", ref(F.TOTALSUBCONTRACT), jpic, x, y), y += step;
        figure("Equipment Costs", "TOTALEQUIPMENT", ref(F.TOTALEQUIPMENT), jpic, x, y), y += step;
        figure("General Costs", "TOTALGENERAL", ref(F.TOTALGENERAL), jpic, x, y), y += step;
        figure("Burden Costs", "TOTALBURDEN", ref(F.TOTALBURDEN), jpic, x, y, 96, 70, &burdenCostsCaption_), y += step + 6;
        figure("Total Job Costs to Date", "TOTALJOBCOSTS", ref(F.TOTALJOBCOSTS), jpic, x, y);
        graph(5, 186, 22, 244, 210);

        // Below the sheet.
        w.inside(0);
        training_ = at(w.button(""), "?TRAINING", 6, 242, 16, 15);
        w.ctl(training_).icon = "training.ico";
        w.ctl(training_).tip = "Play training video";
        formatPrompt_ = at(w.prompt("Statement Format"), "?FORMATPROMPT", 28, 245, 60, 10);
        formatList_ = at(w.dropList({crv::ref(formatChoice_), "?FORMATLIST"}, ""), "?FORMATLIST", 90, 243, 130, 12);
        crv::Control& list = w.ctl(formatList_);
        list.hasFromItems = false;
        list.from = &formats_;
        list.setFormat("200L(2)@s50@");
        assign_ = at(w.button("&Assign Accounts"), "?ASSIGN", 226, 242, 66, 15);
        print_ = at(w.button("&Print"), "?PRINT", 296, 242, 44, 15);
        close_ = at(w.button("&Close"), "?CLOSE", 344, 242, 44, 15);
        w.ctl(close_).isCancel = true;
        help_ = at(w.button("&Help"), "?HELP", 392, 242, 44, 15);
    }

    // --- opening ---------------------------------------------------------------------------

    // The first of the company's own formats; a new "Standard Financial Statement" with the
    // company's assignments when there is none.
    void chooseFirstFormat()
    {
        const Block company = financial::blockOf(SYS);
        bool found = false;
        GLSTMT.clear();
        GLSTMT.set();
        while (GLSTMT.next() == 0) {
            if (GLS.MultiCompany != 0)
                continue;
            if (!found) {
                found = true;
                format_ = GLS.StatementID;
                block_ = financial::blockOf(GLS);
                if (!financial::assigned(block_))
                    block_ = company; // in memory only, unless the setup below has to run
            }
        }
        financial::fillFormats(formats_, false);
        if (!found)
            addStandardFormat(company);
        window().ctl(formatList_).selected = formats_.records() ? 1 : 0;
    }

    void addStandardFormat(const Block& company)
    {
        uint16_t next = 1;
        GLSTMT.clear();
        GLSTMT.set(GLSTMT.KeyStatementID);
        while (GLSTMT.next() == 0)
            if (GLS.StatementID >= next)
                next = uint16_t(GLS.StatementID + 1);
        if (next == 0) {
            crv::message(crv::data::error() + " Autoincrementing GLStmt", kTitle, crv::Icon::Exclamation);
            return;
        }
        GLSTMT.clear();
        GLS.StatementID = next;
        GLS.Description = "Standard Financial Statement";
        GLS.MultiCompany = 0;
        financial::setBlock(GLS, company);
        if (GLSTMT.add() != 0) {
            crv::message(crv::data::error() + " Inserting GLStmt", kTitle, crv::Icon::Exclamation);
            return;
        }
        format_ = next;
        block_ = company;
        financial::fillFormats(formats_, false);
    }

    // The chosen format keeps the assignments the opening gave it. Read afresh, so that what
    // another station saved meanwhile in the rest of the record stays.
    void saveFormatBlock()
    {
        GLSTMT.clear();
        GLS.StatementID = format_;
        if (GLSTMT.fetch(GLSTMT.KeyStatementID) != 0 || (financial::setBlock(GLS, block_), GLSTMT.put()) != 0)
            crv::message(crv::data::error() + " Saving GLStmt", kTitle, crv::Icon::Exclamation);
    }

    void burdenCaptions()
    {
        const std::string name(UDCOSTTYPE.clip());
        if (name.empty() || name == "Burden")
            return;
        // A caption shows its text as declared: both change together.
        for (auto [feq, text] : {std::pair{burdenCaption_, name}, std::pair{burdenCostsCaption_, name + " Costs"}}) {
            window().ctl(feq).text = text;
            window().ctl(feq).shown = text;
        }
    }

    // --- figures and graphs ----------------------------------------------------------------

    void compute()
    {
        financial::computeFigures(format_, block_);
        refresh();
    }

    void refresh()
    {
        crv::Window& w = window();
        w.display();
        if (folder_.empty() && !crv::makeWorkFolder("financial-", folder_))
            folder_.clear();
        for (GraphArea& a : graphs_) {
            a.graph = financial::overviewGraph(a.number);
            crv::Control& image = w.ctl(a.image);
            image.text.clear();
            if (!folder_.empty()) {
                const fs::path file = folder_ / ("graph" + std::to_string(a.number) + "-" + std::to_string(++drawn_) + ".png");
                if (crv::graph::drawPng(a.graph, file.string(), widthPx(a), heightPx(a), kGraphDpi).empty())
                    image.text = file.string();
            }
            w.display(a.image);
        }
    }

    // --- buttons ---------------------------------------------------------------------------

    void printMenu() { offerPrintMenu(window(), print_); }

    void printOverview()
    {
        REPORTFILTER = "Financial Overview";
        const int answer = crv::message("Do you wish to include graphs in your printout?", "Include Graphs?",
                                        crv::Icon::Question, "&Yes|&No|&Cancel");
        if (answer == 1 || answer == 2) {
            OvPrintGraphs = answer == 1 ? 1 : 0;
            callReport(PrintOverview2);
        }
        if (GLO_PRINTPREVIEW == 0)
            GLO_PRINTPREVIEW = 1;
    }

    void assignAccounts()
    {
        SYSTEMS.clear();
        SYSTEMS.set();
        if (SYSTEMS.next() != 0)
            SYSTEMS.clear();
        MOD_CurrentFormat = multiple_ ? format_ : 1;
        SetupOverview();
        if (multiple_) {
            // What the setup saved for the format; a closed setup saved nothing.
            GLSTMT.clear();
            GLS.StatementID = format_;
            if (GLSTMT.fetch(GLSTMT.KeyStatementID) == 0)
                block_ = financial::blockOf(GLS);
        }
        compute();
    }

    int widthPx(const GraphArea& a) { return int(window().ctl(a.region).width * kPxX); }
    int heightPx(const GraphArea& a) { return int(window().ctl(a.region).height * kPxY); }

    FieldNavigatorClass nav_;
    std::unique_ptr<OpenedFiles> files_;
    std::array<GraphArea, 6> graphs_{};
    std::array<crv::graph::Clicked, 6> clicked_{};
    crv::Queue<financial::FormatRow> formats_;
    crv::Str<50> formatChoice_;
    Block block_{};
    uint16_t format_ = 1;
    bool multiple_ = false;
    fs::path folder_;
    int print_ = 0, close_ = 0, help_ = 0, assign_ = 0, training_ = 0, formatPrompt_ = 0, formatList_ = 0;
    int burdenCaption_ = 0, burdenCostsCaption_ = 0, drawn_ = 0;
};

} // namespace

void OVManagement()
{
    crv::graph::ensureGraphApplication();
    ManagementWindow w;
    w.run();
}

} // namespace crvm2
