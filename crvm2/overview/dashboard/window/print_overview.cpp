// The overview report: the figures the overview window shows (the whole company, receivables
// only or payables only), optionally followed by its graphs, or one ledger transaction in full.
// The figures are printed as the window's last refresh left them; only the graph series and the
// transaction's look-ups are read here.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "crvdata/EQCODE.h"
#include "crvdata/EQHEADER.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/report/report_road.h"
#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/dashboard/opened_files.h"
#include "crvm2/overview/dashboard/window/graph_objects.h"
#include "crvm2/overview/dashboard/window/overview_window.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/kits/graph/draw.h"
#include "platform/runtime/files/temp_name.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/threads.h"

namespace crvm2 {
namespace {

using namespace crvdata;
using namespace crv::report;
namespace fs = std::filesystem;

constexpr const char* kAmount = "n-19.2";
constexpr int kLine = 175;     // one line of the report font
constexpr int kGraphDpi = 300; // graphs are drawn at print resolution

// The transaction detail's own fields.
struct Detail {
    crv::Str<6> CREDITDEBIT;
    crv::Str<50> ACCOUNTNAME;
    crv::Str<20> SUBSIDIARY1;
    crv::Str<15> SUBSIDIARY1CODE;
    crv::Str<50> SUBSIDIARY1DESC;
    crv::Str<20> SUBSIDIARY2;
    crv::Str<15> SUBSIDIARY2CODE;
    crv::Str<50> SUBSIDIARY2DESC;
    crv::Str<5> SUBSIDIARY3;
    crv::Str<1> SUBSIDIARY3CODE;
    crv::Str<6> SUBSIDIARY4;
    crv::Str<3> SUBSIDIARY4CODE;
    crv::Str<10> QUANTITYPROMPT;
    crv::Str<10> UNITPROMPT;
    crv::Str<1> subsidiaryKind; // the option group's value: N none, J, E, I
    crv::Str<1> clearedKind;    // N outstanding, M marked, C cleared
};

struct Row {
    std::string caption;
    crv::VarRef value;
    std::string picture = kAmount;
};

class OverviewReport : public ReportRoad {
public:
    explicit OverviewReport(const fs::path& graphFolder)
        : ReportRoad("PrintOverview", report_, SYSTEMS), folder_(graphFolder)
    {
        defaultPdfName = "Overview Report.pdf";
        report_.jobName = "PrintOverview";
        report_.font = Font{"Arial Narrow", 10};
        report_.detailArea = {750, 1500, 7000, 8750};
        pageHeader();
        topLine();
        ledgerBoxes();
        companyBox();
        transactionDetail();
        graphBands();
    }

protected:
    int openFiles() override
    {
        files_ = std::make_unique<OpenedFiles>(std::initializer_list<crv::data::File*>{
            &GLTRANS, &GLMASTER, &JCCOST, &JCHEADER, &EQHEADER, &EQCODE});
        return 0;
    }
    void closeFiles() override { files_.reset(); }

    void body() override
    {
        const std::string filter(REPORTFILTER.clip());
        if (filter == "Company Overview") {
            const std::string mode(ACCOUNTFIELD.clip());
            if (mode == "R") {
                REPORTFILTER = "Accounts Receivable Overview";
                report_.print("AROVERVIEW");
            } else if (mode == "P") {
                REPORTFILTER = "Accounts Payable Overview";
                report_.print("APOVERVIEW");
            } else {
                for (const char* band : {"TOPLINE", "AROVERVIEW", "APOVERVIEW", "COMPANYOVERVIEW"})
                    report_.print(band);
            }
            if (OvPrintGraphs == 1)
                graphs(mode);
        } else if (filter == "Overview Transaction Detail") {
            transaction();
        }
    }

private:
    Control& text(Band& b, const std::string& name, int x, int y, int w, const std::string& t)
    {
        return b.text(name, x, y, w, kLine, t);
    }
    Control& field(Band& b, const std::string& name, int x, int y, int w, crv::VarRef v, const std::string& picture,
                   Align align = Align::Left)
    {
        return b.field(name, x, y, w, kLine, v, picture, align);
    }

