#include "platform/siblings/crvjc/job_reports.h"

#include "crvdata/JCHEADER.h"
#include "crvdata/JCLIMITS.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvjc/crvjc.h"

namespace crvjc {

using namespace crvdata;

namespace {

crv::FileManager& limitsFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return JCLIMITS; }, "JCLimits");
    return m;
}

// A report's saved limits; "&Print" prints the highlighted ones. The analysis server reads its
// id from JCLIMITID, the others from REPORTFILTER.
void limitsOf(const char* report, const char* title, void (*print)(), bool byLimitId = false)
{
    crv::Str<30> wanted = report;
    crv::WindowManager w("BrowseJCLimits", title);
    crv::BrowseClass b(w, limitsFiles());
    b.list({{"Limit ID", crv::ref(JCL.LimitID), "n6", 36, 'R'},
            {"Title", crv::ref(JCL.ReportTitle), "s40", 160},
            {"Owner", crv::ref(JCL.UserID), "s10", 44}});
    b.sortOrders({{"", JCLIMITS.KeyReport, {}}});
    b.range(crv::ref(JCL.Report), crv::ref(wanted));
    struct PrintButton : crv::WindowService {
        crv::BrowseClass& b;
        int feq;
        void (*print)();
        bool byLimitId;
        PrintButton(crv::BrowseClass& b, int feq, void (*print)(), bool byLimitId)
            : b(b), feq(feq), print(print), byLimitId(byLimitId)
        {
        }
        int takeEvent(crv::WindowManager& m) override
        {
            if (m.event() != crv::event::Accepted || m.field() != feq)
                return crv::level::Benign;
            if (!b.fetchSelected()) {
                crv::message("There are no saved limits to print; print from the overview.", m.window().title,
                             crv::Icon::Information);
                return crv::level::Notify;
            }
            const uint32_t id = JCL.LimitID;
            if (byLimitId)
                JCLIMITID = int32_t(id);
            else
                REPORTFILTER = std::to_string(id);
            print();
            return crv::level::Notify;
        }
    } printButton(b, w.window().button("&Print"), print, byLimitId);
    w.addService(printButton);
    b.closeButton = w.window().button("&Close");
    w.run();
}

} // namespace

PrintedLimits& lastPrinted()
{
    static PrintedLimits p;
    return p;
}

void BROWSEJCANALYSISLIMITS() { limitsOf("Analysis Report", "Job Cost Analysis Report Limits", JCANALYSISSERVER, true); }
void BROWSEJCSUMMARYLIMITS() { limitsOf("Summary Report", "Job Summary Report Limits", PRINTJOBSUMMARYSERVER); }
void BROWSEJCBONDINGLIMITS() { limitsOf("Bonding Report", "Bonding Report Limits", PRINTJCBONDSERVER); }
void BROWSEJCDETAILLIMITS() { limitsOf("Job Detail Listing", "Job Detail Listing Limits", PRINTJCDETAILBUILD); }

void UPDATEJCHEADER()
{
    crv::WindowManager w("UpdateJCHeader", "Job");
    crv::Window& win = w.window();
    win.prompt("Job ID:");
    win.string({crv::ref(JCH.JobID), "JCH:JobID"}, "@s10");
    win.prompt("Job Name:");
    win.string({crv::ref(JCH.JobName), "JCH:JobName"}, "@s50");
    const int close = win.button("&Close");
    struct Closer : crv::WindowService {
        int close;
        explicit Closer(int c) : close(c) {}
        int takeEvent(crv::WindowManager& m) override
        {
            if (m.event() == crv::event::Accepted && m.field() == close)
                m.close();
            return 0;
        }
    } closer(close);
    w.addService(closer);
    w.run();
}

} // namespace crvjc
