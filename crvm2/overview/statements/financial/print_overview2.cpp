// The financial overview report: the figures and graphs the overview window computed last,
// printed as they stand (it computes nothing).
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "crvdata/EQCODE.h"
#include "crvdata/EQHEADER.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/report/report_road.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/dashboard/opened_files.h"
#include "crvm2/overview/statements/financial/financial.h"
#include "crvm2/overview/statements/financial/financial_values.h"
#include "crvm2/overview/statements/financial/graphs.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/kits/graph/draw.h"
#include "platform/runtime/files/temp_name.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2 {
namespace {

using namespace crvdata;
using namespace crv::report;
namespace fs = std::filesystem;

constexpr const char* kAmount = "n-19.2";
constexpr const char* kPercent = "n-8.2~%~";
constexpr int kLine = 175;
constexpr int kGraphDpi = 300;

struct Row {
    std::string caption;
    crv::VarRef value;
    std::string picture = kAmount;
    std::string second{}; // a second column's fixed text
    crv::VarRef percent{};
};

class FinancialReport : public ReportRoad {
public:
    explicit FinancialReport(const fs::path& graphFolder)
        : ReportRoad("PrintOverview2", report_, SYSTEMS), folder_(graphFolder)
    {
        defaultPdfName = "Overview Report.pdf";
        report_.jobName = "PrintOverview2";
        report_.font = Font{"Arial", 9};
        report_.detailArea = {750, 1400, 7000, 8900};
        pageHeader();
        figuresBand();
        graphBands();
        jobBand();
    }

protected:
    int openFiles() override
    {
        files_ = std::make_unique<OpenedFiles>(
            std::initializer_list<crv::data::File*>{&EQCODE, &EQHEADER, &GLMASTER, &GLTRANS, &JCCOST, &JCHEADER});
        return 0;
    }
    void closeFiles() override { files_.reset(); }

    void body() override
    {
        PDFFILENAME = (fs::path(std::string(DATAPATH.clip())) / "Overview Report.pdf").string();
        if (REPORTFILTER.clip() != "Financial Overview")
            return;
        const std::string name(UDCOSTTYPE.clip());
        if (!name.empty() && name != "Burden") {
            report_.band("JOBFIGURES")->find("?JOBCOSTBOX9PROMPT")->text = name + " Costs";
            report_.band("JOBFIGURES")->find("?BURDENROW6")->text = name;
        }
        report_.print("FIGURES");
        if (OvPrintGraphs == 1) {
            for (int n : {1, 3, 6, 4})
                drawGraph(n);
            report_.print("GRAPHS");
        }
        report_.print("JOBFIGURES");
        if (OvPrintGraphs == 1) {
            drawGraph(2);
            drawGraph(5);
            report_.print("JOBGRAPHS");
        }
    }

private:
    Control& text(Band& b, const std::string& name, int x, int y, int w, const std::string& t)
    {
        return b.text(name, x, y, w, kLine, t);
    }
    Control& field(Band& b, const std::string& name, int x, int y, int w, crv::VarRef v, const std::string& picture)
    {
        return b.field(name, x, y, w, kLine, v, picture, Align::Right);
    }
    // A framed group of rows; its height.
    int group(Band& b, const std::string& name, int x, int y, int w, const std::string& caption, const std::vector<Row>& rows,
              int captionWidth = 1500)
    {
        const int h = 60 + kLine + int(rows.size()) * kLine + 80;
        b.add(Control(name, ControlType::Box, x, y, w, h));
        text(b, name + "CAPTION", x + 60, y + 40, w - 120, caption).font = Font{"Arial", 9, Black, 700};
        int ly = y + 40 + kLine + 20;
        for (size_t i = 0; i < rows.size(); ++i, ly += kLine) {
            const Row& r = rows[i];
            const std::string n = name + std::to_string(i + 1);
            text(b, n + "PROMPT", x + 60, ly, captionWidth, r.caption);
            field(b, n, x + 60 + captionWidth, ly, 1100, r.value, r.picture);
            if (!r.second.empty())
                text(b, n + "PCT", x + 60 + captionWidth + 1150, ly, 650, r.second).align = Align::Right;
            else if (r.percent.valid())
                field(b, n + "PCT", x + 60 + captionWidth + 1150, ly, 650, r.percent, kPercent);
        }
        return h;
    }

