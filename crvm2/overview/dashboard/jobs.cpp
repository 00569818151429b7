// Job totals: contracts, billings, receipts, retention and costs of the jobs open at the
// "as of" period, with what was posted after that period taken out again.
#include <string>
#include <unordered_set>

#include "crvdata/GLTRANS.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/dashboard/sections.h"

namespace crvm2::ov {
namespace {

std::string upperId(std::string_view id)
{
    std::string u(crv::clipView(id));
    for (char& c : u)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return u;
}

// Takes out of the totals what the counted jobs' ledger lines posted after the period added.
// The lines are read from the period on through the period key, so an earlier period reads
// only what was posted since.
void undoLaterPostings(OverviewFigures& f, uint32_t asOf, const std::unordered_set<std::string>& counted)
{
    using namespace crvdata;
    GLT.FiscalPeriod = int(asOf + 1);
    GLTRANS.set(GLTRANS.KeyFiscalPeriod, GLTRANS.KeyFiscalPeriod,
                {&GLT.JobID, &GLT.CreditDebit, &GLT.CostCode, &GLT.Amount, &GLT.JournalID});
    while (GLTRANS.next() == 0) {
        if (GLT.JobID.blank() || !counted.count(upperId(GLT.JobID.view())))
            continue;
        const bool credit = GLT.CreditDebit[0] == 'C';
        if (!(GLT.CostCode == "0000000000")) {
            if (GLT.CreditDebit[0] == 'D')
                sub(f.TOTALJOBCOSTS, GLT.Amount);
            else
                add(f.TOTALJOBCOSTS, GLT.Amount);
            continue;
        }
        Money* income = GLT.JournalID == "S/J" ? &f.TOTALBILLED : GLT.JournalID == "C/R" ? &f.TOTALRECEIVED : nullptr;
        if (!income)
            continue;
        if (credit)
            sub(*income, GLT.Amount);
        else
            add(*income, GLT.Amount);
    }
}

} // namespace

void jobs(OverviewFigures& f, uint32_t asOf)
{
    using namespace crvdata;
    for (Money* m : {&f.TOTALJOBCONTRACTS, &f.TOTALBILLED, &f.TOTALRECEIVED, &f.RETAINEDTODATE, &f.TOTALJOBCOSTS,
                     &f.TOBEBILLED, &f.TOBERECEIVED})
        *m = Money();
    std::unordered_set<std::string> countedJobs;
    JCHEADER.set({&JCH.Closed, &JCH.Active, &JCH.FPClosed, &JCH.CurrentContract, &JCH.Billed, &JCH.Received,
                  &JCH.Retained, &JCH.JobID});
    while (JCHEADER.next() == 0) {
        const bool counted = asOf == 0 ? JCH.Closed == 0 && JCH.Active == 1
                                       : JCH.Closed == 0 || (JCH.Closed == 1 && JCH.FPClosed > asOf);
        if (!counted)
            continue;
        add(f.TOTALJOBCONTRACTS, JCH.CurrentContract);
        add(f.TOTALBILLED, JCH.Billed);
        add(f.TOTALRECEIVED, JCH.Received);
        add(f.RETAINEDTODATE, JCH.Retained);
        // A job without cost lines still counts its contract.
        const crv::Str<10> job = JCH.JobID;
        JCC.JobID = job;
        JCCOST.set(JCCOST.KeyJobID, JCCOST.KeyJobID, {&JCC.CostToDate});
        while (JCCOST.next() == 0 && sameId(JCC.JobID, job))
            add(f.TOTALJOBCOSTS, JCC.CostToDate);
        if (asOf != 0)
            countedJobs.insert(upperId(job.view()));
    }
    if (asOf != 0)
        undoLaterPostings(f, asOf, countedJobs);
    f.TOBEBILLED = minus(f.TOTALJOBCONTRACTS, f.TOTALBILLED);
    f.TOBERECEIVED = minus(f.TOTALJOBCONTRACTS, f.TOTALRECEIVED);
}

} // namespace crvm2::ov
