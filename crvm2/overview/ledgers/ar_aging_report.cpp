// The receivables overview's aging report: the customers its list shows, each with the figures of
// its row, and the report's totals, printed along the report road (preview, print, PDF, e-mail).
#include "crvm2/overview/ledgers/ar_aging_report.h"

#include <array>
#include <string>
#include <unordered_set>

#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"
#include "crvdata/ARINVREC.h"
#include "crvdata/ARLIMITS.h"
#include "crvdata/ARRCPT.h"
#include "crvdata/LIMLIST.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/report/report_road.h"
#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/ledgers/ar_open.h"
#include "platform/crvdata/globals/globals.h"

namespace crvm2::ledgers {
namespace {

using namespace crvdata;
using namespace crv::report;

constexpr int kLine = 170;
constexpr const char* kAmount = "n-19.2b";
// Id, name, then seven figures of 950 each across the 10000 of a landscape page.
constexpr int kId = 0, kIdW = 450, kName = 500, kNameW = 2700, kFirstFigure = 3250, kFigureW = 950;

class AgingReport : public ReportRoad {
public:
    AgingReport(const std::vector<uint32_t>& unaged, const std::array<std::string, 4>& captions,
                std::function<bool()> shown, const std::string& subtitle)
        : ReportRoad("PrintReceivablesAging", report_, SYSTEMS), unaged_(unaged.begin(), unaged.end()),
          shown_(std::move(shown)), subtitle_(subtitle)
    {
        defaultPdfName = "AR Aging.pdf";
        report_.jobName = "Accounts Receivable Aging";
        report_.orientation = Orientation::Landscape;
        report_.font = Font{"Arial Narrow", 8};
        report_.detailArea = {500, 1400, 10000, 6200};
        nothingText = "No customer owes anything on these limits.";
        header(captions);
        detail();
        Band& f = report_.footer;
        f.x = 500, f.y = 7800, f.w = 10000, f.h = 300;
        f.text({}, 8800, 0, 600, kLine, "Page:", Align::Right);
        f.add(Control({}, ControlType::PageNo, 9450, 0, 550, kLine)).picture = "n4";
    }

protected:
    int openFiles() override
    {
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&ARCUST, &ARINV, &ARRCPT, &ARINVREC, &LIMLIST})
            if (int e = f->open())
                return e;
        return 0;
    }
    void closeFiles() override
    {
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&ARCUST, &ARINV, &ARRCPT, &ARINVREC, &LIMLIST})
            f->close();
    }

    void body() override
    {
        // The figures print once, however many records the settings file holds.
        if (printed_)
            return;
        printed_ = true;
        const std::unordered_set<uint32_t> chosen = listedCustomers();
        const crv::Date today = crv::today();
        std::vector<uint32_t> ids;
        ARCUST.clear();
        ARCUST.set(ARCUST.KeyCustomerName);
        while (ARCUST.next() == 0) {
            const bool shown = shown_ ? shown_()
                                      : ARC.Aging0 == 1 || ARC.Aging1 == 1 || ARC.Aging2 == 1 || ARC.Aging3 == 1 ||
                                            ARC.Aging4 == 1 || ARC.Aging5 == 1 || unaged_.count(ARC.CustomerID);
            if (shown && within(ARC.CustomerID, chosen))
                ids.push_back(ARC.CustomerID);
        }
        totals_ = {};
        for (uint32_t id : ids) {
            ARCUST.clear();
            ARC.CustomerID = id;
            if (ARCUST.fetch(ARCUST.KeyCustomerID) != 0)
                continue;
            const CustomerAging a = customerAging(id, today);
            id_ = id;
            name_ = ARC.CustomerName;
            row_ = {a.total, a.current, a.aging[0], a.aging[1], a.aging[2], plus(a.aging[3], a.aging[4]), a.retention};
            for (size_t i = 0; i < row_.size(); ++i)
                add(totals_[i], row_[i]);
            report_.print("?DETAIL");
        }
        figures_ = totals_;
        report_.print("?TOTALS");
    }