    void pageHeader()
    {
        Band& h = report_.header;
        h.x = 750, h.y = 500, h.w = 7000, h.h = 800;
        Control& company = b(h, "?COMPANYNAME", 0, 0, 5000, crv::ref(COMPANYNAME), "s40");
        company.font = Font{"Arial", 12, Black, 700};
        company.align = Align::Left;
        Control& title = b(h, "?REPORTFILTER", 0, 250, 5000, crv::ref(REPORTFILTER), "s50");
        title.font = Font{"Arial", 11, Black, 700};
        title.align = Align::Left;
        b(h, "?RUNDATE", 5000, 0, 2000, crv::ref(runDate), "D1");
        b(h, "?RUNTIME", 5000, 250, 2000, crv::ref(runTime), "T3");
    }
    Control& b(Band& band, const std::string& name, int x, int y, int w, crv::VarRef v, const std::string& picture)
    {
        return field(band, name, x, y, w, v, picture);
    }

    void figuresBand()
    {
        using crv::ref;
        financial::Figures& F = financial::MOD;
        Band& band = report_.addDetail("FIGURES");
        int y = 0;
        y += group(band, "?BALANCEBOX", 0, y, 7000, "Balance Sheet",
                   {{"Current Assets", ref(F.CURRENTASSETS)},
                    {"Fixed Assets", ref(F.FIXEDASSETS)},
                    {"Other Assets", ref(F.OTHERASSETS)},
                    {"Total Assets", ref(F.TOTALASSETS)},
                    {"Current Liabilities", ref(F.CURRENTLIABILITIES)},
                    {"Long Term Liabilities", ref(F.LONGTERMLIABILITIES)},
                    {"Other Liabilities", ref(F.OTHERLIABILITIES)},
                    {"Total Liabilities", ref(F.TOTALLIABILITIES)},
                    {"Equity", ref(F.EQUITY)},
                    {"Total Liabilities & Equity", ref(F.LIABILITIESANDEQUITY)}}) +
             60;
        y += group(band, "?INCOMEBOX", 0, y, 7000, "Income Statement",
                   {{"Revenue", ref(F.SALES), kAmount, "100.00%"},
                    {"Less Costs", ref(F.COSTS), kAmount, {}, ref(F.COSTPERCENT)},
                    {"Less Indirect Costs", ref(F.INDIRECTCOSTS), kAmount, {}, ref(F.INDIRECTCOSTSPERCENT)},
                    {"Gross Profit", ref(F.GROSSPROFIT), kAmount, {}, ref(F.GROSSPROFITPERCENT)},
                    {"Less Gen & Admin", ref(F.GENADMIN), kAmount, {}, ref(F.GENADMINPERCENT)},
                    {"Operating Profit", ref(F.OPERATINGPROFIT), kAmount, {}, ref(F.OPERATINGPROFITPERCENT)},
                    {"Other Income", ref(F.OTHERINCOME), kAmount, {}, ref(F.OTHERINCOMEPERCENT)},
                    {"Less Other Expenses", ref(F.OTHEREXPENSE), kAmount, {}, ref(F.OTHEREXPENSEPERCENT)},
                    {"Pre-Tax Profit", ref(F.PRETAXPROFIT), kAmount, {}, ref(F.PRETAXPROFITPERCENT)},
                    {"Less Tax", ref(F.TAX), kAmount, {}, ref(F.TAXPERCENT)},
                    {"Net Profit", ref(F.NETPROFIT), kAmount, {}, ref(F.NETPROFITPERCENT)}}) +
             60;
        y += group(band, "?DEBTBOX", 0, y, 7000, "Debt - Equity Ratios",
                   {{"Current Liabilities / Equity", ref(F.CL_EQUITY), "n-7.2", ": 1"},
                    {"Long Term Liabilities / Equity", ref(F.LTL_EQUITY), "n-7.2", ": 1"},
                    {"Total Liabilities / Equity", ref(F.TL_EQUITY), "n-7.2", ": 1"}},
                   3200) +
             60;
        y += group(band, "?LIQUIDBOX", 0, y, 7000, "Liquidity Ratios",
                   {{"Current (Current Assets / Current Liabilities):", ref(F.LIQUID1), "n-7.2", ": 1"},
                    {"Quick (Current Ratio Adjusted for Inventory & Retention):", ref(F.LIQUID2), "n-7.2", ": 1"}},
                   3200);
        band.h = y + 60;
    }