    // A framed box with its caption and lines of caption and value; its height.
    int box(Band& b, const std::string& name, int x, int y, int w, const std::string& caption, const std::vector<Row>& rows,
            int ruleAfter = -1)
    {
        const int h = 60 + kLine + int(rows.size()) * kLine + 80;
        b.add(Control(name, ControlType::Box, x, y, w, h));
        Control& head = text(b, name + "CAPTION", x + 60, y + 40, w - 120, caption);
        head.font = Font{"Arial Narrow", 10, Black, 700};
        int ly = y + 40 + kLine + 20;
        for (size_t i = 0; i < rows.size(); ++i, ly += kLine) {
            const Row& r = rows[i];
            const std::string n = name + std::to_string(i + 1);
            text(b, "?" + n + "PROMPT", x + 60, ly, w / 2, r.caption);
            field(b, "?" + n, x + w / 2 - 200, ly, w / 2 + 140, r.value, r.picture, Align::Right);
            if (int(i) == ruleAfter)
                b.add(Control("?" + n + "RULE", ControlType::Line, x + w / 2, ly + kLine - 10, w / 2 - 60, 0));
        }
        return h;
    }

    void pageHeader()
    {
        Band& h = report_.header;
        h.x = 750, h.y = 500, h.w = 7000, h.h = 1000;
        Control& company = field(h, "?COMPANYNAME", 0, 0, 5000, crv::ref(COMPANYNAME), "s40");
        company.font = Font{"Arial Narrow", 12, Black, 700};
        field(h, "?REPORTFILTER", 0, 250, 5000, crv::ref(REPORTFILTER), "s50").font = Font{"Arial Narrow", 11, Black, 700};
        field(h, "?RUNDATE", 5000, 0, 2000, crv::ref(runDate), "D1", Align::Right);
        field(h, "?RUNTIME", 5000, 250, 2000, crv::ref(runTime), "T3", Align::Right);
    }

    void topLine()
    {
        OverviewFigures& F = figuresInUse();
        Band& b = report_.addDetail("TOPLINE", 781);
        const int w = 2333;
        box(b, "?CASHBOX", 0, 0, w - 40, "Cash",
            {{"Cash Balance", crv::ref(F.CASHBALANCE)}, {"Ratio   AR+Cash : AP", crv::ref(F.RATIO), "s15"}});
        box(b, "?CREDITBOX", w, 0, w - 40, "Credit Cards", {{"Total Balance", crv::ref(F.CREDITCARDBALANCE)}});
        const int px = 2 * w;
        b.add(Control("?PROFITBOX", ControlType::Box, px, 0, w - 40, 60 + kLine * 3 + 80));
        field(b, "?PROFITPROMPT", px + 60, 40, w - 160, crv::ref(F.PROFITPROMPT), "s40").font = Font{"Arial Narrow", 10, Black, 700};
        text(b, "?YTDPROFITPROMPT", px + 60, 40 + kLine + 20, w / 2, "YTD Profit");
        field(b, "?YTDPROFIT", px + w / 2 - 200, 40 + kLine + 20, w / 2 + 140, crv::ref(F.YTDPROFIT), kAmount, Align::Right);
    }

    void ledgerBoxes()
    {
        OverviewFigures& F = figuresInUse();
        Band& ar = report_.addDetail("AROVERVIEW");
        ar.w = 2333;
        box(ar, "?ARBOX", 0, 0, 2293, "Accounts Receivable",
            {{"A/R Balance", crv::ref(F.CURRENTARBALANCE)},
             {"Open Retention", crv::ref(F.RETENTIONRECEIVABLE)},
             {"Total Receivables", crv::ref(F.TOTALRECEIVABLES)},
             {"MTD Receipts", crv::ref(F.MTDRECEIPTS)},
             {"MTD Billings", crv::ref(F.MTDSALES)},
             {"YTD Billings", crv::ref(F.YTDSALES)},
             {"Current", crv::ref(F.ARAGINGCURRENT)}},
            1);
        // The aging lines take their captions from the company's aging days.
        crv::Str<12>* descs[5] = {&F.AGING1DESC, &F.AGING2DESC, &F.AGING3DESC, &F.AGING4DESC, &F.AGING5DESC};
        Money* aging[5] = {&F.ARAGING1, &F.ARAGING2, &F.ARAGING3, &F.ARAGING4, &F.ARAGING5};
        Control& frame = ar.controls.front();
        int ly = 40 + kLine + 20 + 7 * kLine;
        for (int i = 0; i < 5; ++i, ly += kLine) {
            const std::string n = std::to_string(i + 1);
            field(ar, "?AGING" + n + "DESC", 60, ly, 1146, crv::ref(*descs[i]), "s12");
            field(ar, "?ARAGING" + n, 2293 / 2 - 200, ly, 2293 / 2 + 140, crv::ref(*aging[i]), kAmount, Align::Right);
        }
        frame.h = ly + 80;

        Band& ap = report_.addDetail("APOVERVIEW");
        ap.w = 2333;
        box(ap, "?APBOX", 0, 0, 2293, "Accounts Payable",
            {{"A/P Balance", crv::ref(F.CURRENTAPBALANCE)},
             {"Open Retention", crv::ref(F.CURRENTRETENTION)},
             {"Total Payables", crv::ref(F.CURRENTTOTAL)},
             {"Discounts Available", crv::ref(F.APDISCOUNT)},
             {"Current", crv::ref(F.APAGINGCURRENT)},
             {"Due 1 Week", crv::ref(F.AP1WEEK)},
             {"Due 2 Weeks", crv::ref(F.AP2WEEKS)},
             {"Due 3 Weeks", crv::ref(F.AP3WEEKS)},
             {"1-30 Days", crv::ref(F.APAGING1)},
             {"31-60 Days", crv::ref(F.APAGING2)},
             {"61-90 Days", crv::ref(F.APAGING3)},
             {"91-120 Days", crv::ref(F.APAGING4)},
             {"121+ Days", crv::ref(F.APAGING5)}},
            1);
    }

