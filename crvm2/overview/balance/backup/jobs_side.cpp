// The job side of the balance back-up: job income and the six cost types of the jobs open at
// the end of the period, from the job file's totals for the current period and rebuilt from
// the jobs' ledger lines for any other.
#include <array>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "crvdata/ARINV.h"
#include "crvdata/SYSTEMS.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvm2/overview/balance/backup/stages.h"
#include "crvm2/overview/dashboard/opened_files.h"
#include "platform/runtime/values/text.h"

namespace crvm2::balback {
namespace {

using namespace crvdata;

int costIndex(char type)
{
    switch (type) {
    case 'L': return 0;
    case 'M': return 1;
    case 'S': return 2;
    case 'E': return 3;
    case 'G': return 4;
    case 'B': return 5;
    default: return -1;
    }
}

// A job's ledger lines as the stage needs them.
struct JobLines {
    int64_t income = 0;        // job income up to the period, credits positive
    bool postedPast = false;   // a job-income line posted after the period
    std::array<int64_t, 6> cost{};
};

// Whether a ledger line's account is one whose balance makes the ledger's job income: the
// job-income account, or with a departmentalised income statement the department variants
// that follow it. Receipts name the job and its income code on their receivable lines too;
// those are no income.
class JobIncomeAccounts {
public:
    JobIncomeAccounts()
        : account_(crv::upper(SYS.JobIncome.clip())), prefix_(account_)
    {
        if (SYS.IncomeStatementDepartments != 0) {
            const size_t p = SYS.DepartmentSegment == 2   ? size_t(SYS.Segment1Digits)
                             : SYS.DepartmentSegment == 3 ? size_t(SYS.Segment1Digits + SYS.Segment2Digits)
                                                          : 0;
            prefix_ = account_.substr(0, p);
            departments_ = p > 0;
        }
    }
    bool has(const crv::Str<12>& account) const
    {
        const std::string a = crv::upper(account.clip());
        if (!departments_)
            return a == account_;
        return a.compare(0, prefix_.size(), prefix_) == 0 && a.size() >= prefix_.size() && a >= account_;
    }

private:
    std::string account_, prefix_;
    bool departments_ = false;
};

// Job ids compare without case, as the job key does.
std::string jobKey(const crv::Str<10>& id) { return crv::upper(id.clip()); }

} // namespace

void jobsSide(uint16_t fpTo, uint32_t currentPeriod, const Step& step)
{
    BalanceBackFigures& f = BalBack;
    OpenedFiles files{&GLTRANS, &JCHEADER, &JCCOST, &ARINV};
    const bool current = fpTo == currentPeriod;
    const int64_t to = fpTo;
    Money* const costs[6] = {&f.JCLABOR, &f.JCMATERIAL, &f.JCSUB, &f.JCEQUIP, &f.JCGENERAL, &f.JCBURDEN};
    std::array<int64_t, 6> cost{};
    int64_t income = 0;

    // Lines posted to a later period already make the current period's stored totals too new.
    bool historic = !current;
    if (!historic) {
        GLTRANS.clear(1);
        GLTRANS.set(GLTRANS.KeyFiscalPeriod, GLTRANS.KeyFiscalPeriod, {&GLT.FiscalPeriod});
        if (GLTRANS.previous() == 0 && int64_t(GLT.FiscalPeriod.raw()) > to)
            historic = true;
    }

    // One pass over the jobs' ledger lines: their income (without the lines of invoices of
    // type 3) and, for a past period, their costs, up to the period.
    std::unordered_map<std::string, JobLines> lines;
    // The job ids as stored, each to its entry: most lines name a job as every other line of
    // it does, so the id is folded to capitals once per spelling, not once per line.
    std::unordered_map<std::string, JobLines*> spelled;
    if (historic) {
        std::unordered_set<uint32_t> type3;
        ARINV.set({&ARI.InvoiceID, &ARI.Type});
        while (ARINV.next() == 0)
            if (ARI.Type == 3)
                type3.insert(ARI.InvoiceID);
        const JobIncomeAccounts incomeAccounts;
        GLTRANS.set({&GLT.AccountNumber, &GLT.JobID, &GLT.CostCode, &GLT.CostType, &GLT.FiscalPeriod, &GLT.CreditDebit,
                     &GLT.Amount, &GLT.ARInvoiceID});
        bool anyIncome = false;
        while (GLTRANS.next() == 0) {
            if (GLT.JobID.blank())
                continue;
            const int64_t fp = int64_t(GLT.FiscalPeriod.raw());
            const bool isIncome = GLT.CostCode == crv::Str<10>("0000000000") && incomeAccounts.has(GLT.AccountNumber);
            const int c = costIndex(GLT.CostType.view()[0]);
            if (!isIncome && (current || c < 0 || fp > to))
                continue;
            const std::string raw(GLT.JobID.view());
            auto at = spelled.find(raw);
            if (at == spelled.end())
                at = spelled.emplace(raw, &lines[jobKey(GLT.JobID)]).first;
            JobLines& j = *at->second;
            const int64_t v = int64_t(GLT.Amount.raw());
            const char side = GLT.CreditDebit.view()[0];
            if (isIncome) {
                anyIncome = anyIncome || current || fp <= to;
                if (fp > to) {
                    j.postedPast = true;
                } else if (GLT.ARInvoiceID == 0 || !type3.count(GLT.ARInvoiceID)) {
                    j.income += side == 'C' ? v : -v;
                }
            }
            if (!current && c >= 0 && fp <= to)
                j.cost[size_t(c)] += side == 'D' ? v : -v;
        }
        if (!anyIncome && current)
            historic = false;
    }

    // The jobs open at the end of the period.
    std::unordered_map<std::string, bool> counted; // job key: its stored cost lines count
    JCHEADER.set(JCHEADER.KeyJobID, {&JCH.JobID, &JCH.Closed, &JCH.FPClosed, &JCH.Billed});
    while (JCHEADER.next() == 0) {
        if (!(JCH.Closed == 0 || (!current && int64_t(JCH.FPClosed) > to)))
            continue;
        const std::string key = jobKey(JCH.JobID);
        if (!counted.emplace(key, true).second)
            continue;
        const auto it = lines.find(key);
        const JobLines* j = it == lines.end() ? nullptr : &it->second;
        if (!current) {
            if (j) {
                income += j->income;
                for (size_t c = 0; c < 6; ++c)
                    cost[c] += j->cost[c];
            }
        } else if (historic && j && j->postedPast) {
            // Billed already holds the later lines: the lines up to the period stand in for it.
            income += j->income;
        } else {
            income += int64_t(JCH.Billed.raw());
        }
    }
    if (current) {
        JCCOST.set({&JCC.JobID, &JCC.CostType, &JCC.CostToDate});
        while (JCCOST.next() == 0) {
            const int c = costIndex(JCC.CostType.view()[0]);
            if (c < 0 || JCC.CostToDate.isZero())
                continue;
            if (counted.count(jobKey(JCC.JobID)))
                cost[size_t(c)] += int64_t(JCC.CostToDate.raw());
        }
    }

    f.JOBINCOME.setRaw(income);
    f.JOBINCOMEDIFF.setRaw(income - int64_t(f.GLJOBINCOME.raw()));
    const Money* const ledger[6] = {&f.GLLABOR, &f.GLMATERIAL, &f.GLSUB, &f.GLEQUIP, &f.GLGENERAL, &f.GLBURDEN};
    Money* const diffs[6] = {&f.LABORDIFF, &f.MATERIALDIFF, &f.SUBDIFF, &f.EQUIPDIFF, &f.GENERALDIFF, &f.BURDENDIFF};
    int64_t total = 0;
    for (size_t c = 0; c < 6; ++c) {
        costs[c]->setRaw(cost[c]);
        diffs[c]->setRaw(int64_t(ledger[c]->raw()) - cost[c]);
        total += cost[c];
    }
    f.JCTOTAL.setRaw(total);
    step();
}

} // namespace crvm2::balback