    void jobBand()
    {
        using crv::ref;
        financial::Figures& F = financial::MOD;
        Band& band = report_.addDetail("JOBFIGURES");
        int y = 0;
        // The burden table: cost type, year to date, G&A and indirect shares.
        const int h = 60 + 2 * kLine + 7 * kLine + 2 * kLine + 120;
        band.add(Control("?BURDENBOX", ControlType::Box, 0, y, 7000, h));
        text(band, "?BURDENCAPTION", 60, y + 40, 3400, "Burden as a Percentage Of Costs").font = Font{"Arial", 9, Black, 700};
        text(band, "?BURDENCAPTION2", 3500, y + 40, 3400, "Indirect and G&A Burden as a Percentage Of Costs").font =
            Font{"Arial", 9, Black, 700};
        int ly = y + 40 + kLine + 20;
        text(band, "?COSTTYPEHEAD", 60, ly, 1500, "Cost Type");
        text(band, "?YTDHEAD", 1600, ly, 1600, "Year to Date Costs").align = Align::Right;
        text(band, "?GAHEAD", 3300, ly, 1300, "Gen & Admin %").align = Align::Right;
        text(band, "?IHEAD", 4700, ly, 1300, "Indirect Cost %").align = Align::Right;
        ly += kLine;
        struct BurdenRow {
            const char* caption;
            crv::VarRef ytd, ga, ind;
        };
        const BurdenRow rows[] = {{"Labor", ref(F.YTDLABOR), ref(F.GALABOR), ref(F.ILABOR)},
                                  {"Material", ref(F.YTDMATERIAL), ref(F.GAMATERIAL), ref(F.IMATERIAL)},
                                  {"Subcontract", ref(F.YTDSUBCONTRACT), ref(F.GASUBCONTRACT), ref(F.ISUBCONTRACT)},
                                  {"Equipment", ref(F.YTDEQUIPMENT), ref(F.GAEQUIPMENT), ref(F.IEQUIPMENT)},
                                  {"General", ref(F.YTDGENERAL), ref(F.GAGENERAL), ref(F.IGENERAL)},
                                  {"Burden", ref(F.YTDBURDEN), ref(F.GABURDEN), ref(F.IBURDEN)},
                                  {"Total Costs", ref(F.YTDTOTALCOSTS), ref(F.GATOTAL), ref(F.ITOTAL)}};
        int i = 0;
        for (const BurdenRow& r : rows) {
            const std::string n = std::to_string(++i);
            text(band, "?BURDENROW" + n, 60, ly, 1500, r.caption);
            field(band, "?BURDENYTD" + n, 1600, ly, 1600, r.ytd, "n-19_.2");
            field(band, "?BURDENGA" + n, 3300, ly, 1300, r.ga, kPercent);
            field(band, "?BURDENI" + n, 4700, ly, 1300, r.ind, kPercent);
            ly += kLine;
        }
        text(band, "?GENADMINPROMPT", 60, ly, 2000, "General & Administrative Costs");
        field(band, "?GENADMIN", 1600, ly, 1600, ref(F.GENADMIN), "n-19_.2"), ly += kLine;
        text(band, "?INDIRECTPROMPT", 60, ly, 2000, "Indirect Costs");
        field(band, "?INDIRECT", 1600, ly, 1600, ref(F.INDIRECTCOSTS), "n-19_.2");
        y += h + 60;
        y += group(band, "?JOBCOSTBOX", 0, y, 7000, "Active Job Cost & Billing Totals",
                   {{"Billed to Date", ref(F.TOTALBILLED)},
                    {"Received to Date", ref(F.TOTALRECEIVED)},
                    {"Retained to Date", ref(F.TOTALRETAINED)},
                    {"Labor Costs", ref(F.TOTALLABOR)},
                    {"Material Costs", ref(F.TOTALMATERIALS)},
                    {"Subcontract Costs", ref(F.TOTALSUBCONTRACT)},
                    {"Equipment Costs", ref(F.TOTALEQUIPMENT)},
                    {"General Costs", ref(F.TOTALGENERAL)},
                    {"Burden Costs", ref(F.TOTALBURDEN)},
                    {"Total Job Costs to Date", ref(F.TOTALJOBCOSTS)}}) +
             60;
        y += group(band, "?JOBPROFITBOX", 0, y, 7000, "Active Job Profit Totals",
                   {{"Original Contracts", ref(F.TOTALJOBORIGINALCONTRACTS)},
                    {"Change Orders", ref(F.TOTALCHANGEORDERS)},
                    {"Current Contracts", ref(F.TOTALJOBCONTRACTS)},
                    {"Less Anticipated Costs", ref(F.TOTALPROJECTEDCOST)},
                    {"Anticipated Profit", ref(F.TOTALPROJECTEDPROFIT)},
                    {"x Percent Complete", ref(F.TOTALPERCENTCOMPLETE), kPercent},
                    {"Profit to Date", ref(F.TOTALPROFITTODATE)},
                    {"Profit Percentage Rate", ref(F.TOTALPROFITRATE), kPercent}});
        band.h = y + 60;
    }

