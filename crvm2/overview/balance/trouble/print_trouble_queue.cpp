// The suspect transaction report: the entries of the last trouble scan with their review
// status, newest first as the suspect list sorted them. It prints from the queue, once, while
// the company's settings record is current.
#include <string>

#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/report/report_road.h"
#include "crvm2/overview/balance/trouble/trouble_list.h"
#include "crvm2/overview/balance/trouble/trouble_queue.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2 {

using namespace crvdata;
using namespace crv::report;

namespace {

constexpr int kLine = 170;

class TroubleReport : public ReportRoad {
public:
    explicit TroubleReport(bool includeCleared) : ReportRoad("PrintTroubleQueue", report_, SYSTEMS), all_(includeCleared)
    {
        defaultPdfName = "Suspect Transactions.pdf";
        report_.jobName = "PrintTroubleQueue";
        report_.font = Font{"Arial Narrow", 8};
        report_.detailArea = {500, 1500, 7500, 8000};
        header();
        detail();
        footer();
    }

protected:
    void body() override
    {
        const std::string kind(TroubleScanKind.clip());
        REPORTHEADING = kind == "J"   ? "- Job Cost Trouble Scan"
                        : kind == "P" ? "- Accounts Payable Trouble Scan"
                        : kind == "R" ? "- Accounts Receivable Trouble Scan"
                                      : "";
        TroubleQueueType& q = TroubleQueue();
        for (size_t i = 1; i <= q.records(); ++i) {
            if (!all_ && q.entry(i).QOK >= TroubleCleared)
                continue;
            q.get(i);
            TRANSSTATUS = q.QOK == TroubleOutstanding ? "Outstanding" : q.QOK == TroubleMarked ? "Marked" : "Cleared";
            report_.print("?DETAIL");
        }
    }

private:
    Control& text(Band& b, int x, int y, int w, const std::string& t, Align align = Align::Left)
    {
        return b.text({}, x, y, w, kLine, t, align);
    }
    Control& field(Band& b, int x, int y, int w, crv::VarRef v, const std::string& picture, Align align = Align::Left)
    {
        return b.field({}, x, y, w, kLine, v, picture, align);
    }

    // Columns: x and width of each, shared by the headings and the detail.
    struct Col {
        int x, w;
    };
    static constexpr Col kStatus{0, 650}, kType{650, 300}, kRecord{950, 750}, kDate{1750, 650}, kPeriod{2450, 800},
        kJournal{3250, 1100}, kAmount{4350, 1150}, kAccount{5600, 800}, kSub{6400, 1100};

    void header()
    {
        Band& h = report_.header;
        h.x = 500, h.y = 400, h.w = 7500, h.h = 1100;
        field(h, 0, 0, 1500, crv::ref(runDate), "d1");
        field(h, 0, kLine, 1500, crv::ref(runTime), "T3");
        text(h, 1500, 0, 4500, "Suspect Transaction Report", Align::Center).font = Font{"Arial Narrow", 12, Black, 700};
        field(h, 1500, 230, 4500, crv::ref(SYS.CompanyName), "s40", Align::Center).font = Font{"Arial Narrow", 10, Black, 700};
        field(h, 1500, 230 + kLine + 10, 4500, crv::ref(REPORTHEADING), "s60", Align::Center);
        const int y = 850;
        text(h, kStatus.x, y, kStatus.w, "Status");
        text(h, kType.x, y, kType.w, "Type", Align::Right);
        text(h, kRecord.x, y, kRecord.w, "Record #", Align::Right);
        text(h, kDate.x, y, kDate.w, "Trans Date", Align::Right);
        text(h, kPeriod.x + 100, y, kPeriod.w - 100, "Fiscal Period");
        text(h, kJournal.x, y, kJournal.w, "Journal ID/No/Line");
        text(h, kAmount.x, y, kAmount.w, "Amount", Align::Right);
        text(h, kAccount.x + 100, y, kAccount.w, "GL Account");
        text(h, kSub.x, y, kSub.w, "Subsidiary");
        h.add(Control({}, ControlType::Line, 0, y + kLine + 20, 7500, 0));
    }

    void detail()
    {
        TroubleQueueType& q = TroubleQueue();
        Band& d = report_.addDetail("?DETAIL", kLine);
        field(d, kStatus.x, 0, kStatus.w, crv::ref(TRANSSTATUS), "s12");
        field(d, kType.x, 0, kType.w, crv::ref(q.TROUBLETYPE), "n3", Align::Right);
        field(d, kRecord.x, 0, kRecord.w, crv::ref(q.TRANSRECORDID), "n_13", Align::Right);
        field(d, kDate.x, 0, kDate.w, crv::ref(q.TRANSDATE), "d1", Align::Right);
        field(d, kPeriod.x, 0, 350, crv::ref(q.TRANSFP), "n_6", Align::Right);
        field(d, kPeriod.x + 400, 0, kPeriod.w - 400, crv::ref(q.TRANSFPLABEL), "s8");
        field(d, kJournal.x, 0, 250, crv::ref(q.TRANSJOURNALID), "s3");
        field(d, kJournal.x + 250, 0, 450, crv::ref(q.TRANSJOURNALNO), "n_7", Align::Right);
        field(d, kJournal.x + 700, 0, 400, crv::ref(q.TRANSLINENO), "n_6", Align::Right);
        field(d, kAmount.x, 0, kAmount.w, crv::ref(q.TRANSAMOUNT), "n-21_.2", Align::Right);
        field(d, kAccount.x + 100, 0, kAccount.w, crv::ref(q.TRANSACCOUNT), "s12");
        field(d, kSub.x, 0, kSub.w, crv::ref(q.TRANSSUBSIDIARY), "s24");
    }

    void footer()
    {
        Band& f = report_.footer;
        f.x = 500, f.y = 9600, f.w = 7500, f.h = 1000;
        f.add(Control({}, ControlType::Box, 0, 0, 6000, 5 * kLine + 120)).colour = Black;
        text(f, 100, 40, 3000, "Legend of Problem Types").font = Font{"Arial Narrow", 8, Black, 700};
        for (int t = 1; t <= 4; ++t) {
            text(f, 150, 40 + t * kLine, 200, std::to_string(t));
            text(f, 450, 40 + t * kLine, 5400, troubleLegend(t));
        }
        text(f, 6300, 5 * kLine, 500, "Page:", Align::Right);
        f.add(Control({}, ControlType::PageNo, 6850, 5 * kLine, 650, kLine)).picture = "N4";
    }

    crv::report::Report report_;
    crv::Str<60> REPORTHEADING;
    crv::Str<12> TRANSSTATUS;
    bool all_;
};

} // namespace

void PrintTroubleQueue()
{
    const bool all = crv::message("Do you wish to include CLEARED suspect transactions on the report?",
                                  "Include Cleared Transactions", crv::Icon::Question, "&No|&Yes") == 2;
    TroubleReport r(all);
    r.run();
}

} // namespace crvm2