    void companyBox()
    {
        OverviewFigures& F = figuresInUse();
        Band& b = report_.addDetail("COMPANYOVERVIEW");
        b.w = 2333;
        int y = 0;
        y += box(b, "?PRBOX", 0, y, 2293, "Payroll", {{"YTD Payroll", crv::ref(F.YTDPAYROLL)}}) + 40;
        y += box(b, "?EQBOX", 0, y, 2293, "Equipment", {{"YTD Equipment", crv::ref(F.EQUIPMENTCOSTS)}}) + 40;
        y += box(b, "?POBOX", 0, y, 2293, "Purchase Orders", {{"Open POs", crv::ref(F.OPENPOS)}}) + 40;
        box(b, "?JOBBOX", 0, y, 2293, "Active Jobs",
            {{"Total Contracts", crv::ref(F.TOTALJOBCONTRACTS)},
             {"Billed to Date", crv::ref(F.TOTALBILLED)},
             {"Received to Date", crv::ref(F.TOTALRECEIVED)},
             {"To be Billed", crv::ref(F.TOBEBILLED)},
             {"To be Received", crv::ref(F.TOBERECEIVED)},
             {"Job Costs", crv::ref(F.TOTALJOBCOSTS)}});
    }

    // Caption and value on one line of the transaction detail.
    void pair(Band& b, const std::string& name, int x, int y, const std::string& caption, crv::VarRef v,
              const std::string& picture, int valueWidth = 1400)
    {
        text(b, "?" + name + "PROMPT", x, y, 1000, caption);
        field(b, "?" + name, x + 1000, y, valueWidth, v, picture);
    }