private:
    // The limits' own choice of customers: a range, a list, or all of them.
    std::unordered_set<uint32_t> listedCustomers()
    {
        std::unordered_set<uint32_t> ids;
        if (limits_.SELECTEDCUSTOMERS != 2)
            return ids;
        const int32_t limitId = int32_t(limits_.LimitID);
        LIMLIST.clear();
        LL.LimitFile = "ARLimits";
        LL.LimitID = limitId;
        LL.LimitType = "CustomerID";
        LIMLIST.set(LIMLIST.KeyLimit, LIMLIST.KeyLimit);
        while (LIMLIST.next() == 0 && LL.LimitFile.clip() == "ARLimits" && LL.LimitID == limitId &&
               LL.LimitType.clip() == "CustomerID")
            ids.insert(LL.NumericValue);
        return ids;
    }
    bool within(uint32_t id, const std::unordered_set<uint32_t>& listed) const
    {
        if (limits_.SELECTEDCUSTOMERS == 1)
            return id >= limits_.CUSTOMERFROM && id <= limits_.CUSTOMERTO;
        if (limits_.SELECTEDCUSTOMERS == 2)
            return listed.count(id) != 0;
        return true;
    }

    void header(const std::array<std::string, 4>& captions)
    {
        Band& h = report_.header;
        h.x = 500, h.y = 400, h.w = 10000, h.h = 1000;
        h.field({}, 0, 0, 6000, 250, crv::ref(COMPANYNAME), "s40").font = Font{"Arial Narrow", 12, Black, 700};
        h.text({}, 0, 260, 6000, 220, "Accounts Receivable Aging").font = Font{"Arial Narrow", 11, Black, 700};
        if (!subtitle_.empty())
            h.text({}, 0, 490, 6000, kLine, subtitle_);
        h.field({}, 8000, 0, 2000, kLine, crv::ref(runDate), "d1", Align::Right);
        h.field({}, 8000, kLine, 2000, kLine, crv::ref(runTime), "t3", Align::Right);
        const int y = 760;
        h.text({}, kId, y, kIdW, kLine, "ID", Align::Right);
        h.text({}, kName, y, kNameW, kLine, "Customer");
        const std::string heads[7] = {"Total", "Current", captions[0], captions[1], captions[2], captions[3], "Retention"};
        for (int i = 0; i < 7; ++i)
            h.text({}, kFirstFigure + i * kFigureW, y, kFigureW, kLine, heads[i], Align::Right);
        h.add(Control({}, ControlType::Line, 0, y + kLine + 20, 10000, 0));
    }

    void detail()
    {
        Band& d = report_.addDetail("?DETAIL", kLine);
        d.field({}, kId, 0, kIdW, kLine, crv::ref(id_), "n_5", Align::Right);
        d.field({}, kName, 0, kNameW, kLine, crv::ref(name_), "s50");
        for (size_t i = 0; i < row_.size(); ++i)
            d.field({}, kFirstFigure + int(i) * kFigureW, 0, kFigureW, kLine, crv::ref(row_[i]), kAmount, Align::Right);
        Band& t = report_.addDetail("?TOTALS", kLine + 120);
        t.add(Control({}, ControlType::Line, kFirstFigure, 30, 7 * kFigureW, 0));
        t.text({}, kName, 80, kNameW, kLine, "Report Total:").font = Font{"Arial Narrow", 8, Black, 700};
        for (size_t i = 0; i < figures_.size(); ++i)
            t.field({}, kFirstFigure + int(i) * kFigureW, 80, kFigureW, kLine, crv::ref(figures_[i]), kAmount, Align::Right)
                .font = Font{"Arial Narrow", 8, Black, 700};
    }

    Report report_;
    std::unordered_set<uint32_t> unaged_;
    std::function<bool()> shown_;
    std::string subtitle_;
    ARLIMITS_Record limits_ = ARL; // the limits the print was asked for
    bool printed_ = false;
    uint32_t id_ = 0;
    crv::Str<50> name_;
    std::array<Money, 7> row_{}, totals_{}, figures_{};
};

} // namespace

void PrintReceivablesAging(const OverviewFigures& figures, const std::array<std::string, 4>& captions,
                           std::function<bool()> shown, const std::string& subtitle)
{
    AgingReport r(figures.OWINGUNAGED, captions, std::move(shown), subtitle);
    r.run();
}

} // namespace crvm2::ledgers
