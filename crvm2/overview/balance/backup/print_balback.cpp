// The balance back-up report: the figures as the last computation left them, every row
// printed whether the window shows it or not.
#include <string>
#include <vector>

#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/report/report_road.h"
#include "crvm2/overview/balance/backup/backup_figures.h"
#include "crvm2/overview/balance/backup/print_balback.h"
#include "crvm2/overview/balance/balance_values.h"
#include "platform/crvdata/globals/globals.h"

namespace crvm2 {
namespace {

using namespace crvdata;
using namespace crv::report;

// Wider than the 19 places the layout first had: a 15-digit amount with its sign and commas
// takes 21.
constexpr const char* kAmount = "n-21.2";
constexpr int kLine = 175;
constexpr Colour kNavy = 0x800000, kGreen = 0x008000, kBlue = 0xFF0000;
// Columns across the 7000 of the body: description, ledger figure, row caption, subsidiary
// figure, difference. A figure column takes "-9,999,999,999,999.99" with room to spare.
constexpr int kDesc = 60, kLedger = 1900, kCaption = 3200, kSub = 4440, kDiff = 5700, kFigureW = 1200;

struct Row {
    std::string caption;
    crv::Str<40>* desc; // null on a totals line
    Money* ledger;
    Money* sub;
    Money* diff;        // null on a totals line
    std::string ledgerCaption = {}; // totals line: the caption before the ledger total
};

class BalBackReport : public ReportRoad {
public:
    BalBackReport() : ReportRoad("PrintBalBack", report_, SYSTEMS)
    {
        defaultPdfName = "Balance Back Overview.pdf";
        report_.jobName = "PrintBalBack";
        report_.font = Font{"Arial Narrow", 10};
        report_.detailArea = {750, 1500, 7000, 8750};
        nothingText = "The company settings file holds no record.";
        pageHeader();
        detail();
    }

protected:
    void body() override
    {
        // The figures print once, however many records the settings file holds.
        if (printed_)
            return;
        printed_ = true;
        REPORTFILTER = "Balance Back Overview";
        report_.print("BALANCEBACK");
    }

private:
    Control& text(Band& b, const std::string& name, int x, int y, int w, const std::string& t, Align a = Align::Left)
    {
        return b.text(name, x, y, w, kLine, t, a);
    }
    Control& field(Band& b, const std::string& name, int x, int y, int w, crv::VarRef v, const std::string& picture,
                   Align align = Align::Left)
    {
        return b.field(name, x, y, w, kLine, v, picture, align);
    }
    static void colour(Control& c, Colour col, int weight = 400) { c.font = Font{"Arial Narrow", 10, col, weight}; }

    void pageHeader()
    {
        Band& h = report_.header;
        h.x = 750, h.y = 500, h.w = 7000, h.h = 1000;
        field(h, "?COMPANYNAME", 0, 0, 5000, crv::ref(COMPANYNAME), "s40").font = Font{"Arial Narrow", 12, Black, 700};
        field(h, "?RUNDATE", 5000, 0, 2000, crv::ref(runDate), "D1", Align::Right);
        field(h, "?RUNTIME", 5000, 250, 2000, crv::ref(runTime), "T3", Align::Right);
        field(h, "?REPORTFILTER", 0, 250, 5000, crv::ref(REPORTFILTER), "s50").font =
            Font{"Arial Narrow", 11, Black, 700};
        text(h, "?FPDESCPROMPT", 0, 520, 1000, "Fiscal Period:");
        field(h, "?FPDESC", 1000, 520, 4000, crv::ref(FPDESC), "s50");
    }

