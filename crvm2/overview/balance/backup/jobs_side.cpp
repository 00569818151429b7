// The job side of the balance back-up: job income and the six cost types of the jobs open at
// the end of the period, from the job file's totals for the current period and rebuilt from
// the jobs' ledger lines for any other.
#include <array>
#include <memory>
#include <system_error>
#include <thread>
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
#include "platform/runtime/data/company.h"
#include "platform/runtime/data/transaction.h"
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
    // Where the accounts start in the account key; blank when they are not found through it
    // (a blank account or prefix, or one that ends in a blank the key does not keep).
    std::string start() const
    {
        const std::string& s = departments_ ? prefix_ : account_;
        if (s.empty() || s.back() == ' ' || s.size() > 12)
            return {};
        return s;
    }
    // Whether an account is still among those from start() on, in the key's order.
    bool within(const crv::Str<12>& account) const
    {
        const std::string a = crv::upper(account.clip());
        if (!departments_)
            return a == account_;
        return a.compare(0, prefix_.size(), prefix_) == 0 && a.size() >= prefix_.size();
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

// The jobs' ledger lines, read once: their income (without the lines of invoices of type 3)
// and, for a past period, their costs, up to the period. Runs on the thread that made it or
// on one of its own; every file it reads is that thread's.
struct JobLinesRead {
    bool current = false;
    int64_t to = 0;
    JobIncomeAccounts incomeAccounts;
    bool anyIncome = false;
    std::unordered_map<std::string, JobLines> lines;
    // A past period whose income accounts the account key finds: the worker reads only the
    // costs' fields of every line, and the income lines come through the key (income).
    bool split = false;
    std::unordered_map<std::string, JobLines> income;
    std::thread worker;

    ~JobLinesRead()
    {
        if (worker.joinable())
            worker.join();
    }
    // The results, once the reading has ended.
    void wait()
    {
        if (worker.joinable())
            worker.join();
    }

    static std::unordered_set<uint32_t> type3Invoices()
    {
        std::unordered_set<uint32_t> type3;
        ARINV.set({&ARI.InvoiceID, &ARI.Type});
        while (ARINV.next() == 0)
            if (ARI.Type == 3)
                type3.insert(ARI.InvoiceID);
        return type3;
    }

    // The costs of a past period's job lines: only the jobs open at its end count, so their
    // lines are read through the job key, job by job, each for the costs' fields only; the
    // lines of closed jobs and those naming no job (most of the ledger) are never read.
    void readCosts()
    {
        OpenedFiles files{&GLTRANS, &JCHEADER};
        std::vector<crv::Str<10>> open;
        std::unordered_set<std::string> seen;
        JCHEADER.set(JCHEADER.KeyJobID, {&JCH.JobID, &JCH.Closed, &JCH.FPClosed});
        while (JCHEADER.next() == 0)
            if ((JCH.Closed == 0 || int64_t(JCH.FPClosed) > to) && !JCH.JobID.blank() &&
                seen.insert(jobKey(JCH.JobID)).second)
                open.push_back(JCH.JobID);
        for (const crv::Str<10>& id : open) {
            const std::string key = jobKey(id);
            JobLines& j = lines[key];
            GLTRANS.clear(-1);
            GLT.JobID = id;
            if (GLTRANS.set(GLTRANS.KeyJobID, GLTRANS.KeyJobID,
                            {&GLT.JobID, &GLT.CostType, &GLT.FiscalPeriod, &GLT.CreditDebit, &GLT.Amount}) != 0)
                continue;
            while (GLTRANS.next() == 0 && jobKey(GLT.JobID) == key) {
                const int c = costIndex(GLT.CostType.view()[0]);
                if (c < 0 || int64_t(GLT.FiscalPeriod.raw()) > to)
                    continue;
                const int64_t v = int64_t(GLT.Amount.raw());
                j.cost[size_t(c)] += GLT.CreditDebit.view()[0] == 'D' ? v : -v;
            }
        }
    }

    // The income of a past period's job lines, through the account key.
    void readIncome()
    {
        OpenedFiles files{&GLTRANS, &ARINV};
        const std::unordered_set<uint32_t> type3 = type3Invoices();
        const crv::Str<10> noCostCode("0000000000");
        GLTRANS.clear(-1);
        GLT.AccountNumber = incomeAccounts.start();
        GLTRANS.set(GLTRANS.KeyAccountFP, GLTRANS.KeyAccountFP,
                    {&GLT.AccountNumber, &GLT.FiscalPeriod, &GLT.JobID, &GLT.CostCode, &GLT.CreditDebit, &GLT.Amount,
                     &GLT.ARInvoiceID});
        while (GLTRANS.next() == 0) {
            if (!incomeAccounts.within(GLT.AccountNumber))
                break;
            if (GLT.JobID.blank() || int64_t(GLT.FiscalPeriod.raw()) > to || GLT.CostCode.view() != noCostCode.view() ||
                !incomeAccounts.has(GLT.AccountNumber))
                continue;
            if (GLT.ARInvoiceID != 0 && type3.count(GLT.ARInvoiceID))
                continue;
            const int64_t v = int64_t(GLT.Amount.raw());
            income[jobKey(GLT.JobID)].income += GLT.CreditDebit.view()[0] == 'C' ? v : -v;
        }
    }

    void read()
    {
        OpenedFiles files{&GLTRANS, &ARINV};
        const std::unordered_set<uint32_t> type3 = type3Invoices();
        // The job ids as stored, each to its entry: most lines name a job as every other line
        // of it does, so the id is folded to capitals once per spelling, not once per line;
        // and lines of one job follow each other, so the last one's entry is tried first.
        std::unordered_map<std::string, JobLines*> spelled;
        crv::Str<10> lastJob;
        JobLines* last = nullptr;
        // Likewise the last account tried for job income.
        crv::Str<12> lastAccount;
        bool lastIsIncome = false, triedAccount = false;
        const crv::Str<10> noCostCode("0000000000");
        if (current)
            GLTRANS.set({&GLT.AccountNumber, &GLT.JobID, &GLT.CostCode, &GLT.FiscalPeriod, &GLT.CreditDebit,
                         &GLT.Amount, &GLT.ARInvoiceID});
        else
            GLTRANS.set({&GLT.AccountNumber, &GLT.JobID, &GLT.CostCode, &GLT.CostType, &GLT.FiscalPeriod,
                         &GLT.CreditDebit, &GLT.Amount, &GLT.ARInvoiceID});
        while (GLTRANS.next() == 0) {
            if (GLT.JobID.blank())
                continue;
            const int64_t fp = int64_t(GLT.FiscalPeriod.raw());
            // A past period counts nothing posted after it.
            if (!current && fp > to)
                continue;
            bool isIncome = false;
            if (GLT.CostCode.view() == noCostCode.view()) {
                if (!triedAccount || GLT.AccountNumber.view() != lastAccount.view()) {
                    lastAccount = GLT.AccountNumber;
                    lastIsIncome = incomeAccounts.has(GLT.AccountNumber);
                    triedAccount = true;
                }
                isIncome = lastIsIncome;
            }
            const int c = current ? -1 : costIndex(GLT.CostType.view()[0]);
            if (!isIncome && c < 0)
                continue;
            if (!last || GLT.JobID.view() != lastJob.view()) {
                const std::string raw(GLT.JobID.view());
                auto at = spelled.find(raw);
                if (at == spelled.end())
                    at = spelled.emplace(raw, &lines[jobKey(GLT.JobID)]).first;
                last = at->second;
                lastJob = GLT.JobID;
            }
            JobLines& j = *last;
            const int64_t v = int64_t(GLT.Amount.raw());
            const char side = GLT.CreditDebit.view()[0];
            if (isIncome) {
                anyIncome = true;
                if (fp > to) {
                    j.postedPast = true;
                } else if (GLT.ARInvoiceID == 0 || !type3.count(GLT.ARInvoiceID)) {
                    j.income += side == 'C' ? v : -v;
                }
            }
            if (c >= 0)
                j.cost[size_t(c)] += side == 'D' ? v : -v;
        }
    }
};

std::shared_ptr<JobLinesRead> startJobLines(uint16_t fpTo, uint32_t currentPeriod)
{
    const bool current = fpTo == currentPeriod;
    const int64_t to = fpTo;
    // Lines posted to a later period already make the current period's stored totals too new.
    if (current) {
        OpenedFiles files{&GLTRANS};
        GLTRANS.clear(1);
        GLTRANS.set(GLTRANS.KeyFiscalPeriod, GLTRANS.KeyFiscalPeriod, {&GLT.FiscalPeriod});
        if (!(GLTRANS.previous() == 0 && int64_t(GLT.FiscalPeriod.raw()) > to))
            return nullptr;
    }
    auto r = std::make_shared<JobLinesRead>();
    r->current = current;
    r->to = to;
    r->split = !current && !r->incomeAccounts.start().empty();
    // Inside a transaction this thread sees lines another connection would not: read them
    // here. So too a small ledger, where a thread and its connection cost more than they save.
    bool large = false;
    {
        OpenedFiles files{&GLTRANS};
        GLTRANS.set({&GLT.FiscalPeriod});
        large = GLTRANS.previous() == 0 && GLTRANS.position() >= JobLinesThreadFrom;
    }
    if (large && !crv::data::inTransaction() && !crv::data::currentCompany().empty()) {
        try {
            r->worker = std::thread([r = r.get()] { r->split ? r->readCosts() : r->read(); });
            return r;
        } catch (const std::system_error&) {
        }
    }
    r->split ? r->readCosts() : r->read();
    return r;
}

void jobsSide(uint16_t fpTo, uint32_t currentPeriod, const Step& step, JobLinesRead* read)
{
    BalanceBackFigures& f = BalBack;
    OpenedFiles files{&JCHEADER, &JCCOST};
    const bool current = fpTo == currentPeriod;
    const int64_t to = fpTo;
    Money* const costs[6] = {&f.JCLABOR, &f.JCMATERIAL, &f.JCSUB, &f.JCEQUIP, &f.JCGENERAL, &f.JCBURDEN};
    std::array<int64_t, 6> cost{};
    int64_t income = 0;

    bool historic = read != nullptr;
    static const std::unordered_map<std::string, JobLines> none;
    if (read && read->split)
        read->readIncome(); // meanwhile the worker reads on
    if (read)
        read->wait();
    const std::unordered_map<std::string, JobLines>& lines = read ? read->lines : none;
    if (read && !read->anyIncome && current)
        historic = false;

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
            if (read && read->split)
                if (const auto in = read->income.find(key); in != read->income.end())
                    income += in->second.income;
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
