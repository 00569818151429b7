// Over/under billing adjustments: what the year's profit becomes with the open jobs' billings
// ahead of or behind the work taken into account.
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvm2/overview/jobs/job_layout.h"
#include "crvm2/overview/statements/statement_values.h"
#include "crvm2/overview/statements/statement_windows.h"
#include "platform/framework/window/window_manager.h"
#include "platform/siblings/crvmisc/jccalc/jccalc.h"

namespace crvm2 {

using namespace crvdata;

namespace {

using Money = crv::Decimal<15, 2>;

class OverUnderWindow : public crv::WindowManager {
public:
    OverUnderWindow() : WindowManager("OVOverUnder", "Over/Under Billing Adjustments")
    {
        crv::Window& w = window();
        w.width = 330;
        w.height = 132;
        const int x = 176, x2 = 252, width = 70;
        placeAt(w, w.prompt("Computed"), nullptr, x, 22, width, 9);
        placeAt(w, w.prompt("User-Supplied"), nullptr, x2, 22, width, 9);
        row("Net Profit from Income Statement:", 8, netProfit, "NETPROFIT");
        row("Under Billings (Asset) for Current Jobs:", 34, CURRENTUNDERBILLINGS, "CURRENTUNDERBILLINGS");
        enteredUnder_ = entry(ENTEREDUNDERBILLINGS, "ENTEREDUNDERBILLINGS", 34);
        row("Over Billings (Liability) for Current Jobs:", 50, CURRENTOVERBILLINGS, "CURRENTOVERBILLINGS");
        enteredOver_ = entry(ENTEREDOVERBILLINGS, "ENTEREDOVERBILLINGS", 50);
        row("Difference (Under Billings Less Over Billings):", 66, CURRENTDIFFERENCE, "CURRENTDIFFERENCE");
        placeAt(w, w.string({crv::ref(ENTEREDDIFFERENCE), "ENTEREDDIFFERENCE"}, "@n-18.2"), nullptr, x2, 66, width, 10);
        row("Net Profit Including Over/Under Billings:", 88, NEWNETPROFIT, "NEWNETPROFIT");
        progress_ = w.progress();
        placeAt(w, progress_, "?PERCENTCOMPLETE", 8, 114, 160, 9);
        w.ctl(progress_).hide = true;
        close_ = placeButton(w, "&Close", "?CLOSE", 266, 110, 56, 15);
        w.ctl(close_).isCancel = true;
    }

    Money netProfit, CURRENTUNDERBILLINGS, ENTEREDUNDERBILLINGS, CURRENTOVERBILLINGS, ENTEREDOVERBILLINGS,
        CURRENTDIFFERENCE, ENTEREDDIFFERENCE, NEWNETPROFIT;

    int init() override
    {
        if (const int r = WindowManager::init())
            return r;
        compute();
        return 0;
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == enteredUnder_ || f == enteredOver_) {
            ENTEREDDIFFERENCE = ENTEREDUNDERBILLINGS - ENTEREDOVERBILLINGS;
            NEWNETPROFIT = netProfit + ENTEREDDIFFERENCE;
            window().display();
        } else if (f == close_) {
            close();
        }
        return WindowManager::takeAccepted();
    }

private:
    void row(const char* label, int y, Money& value, const char* name)
    {
        crv::Window& w = window();
        placeAt(w, w.prompt(label), nullptr, 8, y, 164, 10);
        placeAt(w, w.string({crv::ref(value), name}, "@n-18.2"), nullptr, 176, y, 70, 10);
    }
    int entry(Money& value, const char* name, int y)
    {
        crv::Window& w = window();
        const int f = w.entry({crv::ref(value), name}, "@n-18.2b");
        placeAt(w, f, nullptr, 252, y - 1, 70, 12);
        return f;
    }

    void compute()
    {
        crv::Window& w = window();
        w.cursor = "wait";
        netProfit = crv::Number(0) - MOD_YTDPROFIT;
        CURRENTUNDERBILLINGS = 0;
        CURRENTOVERBILLINGS = 0;
        if (JCHEADER.open() == 0 && JCCOST.open() == 0) {
            const int64_t jobs = JCHEADER.records();
            w.ctl(progress_).hide = jobs <= 1000;
            int64_t read = 0;
            JCHEADER.set();
            while (JCHEADER.next() == 0) {
                ++read;
                if (jobs > 1000)
                    w.ctl(progress_).progress = int(read * 100 / jobs);
                if (JCH.Closed != 0)
                    continue;
                addJob();
            }
        }
        while (JCCOST.isOpen())
            JCCOST.close();
        while (JCHEADER.isOpen())
            JCHEADER.close();
        CURRENTDIFFERENCE = CURRENTUNDERBILLINGS - CURRENTOVERBILLINGS;
        ENTEREDUNDERBILLINGS = CURRENTUNDERBILLINGS;
        ENTEREDOVERBILLINGS = CURRENTOVERBILLINGS;
        ENTEREDDIFFERENCE = CURRENTDIFFERENCE;
        NEWNETPROFIT = netProfit + CURRENTDIFFERENCE;
        w.ctl(progress_).hide = true;
        w.cursor = "";
    }

    void addJob()
    {
        double projected = 0, toDate = 0;
        const auto job = JCH.JobID;
        JCCOST.clear();
        JCC.JobID = job;
        JCCOST.set(JCCOST.KeyJobID, JCCOST.KeyJobID);
        while (JCCOST.next() == 0 && JCC.JobID == job) {
            crvmisc::JobCostFigures figures{};
            if (crvmisc::JCCALC("0", JCC.JobEntryMask.view(), figures, "D", 0)) {
                projected += figures[1];
                toDate += figures[2];
            }
        }
        Money projectedCost = projected, costToDate = toDate;
        if (JCH.EstimatedTotalCost != Money(0))
            projectedCost = JCH.EstimatedTotalCost;
        const Money projectedProfit = JCH.CurrentContract - projectedCost;
        const Money profitToDate = projectedCost == Money(0)
                                       ? Money(0)
                                       : Money(crv::Number(costToDate) / crv::Number(projectedCost) * crv::Number(projectedProfit));
        const Money earned = costToDate + profitToDate;
        if (earned <= Money(JCH.Billed))
            CURRENTOVERBILLINGS += JCH.Billed - earned;
        else
            CURRENTUNDERBILLINGS += earned - JCH.Billed;
    }

    int enteredUnder_ = 0, enteredOver_ = 0, progress_ = 0, close_ = 0;
};

} // namespace

void OVOverUnder()
{
    OverUnderWindow w;
    w.run();
}

} // namespace crvm2