    // Two graphs side by side per row: the window's four statement graphs, then its two job graphs.
    void graphBands()
    {
        Band& g = report_.addDetail("GRAPHS", 2 * 2700 + 100);
        const int slots[4][2] = {{0, 0}, {3550, 0}, {0, 2750}, {3550, 2750}};
        for (int i = 0; i < 4; ++i)
            graphSlot(g, i, slots[i][0], slots[i][1]);
        Band& j = report_.addDetail("JOBGRAPHS", 2800);
        graphSlot(j, 4, 0, 0);
        graphSlot(j, 5, 3550, 0);
    }
    void graphSlot(Band& b, int slot, int x, int y)
    {
        const std::string n = std::to_string(slot + 3);
        Control& title = b.add(Control("?GRAPHTITLE" + n, ControlType::String, x, y, 3450, kLine));
        title.align = Align::Center;
        title.font = Font{"Arial", 9, Black, 700};
        b.add(Control("?GRAPH" + n, ControlType::Image, x, y + kLine + 40, 3450, 2450));
        slots_[size_t(slot)] = {&b, b.controls.size() - 2};
    }

    // Report graph n+2 draws window graph n (3 to 8 as 1, 3, 6, 4, then 2, 5).
    void drawGraph(int windowGraph)
    {
        static const int order[6] = {1, 3, 6, 4, 2, 5};
        int slot = 0;
        while (slot < 6 && order[slot] != windowGraph)
            ++slot;
        Band& b = *slots_[size_t(slot)].band;
        Control& title = b.controls[slots_[size_t(slot)].index];
        Control& image = b.controls[slots_[size_t(slot)].index + 1];
        crv::graph::Graph g = financial::overviewGraph(windowGraph);
        g.textPoints = 6;
        g.background = 0xFFFFFF;
        title.text = g.title; // printed as text, so the page reads back
        g.title.clear();
        const int wpx = image.w * kGraphDpi / 1000, hpx = image.h * kGraphDpi / 1000;
        const fs::path file = folder_ / ("graph" + std::to_string(windowGraph) + "-" + std::to_string(++drawn_) + ".png");
        image.text = crv::graph::drawPng(g, file.string(), wpx, hpx, kGraphDpi).empty() ? file.string() : "";
    }

    struct Slot {
        Band* band = nullptr;
        size_t index = 0;
    };
    Report report_;
    fs::path folder_;
    int drawn_ = 0;
    Slot slots_[6]{};
    std::unique_ptr<OpenedFiles> files_;
};

} // namespace

void PrintOverview2()
{
    // The graph pictures outlive the run: the previewer, printer and PDF writer read them after
    // the last band has printed.
    crv::graph::ensureGraphApplication();
    fs::path folder;
    if (crv::IoResult made = crv::makeWorkFolder("financial-", folder); !made) {
        crv::message("Cannot make a work folder for the report: " + made.detail + ".", "Financial Overview",
                     crv::Icon::Exclamation);
        return;
    }
    {
        FinancialReport r(folder);
        r.run();
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}

} // namespace crvm2