    void transactionDetail()
    {
        Band& b = report_.addDetail("TRANSACTIONDETAIL");
        Detail& d = detail_;
        const int col1 = 0, col2 = 2500, col3 = 5000;
        auto heading = [&](const std::string& name, int x, int y, const std::string& t) {
            text(b, name, x, y, 2000, t).font = Font{"Arial Narrow", 10, Black, 700};
        };
        heading("?GENERALCAPTION", col1, 0, "General Information");
        int y = kLine + 40;
        pair(b, "RECORDID", col1, y, "Record Number:", crv::ref(GLT.RecordID), "n_8"), y += kLine;
        pair(b, "GROUPID", col1, y, "Group ID:", crv::ref(GLT.GroupID), "n_6"), y += kLine;
        pair(b, "ACCOUNTNUMBER", col1, y, "GL Account:", crv::ref(GLT.AccountNumber), "s12"), y += kLine;
        pair(b, "FISCALPERIOD", col1, y, "Fiscal Period:", crv::ref(GLT.FiscalPeriod), "n3", 400);
        field(b, "?FISCALPERIODLABEL", col1 + 1400, y, 600, crv::ref(GLT.FiscalPeriodLabel), "s5"), y += kLine;
        pair(b, "USERID", col1, y, "User ID:", crv::ref(GLT.UserID), "s3"), y += kLine;
        pair(b, "JOURNALID", col1, y, "Journal ID:", crv::ref(GLT.JournalID), "s3"), y += kLine;
        pair(b, "JOURNALNO", col1, y, "Journal Number:", crv::ref(GLT.JournalNo), "n_7"), y += kLine;
        pair(b, "LINENO", col1, y, "Line Number:", crv::ref(GLT.LineNo), "n_4"), y += kLine;
        pair(b, "DESCRIPTION", col1, y, "Description:", crv::ref(GLT.Description), "s30", 2400), y += kLine;
        pair(b, "TRANSDATE", col1, y, "Transaction Date:", crv::ref(GLT.TransDate), "d1b"), y += kLine;
        pair(b, "POSTINGDATE", col1, y, "Posting Date:", crv::ref(GLT.PostingDate), "d1b"), y += kLine;
        pair(b, "POSTINGTIME", col1, y, "Posting Time:", crv::ref(GLT.PostingTime), "T6"), y += kLine;
        pair(b, "AMOUNT", col1, y, "Amount:", crv::ref(GLT.Amount), "n19.2", 1000);
        field(b, "?CREDITDEBIT", col1 + 2050, y, 450, crv::ref(d.CREDITDEBIT), "s6");
        const int bottom = y + kLine;

        heading("?SUBSIDIARYCAPTION", col2, 0, "Subsidiary Information");
        // The frame's caption sits on its top edge, half a line above it: the frame starts a
        // half line lower than the first lines of the other columns, its radios below the caption.
        y = kLine + 140;
        Control& option = b.add(Control("?SUBSIDIARYID", ControlType::Option, col2, y, 2400, kLine + 120));
        option.text = "Subsidiary ID";
        option.use = crv::ref(d.subsidiaryKind);
        int rx = col2 + 60;
        // Each radio as wide as its mark and caption need, the four within the option's box.
        for (auto [caption, value, width] : {std::tuple{"None", "N", 480}, {"Job", "J", 420}, {"Equipment", "E", 760},
                                             {"Inventory", "I", 680}}) {
            Control& r = b.add(Control(std::string("?SUBSIDIARY") + caption, ControlType::Radio, rx, y + 90, width, kLine));
            r.text = caption, r.use = crv::ref(d.subsidiaryKind), r.value = value;
            rx += width;
        }
        y += kLine + 160;
        text(b, "?GLACCOUNTPROMPT2", col2, y, 700, "GL Account:");
        field(b, "?GLACCOUNT2", col2 + 700, y, 600, crv::ref(GLT.AccountNumber), "s12");
        field(b, "?ACCOUNTNAME", col2 + 1300, y, 1200, crv::ref(d.ACCOUNTNAME), "s50"), y += kLine;
        auto sub = [&](const std::string& n, crv::VarRef caption, const char* cp, crv::VarRef code, const char* codep,
                       crv::VarRef desc, const char* descp) {
            field(b, "?SUBSIDIARY" + n, col2, y, 700, caption, cp);
            field(b, "?SUBSIDIARY" + n + "CODE", col2 + 700, y, 600, code, codep);
            if (desc.valid())
                field(b, "?SUBSIDIARY" + n + "DESC", col2 + 1300, y, 1200, desc, descp);
            y += kLine;
        };
        sub("1", crv::ref(d.SUBSIDIARY1), "s20", crv::ref(d.SUBSIDIARY1CODE), "s15", crv::ref(d.SUBSIDIARY1DESC), "s50");
        sub("2", crv::ref(d.SUBSIDIARY2), "s20", crv::ref(d.SUBSIDIARY2CODE), "s15", crv::ref(d.SUBSIDIARY2DESC), "s50");
        sub("3", crv::ref(d.SUBSIDIARY3), "s5", crv::ref(d.SUBSIDIARY3CODE), "s1", {}, "");
        sub("4", crv::ref(d.SUBSIDIARY4), "s6", crv::ref(d.SUBSIDIARY4CODE), "s3", {}, "");
        field(b, "?QUANTITYPROMPT", col2, y, 700, crv::ref(d.QUANTITYPROMPT), "s10");
        field(b, "?SUBSIDIARYQUANTITY", col2 + 700, y, 900, crv::ref(GLT.SubsidiaryQuantity), "n-15.2"), y += kLine;
        field(b, "?UNITPROMPT", col2, y, 700, crv::ref(d.UNITPROMPT), "s10");
        field(b, "?SUBSIDIARYUNIT", col2 + 700, y, 900, crv::ref(GLT.SubsidiaryUnit), "s10");

        heading("?CHECKINGCAPTION", col3, 0, "Checking Transactions");
        y = kLine + 40;
        text(b, "?CHECKNOPROMPT", col3, y, 900, "Check Number:");
        field(b, "?CHECKNO", col3 + 900, y, 1100, crv::ref(GLT.CheckNo), "s15"), y += kLine;
        Control& cleared = b.add(Control("?CLEAREDSTATUS", ControlType::Option, col3, y, 2000, 3 * kLine + 80));
        cleared.use = crv::ref(d.clearedKind);
        int cy = y + 40;
        for (auto [caption, value] : {std::pair{"Outstanding", "N"}, {"Marked for Clearing", "M"}, {"Cleared", "C"}}) {
            Control& r = b.add(Control(std::string("?CLEARED") + value, ControlType::Radio, col3 + 60, cy, 1800, kLine));
            r.text = caption, r.use = crv::ref(d.clearedKind), r.value = value;
            cy += kLine;
        }
        y = cy + 120;
        heading("?MISCCAPTION", col3, y, "Miscellaneous"), y += kLine + 20;
        auto misc = [&](const std::string& n, const std::string& caption, crv::VarRef v, const char* picture) {
            text(b, "?" + n + "PROMPT", col3, y, 1000, caption);
            field(b, "?" + n, col3 + 1000, y, 1000, v, picture, Align::Right);
            y += kLine;
        };
        misc("TAX", "Tax Amount:", crv::ref(GLT.Tax), "n-11.2");
        Control& billed = b.add(Control("?BILLED", ControlType::Check, col3, y, 1000, kLine));
        billed.text = "Billed", billed.use = crv::ref(GLT.Billed);
        y += kLine;
        misc("VENDORID", "Vendor ID:", crv::ref(GLT.VendorID), "n_6b");
        misc("EMPLOYEEID", "Employee ID:", crv::ref(GLT.EmployeeID), "n_6b");
        misc("CUSTOMERID", "Customer ID:", crv::ref(GLT.CustomerID), "n_6b");
        misc("APINVOICEID", "AP Invoice ID:", crv::ref(GLT.APInvoiceID), "n_6b");
        misc("ARINVOICEID", "AR Invoice ID:", crv::ref(GLT.ARInvoiceID), "n_6b");
        b.h = std::max(bottom, y) + 100;
    }

