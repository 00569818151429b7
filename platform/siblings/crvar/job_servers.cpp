// The receivables job reports that other modules call by limits id: a job's invoice history and
// the jobs' billing status, over the limits record's job range.
#include <climits>
#include <cstdlib>
#include <set>

#include "crvdata/ARINV.h"
#include "crvdata/ARLIMITS.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/LIMLIST.h"
#include "platform/framework/data/keep_buffers.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/siblings/crvar/crvar.h"
#include "platform/siblings/crvar/listing.h"

namespace crvar {

namespace {

using Money = crv::Decimal<15, 2>;

std::string money(const Money& m) { return crv::format(crv::Value(m), "n-15.2"); }

bool limitsFound(const char* report)
{
    ARLIMITS.clear();
    ARL.LimitID = uint32_t(std::strtoul(REPORTFILTER.str().c_str(), nullptr, 10));
    if (ARL.LimitID != 0 && ARLIMITS.fetch(ARLIMITS.KeyLimitID) == 0)
        return true;
    crv::message("The limits of the report could not be found.", report, crv::Icon::Exclamation);
    return false;
}

// The jobs of the limits' list, or of their range (every job without one), in id order.
std::vector<std::string> rangeJobs()
{
    const std::string from = crv::upper(ARL.JobFrom.clip()), to = crv::upper(ARL.JobTo.clip());
    std::set<std::string> listed;
    const bool byList = ARL.SELECTEDJOBS == 2;
    if (byList && LIMLIST.open() == 0) {
        const uint32_t id = ARL.LimitID;
        LIMLIST.clear();
        LL.LimitFile = "ARLimits";
        LL.LimitID = int32_t(id);
        LL.LimitType = "JobID";
        LIMLIST.set(LIMLIST.KeyLimit, LIMLIST.KeyLimit);
        while (LIMLIST.next() == 0 && crv::upper(LL.LimitFile.clip()) == "ARLIMITS" && LL.LimitID == int32_t(id) &&
               crv::upper(LL.LimitType.clip()) == "JOBID")
            listed.insert(crv::upper(LL.LimitValue.clip()));
        LIMLIST.close();
    }
    std::vector<std::string> ids;
    JCHEADER.clear();
    JCHEADER.set(JCHEADER.KeyJobID);
    while (JCHEADER.next() == 0) {
        const std::string id = crv::upper(JCH.JobID.clip());
        if (byList ? !listed.count(id) : !from.empty() && (id < from || id > (to.empty() ? from : to)))
            continue;
        ids.push_back(std::string(JCH.JobID.clip()));
    }
    return ids;
}

Money received() { return ARI.AmountReconciled + ARI.DiscountReconciled; }

} // namespace

// Each job's posted invoices within the limits' dates: billed, received and still open.
void PRINTARHISTORY()
{
    const char* report = "A/R History";
    crv::KeepBuffers kept(ARL, ARI, JCH, LL);
    Opened files({&ARLIMITS, &ARINV, &JCHEADER});
    if (!limitsFound(report))
        return;
    const bool dated = ARL.SELECTEDDATES == 1, byPeriod = ARL.SELECTEDFP == 1;
    const int32_t from = ARL.DATEFROM, to = ARL.DATETO ? int32_t(ARL.DATETO) : INT32_MAX;
    const int64_t fpFrom = crv::Number(ARL.FPFROM).toInt(), fpTo = ARL.FPTO == 0 ? INT64_MAX : crv::Number(ARL.FPTO).toInt();
    std::string title = crv::clip(ARL.ReportTitle) + " - " + report;
    if (byPeriod)
        title += " (Periods " + std::to_string(fpFrom) + " to " + (fpTo == INT64_MAX ? std::string("last") : std::to_string(fpTo)) + ")";
    Listing out(title,
                {{"Invoice #", 1200}, {"Date", 1000}, {"Due", 1000}, {"Amount", 1400, true}, {"Received", 1400, true},
                 {"Open", 1500, true}},
                ARL.ORIENTATION.clip() == "L");
    for (const std::string& job : rangeJobs()) {
        Money t[3];
        bool headed = false;
        ARINV.clear();
        ARI.JobID = job;
        ARINV.set(ARINV.KeyJobID, ARINV.KeyJobID);
        while (ARINV.next() == 0 && crv::upper(ARI.JobID.clip()) == crv::upper(job)) {
            if (ARI.Posted == 0 || (dated && (int32_t(ARI.InvoiceDate) < from || int32_t(ARI.InvoiceDate) > to)))
                continue;
            if (byPeriod && (int64_t(ARI.FPPosted) < fpFrom || int64_t(ARI.FPPosted) > fpTo))
                continue;
            if (!headed) {
                JCHEADER.clear();
                JCH.JobID = job;
                out.heading("Job " + job + (JCHEADER.fetch(JCHEADER.KeyJobID) == 0 ? " - " + crv::clip(JCH.JobName) : ""));
                headed = true;
            }
            const Money row[3] = {ARI.Amount, received(), ARI.Amount - received()};
            out.line({crv::clip(ARI.InvoiceNo), crv::format(crv::Value(ARI.InvoiceDate), "@D02"),
                      crv::format(crv::Value(ARI.DueDate), "@D02"), money(row[0]), money(row[1]), money(row[2])});
            for (int i = 0; i < 3; ++i)
                t[i] = t[i] + row[i];
        }
        if (headed)
            out.total({"Job " + job + " Total:", "", "", money(t[0]), money(t[1]), money(t[2])});
    }
    out.finish();
}

// Each job's contract against what is billed, received and retained.
void PRINTARJOBSTATUS()
{
    const char* report = "A/R Job Status";
    crv::KeepBuffers kept(ARL, JCH, LL);
    Opened files({&ARLIMITS, &JCHEADER});
    if (!limitsFound(report))
        return;
    Listing out(crv::clip(ARL.ReportTitle) + " - " + report,
                {{"Job", 700}, {"Name", 2000}, {"Contract", 1000, true}, {"Billed", 1000, true}, {"Received", 1000, true},
                 {"Retained", 900, true}, {"To Bill", 900, true}},
                ARL.ORIENTATION.clip() == "L");
    Money t[5];
    for (const std::string& job : rangeJobs()) {
        JCHEADER.clear();
        JCH.JobID = job;
        if (JCHEADER.fetch(JCHEADER.KeyJobID) != 0)
            continue;
        const Money row[5] = {JCH.CurrentContract, JCH.Billed, JCH.Received, JCH.Retained, JCH.CurrentContract - JCH.Billed};
        std::vector<std::string> cells{job, crv::clip(JCH.JobName)};
        for (int i = 0; i < 5; ++i) {
            cells.push_back(money(row[i]));
            t[i] = t[i] + row[i];
        }
        out.line(cells);
    }
    if (out.lines())
        out.total({"", "Report Total:", money(t[0]), money(t[1]), money(t[2]), money(t[3]), money(t[4])});
    out.finish();
}

} // namespace crvar