    // A framed group: caption, column headings, the rows with a rule before the totals line
    // (and, with fullRuleAfter, a full-width rule after that row); its height.
    int group(Band& b, const std::string& name, int y, const std::string& caption, const char* const headings[3],
              const std::vector<Row>& rows, int fullRuleAfter = -1)
    {
        const int top = y;
        Control& head = text(b, name + "CAPTION", kDesc, y + 40, 3000, caption);
        colour(head, Black, 700);
        y += 40 + kLine + 20;
        colour(text(b, name + "GLHEAD", kLedger - 100, y, kFigureW + 100, headings[0], Align::Right), kNavy, 700);
        colour(text(b, name + "SUBHEAD", kSub - 300, y, kFigureW + 300, headings[1], Align::Right), kGreen, 700);
        colour(text(b, name + "DIFFHEAD", kDiff, y, kFigureW, headings[2], Align::Right), kBlue, 700);
        y += kLine + 40;
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& r = rows[i];
            const std::string n = name + std::to_string(i + 1);
            if (!r.diff) {
                // The totals line, under a rule across the ledger and subsidiary columns.
                b.add(Control(n + "RULE", ControlType::Line, kLedger, y + 20, kSub + kFigureW - kLedger, 0));
                y += 60;
                text(b, n + "GLPROMPT", kDesc, y, kLedger - kDesc - 60, r.ledgerCaption, Align::Right);
            } else {
                field(b, n + "DESC", kDesc, y, kLedger - kDesc - 60, crv::ref(*r.desc), "s40");
            }
            colour(field(b, n + "GL", kLedger, y, kFigureW, crv::ref(*r.ledger), kAmount, Align::Right), kNavy);
            text(b, n + "PROMPT", kCaption, y, kSub - kCaption - 40, r.caption);
            colour(field(b, n + "SUB", kSub, y, kFigureW, crv::ref(*r.sub), kAmount, Align::Right), kGreen);
            if (r.diff)
                colour(field(b, n + "DIFF", kDiff, y, kFigureW, crv::ref(*r.diff), kAmount, Align::Right), kBlue);
            y += kLine;
            if (int(i) == fullRuleAfter) {
                b.add(Control(n + "FULLRULE", ControlType::Line, kDesc, y + 20, 7000 - 2 * kDesc, 0));
                y += 60;
            }
        }
        y += 80;
        b.add(Control(name + "BOX", ControlType::Box, 0, top, 7000, y - top));
        return y - top;
    }

    void detail()
    {
        BalanceBackFigures& F = BalBack;
        Band& b = report_.addDetail("BALANCEBACK");
        b.w = 7000;
        static const char* const ledgers[3] = {"General Ledger Totals", "Subsidiary Ledger Totals", "Difference"};
        static const char* const jobs[3] = {"General Ledger Total", "Subsidiary Ledger Total", "Difference"};
        int y = 0;
        y += group(b, "?AR", y, "Accounts Receivable", ledgers,
                   {{"Accounts Receivable", &F.ARTRADEDESC, &F.GLARTRADE, &F.ARTRADE, &F.ARTRADEDIFF},
                    {"Retention Receivable", &F.ARRETDESC, &F.GLARRET, &F.ARRET, &F.ARRETDIFF},
                    {"Total Receivables", nullptr, &F.GLARTOTAL, &F.ARTOTAL, nullptr, "Total Receivables in GL"}}) +
             100;
        y += group(b, "?AP", y, "Accounts Payable", ledgers,
                   {{"Accounts Payable", &F.APTRADEDESC, &F.GLAPTRADE, &F.APTRADE, &F.APTRADEDIFF},
                    {"Subcontracts Payable", &F.APSUBDESC, &F.GLAPSUB, &F.APSUB, &F.APSUBDIFF},
                    {"Retention Payable", &F.APRETDESC, &F.GLAPRET, &F.APRET, &F.APRETDIFF},
                    {"Total Payables", nullptr, &F.GLAPTOTAL, &F.APTOTAL, nullptr, "Total Payables in GL"}}) +
             100;
        y += group(b, "?JC", y, "Job Income and Job Costs", jobs,
                   {{"Job Income", &F.JOBINCOMEDESC, &F.GLJOBINCOME, &F.JOBINCOME, &F.JOBINCOMEDIFF},
                    {"Labor Costs", &F.JCLABORDESC, &F.GLLABOR, &F.JCLABOR, &F.LABORDIFF},
                    {"Material Costs", &F.JCMATERIALDESC, &F.GLMATERIAL, &F.JCMATERIAL, &F.MATERIALDIFF},
                    {"Subcontract Costs", &F.JCSUBDESC, &F.GLSUB, &F.JCSUB, &F.SUBDIFF},
                    {"Equipment Costs", &F.JCEQUIPDESC, &F.GLEQUIP, &F.JCEQUIP, &F.EQUIPDIFF},
                    {"General Costs", &F.JCGENERALDESC, &F.GLGENERAL, &F.JCGENERAL, &F.GENERALDIFF},
                    {"Burden Costs", &F.JCBURDENDESC, &F.GLBURDEN, &F.JCBURDEN, &F.BURDENDIFF},
                    {"Total Job Costs", nullptr, &F.GLJCTOTAL, &F.JCTOTAL, nullptr, "Total Job Costs in GL"}},
                   0);
        b.h = y;
    }

    Report report_;
    bool printed_ = false;
};

} // namespace

void PrintBalBack()
{
    BalBackReport r;
    r.run();
}

} // namespace crvm2