    // The transaction of JCLIMITID with its account, job or equipment looked up.
    void transaction()
    {
        Detail& d = detail_;
        d = Detail{};
        GLTRANS.clear();
        GLT.RecordID = uint32_t(JCLIMITID);
        if (GLTRANS.fetch(GLTRANS.KeyRecordID) != 0)
            GLTRANS.clear(); // prints an empty detail rather than another record's fields
        d.CREDITDEBIT = GLT.CreditDebit.clip() == "C" ? "Credit" : "Debit";
        GLMASTER.clear();
        GLM.AccountNumber = GLT.AccountNumber;
        if (GLMASTER.fetch(GLMASTER.KeyAccount) == 0)
            d.ACCOUNTNAME = GLM.Description;
        const std::string kind(GLT.SubsidiaryID.clip());
        d.subsidiaryKind = kind.empty() ? "N" : kind;
        d.clearedKind = GLT.ClearedStatus.blank() ? "N" : GLT.ClearedStatus.clip();
        if (kind == "J") {
            JCHEADER.clear();
            JCH.JobID = GLT.JobID;
            JCHEADER.fetch(JCHEADER.KeyJobID);
            JCCOST.clear();
            JCC.JobEntryMask = GLT.JobEntryMask;
            const bool code = JCCOST.fetch(JCCOST.KeyRecordID) == 0;
            d.SUBSIDIARY1 = "Job ID:";
            d.SUBSIDIARY1CODE = GLT.JobID;
            d.SUBSIDIARY1DESC = JCH.JobID.clip() == GLT.JobID.clip() ? JCH.JobName.clip() : "";
            d.SUBSIDIARY2 = "Cost Code:";
            d.SUBSIDIARY2CODE = GLT.CostCode;
            d.SUBSIDIARY2DESC = code ? std::string(JCC.Description.view().substr(0, 50)) : std::string();
            d.SUBSIDIARY3 = "Type:";
            d.SUBSIDIARY3CODE = GLT.CostType;
            d.SUBSIDIARY4 = "Group:";
            d.SUBSIDIARY4CODE = GLT.GroupCode;
            d.QUANTITYPROMPT = "Quantity:";
            d.UNITPROMPT = "Unit Name:";
        } else if (kind == "E") {
            EQHEADER.clear();
            EQH.EquipmentID = GLT.EquipmentID;
            const bool equipment = EQHEADER.fetch(EQHEADER.KeyEquipmentID) == 0;
            EQCODE.clear();
            EQD.CategoryID = GLT.CostCategory;
            const bool category = EQCODE.fetch(EQCODE.KeyCategoryID) == 0;
            d.SUBSIDIARY1 = "Equipment ID:";
            d.SUBSIDIARY1CODE = GLT.EquipmentID;
            d.SUBSIDIARY1DESC = equipment ? EQH.Description.clip() : "";
            d.SUBSIDIARY2 = "Cost Category:";
            d.SUBSIDIARY2CODE = GLT.CostCategory;
            d.SUBSIDIARY2DESC = category ? EQD.Description.clip() : "";
            d.QUANTITYPROMPT = "Quantity:";
            d.UNITPROMPT = "Unit Name:";
        }
        report_.print("TRANSACTIONDETAIL");
    }

    // --- graphs ----------------------------------------------------------------------------

    static constexpr const char* kBands[8] = {"ARGRAPHBAND", "APGRAPHBAND", "CASHGRAPH", "PROFITGRAPH",
                                              "JCGRAPH",     "PRGRAPH",     "POGRAPH",   "EQGRAPH"};

    void graphBands()
    {
        for (int i = 0; i < 8; ++i) {
            Band& b = report_.addDetail(kBands[i], 2800);
            b.w = 3500;
            b.add(Control(std::string("?") + kBands[i] + "IMAGE", ControlType::Image, 50, 260, 3400, 2450));
            b.add(Control(std::string("?") + kBands[i] + "TEXT", ControlType::String, 50, 40, 3400, kLine)).align = Align::Center;
            b.add(Control(std::string("?") + kBands[i] + "CONTROL", ControlType::Graph, 50, 260, 3400, 2450));
        }
    }

    // Draws one graph object into its band at print resolution and prints the band.
    void printGraph(int object, const std::string& cashTitle = {})
    {
        const GraphObject& o = reportGraphObject(object);
        Band& b = *report_.band(kBands[object - 1]);
        Control& image = b.controls[0];
        Control& title = b.controls[1];
        Control& graphArea = b.controls[2];
        crv::graph::Graph g = resetGraph(o, GraphPlace::Report, cashTitle);
        title.text = g.title; // printed as text above the picture, so it reads back from the page
        g.title.clear();
        const int wpx = image.w * kGraphDpi / 1000, hpx = image.h * kGraphDpi / 1000;
        const fs::path file = folder_ / (std::string(o.name) + "-" + std::to_string(++drawn_) + ".png");
        image.text = crv::graph::drawPng(g, file.string(), wpx, hpx, kGraphDpi).empty() ? file.string() : "";
        graphArea.hidden = true;
        report_.print(b);
        graphArea.hidden = false;
    }

    void graphs(const std::string& mode)
    {
        std::error_code ec;
        fs::create_directories(folder_, ec);
        // The receivables points of the figures this report prints, whichever window refreshed last.
        fillARGraphQueue(figuresInUse());
        if (mode == "R") {
            buildSeries("AR", GraphPlace::Report);
            printGraph(1);
            return;
        }
        if (mode == "P") {
            buildSeries("AP", GraphPlace::Report);
            printGraph(2);
            return;
        }
        for (const char* kind : {"AR", "AP", "JC", "EQ", "Cash", "Profit", "PO", "PR"})
            buildSeries(kind, GraphPlace::Report);
        printGraph(1);
        printGraph(2);
        printGraph(3, "Cash Distribution");
        buildSeries("Credit", GraphPlace::Report);
        printGraph(3, "Credit Card Distribution");
        printGraph(4);
        printGraph(6);
        printGraph(5);
        printGraph(7);
        printGraph(8);
    }

    Report report_;
    Detail detail_;
    fs::path folder_;
    int drawn_ = 0;
    std::unique_ptr<OpenedFiles> files_;
};

} // namespace

void PrintOverview()
{
    // The graphs' pictures must outlive the run: the previewer, printer and PDF writer read them
    // from the page files after the last band has printed.
    // The page kits draw with Qt too; the graph kit needs the kind of application that draws
    // widgets, so it is made first when no one else has made one.
    crv::graph::ensureGraphApplication();
    std::error_code ec;
    fs::path folder;
    if (crv::IoResult made = crv::makeWorkFolder("overview-", folder); !made) {
        crv::message("Cannot make a work folder for the report: " + made.detail + ".", "Company Overview",
                     crv::Icon::Exclamation);
        return;
    }
    {
        OverviewReport r(folder);
        r.run();
    }
    fs::remove_all(folder, ec);
}

} // namespace crvm2
