// The statement chooser's own line computation over the layout files: lines in designed order,
// each line's amounts kept by id so that a total finds the lines before it.
#include "crvm2/overview/statements/financial/statement_lists.h"

#include <map>
#include <set>
#include <vector>

#include "crvdata/GLBAL.h"
#include "crvdata/GLDEPMEM.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLGROUP.h"
#include "crvdata/GLGRPMEM.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/overview/dashboard/opened_files.h"
#include "crvm2/overview/statements/financial/layout_reads.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/values/number.h"
#include "platform/runtime/values/picture.h"
#include "platform/siblings/crvmisc/jccalc/jccalc.h"

namespace crvm2::financial {

using namespace crvdata;

crv::QueueFields queueFields(BalanceRow& r)
{
    return {{"BSACCOUNT", crv::ref(r.BSACCOUNT)}, {"BSDESC", crv::ref(r.BSDESC)}, {"BSBALANCE", crv::ref(r.BSBALANCE)}};
}
crv::QueueFields queueFields(IncomeRow& r)
{
    return {{"PLACCOUNT", crv::ref(r.PLACCOUNT)},
            {"PLDESC", crv::ref(r.PLDESC)},
            {"PLMONTH", crv::ref(r.PLMONTH)},
            {"PLYEAR", crv::ref(r.PLYEAR)}};
}
crv::QueueFields queueFields(ScheduleRow& r)
{
    return {{"SQACCOUNT", crv::ref(r.SQACCOUNT)},
            {"SQDESCRIPTION", crv::ref(r.SQDESCRIPTION)},
            {"SQMONTH", crv::ref(r.SQMONTH)},
            {"SQYEAR", crv::ref(r.SQYEAR)}};
}

namespace {

struct Total {
    char cd = ' ';
    Money month, year;
};

void balance(std::string_view account, uint16_t period, Money& month, Money& year)
{
    accountBalance(account, period, month, year);
}

void negate(Total& t)
{
    t.month.setRaw(-t.month.raw());
    t.year.setRaw(-t.year.raw());
}

void signedAdd(Total& t, const Money& m, const Money& y, bool subtract)
{
    if (subtract)
        sub(t.month, m), sub(t.year, y);
    else
        add(t.month, m), add(t.year, y);
}

std::string replaceMacro(std::string text, std::string_view macro, std::string_view value)
{
    const size_t at = text.find(macro);
    if (at == std::string::npos)
        return text;
    return text.substr(0, at) + " " + std::string(value) + " " + text.substr(at + macro.size());
}

} // namespace

std::string headingText(std::string_view caption, char headingType, bool income, std::string_view periodDate,
                        std::string_view company, std::string_view today)
{
    std::string text = std::string(crv::clipView(caption));
    if (text.find('[') != std::string::npos) {
        text = replaceMacro(text, "[Date]", periodDate);
        text = replaceMacro(text, "[Company]", company);
        text = replaceMacro(text, "[Today]", today);
        if (income)
            if (const size_t at = text.find("[Heading]"); at != std::string::npos)
                text.erase(at);
    }
    text = std::string(headingType == 'L' ? 4 : 10, ' ') + text;
    // Room for the indent, a caption of 30 and its date: cut at 35, "Balance Sheet as of  12/".
    if (text.size() > 60)
        text.resize(60);
    return text;
}

void buildStatementLists(const ListInputs& in, StatementLists& out)
{
    OpenedFiles files{&SYSTEMS, &GLGROUP, &GLGRPMEM, &GLDEPMEM, &GLBAL, &GLMASTER, &GLFISCAL};
    out.balance.free();
    out.income.free();
    out.schedules.free();
    SYSTEMS.clear();
    SYSTEMS.set();
    if (SYSTEMS.next() != 0)
        SYSTEMS.clear();
    const std::string earnings(SYS.CurrentEarnings.clip());
    const bool departments = SYS.IncomeStatementDepartments == 1;

    GLFISCAL.clear();
    GLF.FiscalPeriod = in.period;
    const std::string periodDate =
        GLFISCAL.fetch(GLFISCAL.KeyFiscalPeriodDown) == 0 ? crv::format(crv::Value(GLF.PeriodDate), "D1") : "";
    const std::string today = crv::format(crv::Value(crv::today()), "D1");

    std::vector<GLGROUP_Record> ordered;
    std::map<uint16_t, GLGROUP_Record> all;
    GLGROUP.clear();
    GLGROUP.set(GLGROUP.KeySortID);
    while (GLGROUP.next() == 0) {
        all[GLG.GroupID] = GLG;
        if (GLG.StatementID == in.format)
            ordered.push_back(GLG);
    }

    // The current-earnings account stands for the year's earnings of this very format, so that
    // the balance sheet balances with the ledger whichever window last computed the module's
    // profit, or none did: minus the year-end balances of the income statement's accounts.
    out.earnings = Money();
    {
        bool started = false;
        for (const GLGROUP_Record& line : ordered) {
            started = started || line.StatementStart;
            if (!started || (line.Type[0] != 'M' && line.Type[0] != 'S'))
                continue;
            for (const GLGRPMEM_Record& m : lineMembers(line.GroupID)) {
                if (m.AccountNumber.blank())
                    continue;
                Money month, year;
                balance(m.AccountNumber.clip(), in.period, month, year);
                sub(out.earnings, year);
            }
        }
    }

    std::map<uint16_t, Total> totals;
    auto fromTotals = [&](uint16_t id, Total& t) {
        const auto f = totals.find(id);
        if (f != totals.end())
            signedAdd(t, f->second.month, f->second.year, f->second.cd != 'C');
    };
    // An account line's accounts into month and year, subtracted on a credit line.
    auto accounts = [&](const GLGROUP_Record& line, Total& t, crv::Str<12>* account) {
        const bool credit = line.CreditDebit.clip() == "C";
        for (const GLGRPMEM_Record& m : lineMembers(line.GroupID)) {
            if (m.AccountNumber.blank())
                continue;
            if (account && line.Type[0] == 'S')
                *account = m.AccountNumber;
            Money month, year;
            balance(m.AccountNumber.clip(), in.period, month, year);
            signedAdd(t, month, year, credit);
        }
    };

    bool income = false;
    for (const GLGROUP_Record& line : ordered) {
        income = income || line.StatementStart;
        const char type = line.Type[0];
        const std::string caption(crv::clipView(line.Description.view()));
        if (!income) {
            BalanceRow& r = out.balance;
            r = {};
            Money value;
            if (type == 'H') {
                r.BSDESC = headingText(line.Description.view(), line.HeadingType[0], false, periodDate, in.company, today);
            } else if (type == 'M' || type == 'S') {
                r.BSACCOUNT = type == 'M' ? "Master" : "";
                r.BSDESC = caption;
                for (const GLGRPMEM_Record& m : lineMembers(line.GroupID)) {
                    if (m.AccountNumber.blank())
                        continue;
                    if (type == 'S')
                        r.BSACCOUNT = m.AccountNumber;
                    if (!earnings.empty() && m.AccountNumber.clip() == earnings) {
                        add(value, out.earnings);
                        continue;
                    }
                    Money month, year;
                    balance(m.AccountNumber.clip(), in.period, month, year);
                    if (line.CreditDebit.clip() == "C")
                        sub(value, year);
                    else
                        add(value, year);
                }
            } else {
                r.BSDESC = caption;
                if (type == 'T')
                    for (const GLGRPMEM_Record& m : lineMembers(line.GroupID))
                        if (const auto f = totals.find(m.MemberGroupID); f != totals.end())
                            add(value, f->second.month);
            }
            r.BSBALANCE = value;
            totals[line.GroupID] = {line.CreditDebit[0], value, Money()};
            out.balance.add();
            continue;
        }

        IncomeRow& r = out.income;
        r = {};
        Total t{line.CreditDebit[0], {}, {}};
        if (type == 'H') {
            r.PLDESC = headingText(line.Description.view(), line.HeadingType[0], true, periodDate, in.company, today);
        } else if (line.DepartmentID.clip() != "CON") {
            r.PLDESC = caption;
            if (type == 'M' || type == 'S') {
                r.PLACCOUNT = type == 'M' ? "Master" : "";
                accounts(line, t, &r.PLACCOUNT);
            } else if (type == 'T') {
                for (const GLGRPMEM_Record& m : lineMembers(line.GroupID))
                    fromTotals(m.MemberGroupID, t);
                if (line.CreditDebit.clip() == "D")
                    negate(t);
            }
        } else {
            r.PLDESC = caption;
            bool containsTotal = false;
            for (uint16_t id : departmentMembers(line.GroupID)) {
                const auto found = all.find(id);
                if (found == all.end())
                    continue;
                const GLGROUP_Record& member = found->second;
                const char mt = member.Type[0];
                if (mt == 'M' || mt == 'S') {
                    accounts(member, t, nullptr);
                } else if (mt == 'T') {
                    containsTotal = true;
                    if (member.DepartmentID.clip() != "CON") {
                        for (const GLGRPMEM_Record& m : lineMembers(member.GroupID))
                            fromTotals(m.MemberGroupID, t);
                    } else {
                        for (uint16_t inner : departmentMembers(member.GroupID))
                            fromTotals(inner, t);
                    }
                }
            }
            if (containsTotal && line.CreditDebit.clip() == "D")
                negate(t);
        }
        r.PLMONTH = t.month;
        r.PLYEAR = t.year;
        totals[line.GroupID] = t;
        if (departments && !line.AllDepartments && line.DepartmentID.clip() != in.department)
            continue;
        out.income.add();
    }

    // The schedules: each master line with its accounts and their total.
    for (const GLGROUP_Record& line : ordered) {
        if (line.Type[0] != 'M')
            continue;
        ScheduleRow& r = out.schedules;
        r = {};
        r.SQDESCRIPTION = "    " + std::string(line.Description.clip());
        out.schedules.add();
        const bool credit = line.CreditDebit.clip() == "C";
        Money month, year;
        for (const GLGRPMEM_Record& m : lineMembers(line.GroupID)) {
            if (m.AccountNumber.blank())
                continue;
            r = {};
            Money a, b;
            balance(m.AccountNumber.clip(), in.period, a, b);
            if (credit)
                a.setRaw(-a.raw()), b.setRaw(-b.raw());
            r.SQACCOUNT = m.AccountNumber;
            r.SQMONTH = a;
            r.SQYEAR = b;
            GLMASTER.clear();
            GLM.AccountNumber = m.AccountNumber;
            if (GLMASTER.fetch(GLMASTER.KeyAccount) == 0)
                r.SQDESCRIPTION = GLM.Description;
            add(month, a);
            add(year, b);
            out.schedules.add();
        }
        r = {};
        r.SQDESCRIPTION = "    Total " + std::string(line.Description.clip());
        r.SQMONTH = month;
        r.SQYEAR = year;
        out.schedules.add();
        r = {};
        out.schedules.add();
    }
}

int orphanLineMembers()
{
    OpenedFiles files{&GLGROUP, &GLGRPMEM};
    std::set<uint16_t> lines;
    GLGROUP.clear();
    GLGROUP.set();
    while (GLGROUP.next() == 0)
        lines.insert(GLG.GroupID);
    int orphans = 0;
    GLGRPMEM.clear();
    GLGRPMEM.set();
    while (GLGRPMEM.next() == 0)
        if (GLGM.MemberType.clip() == "I" && !lines.count(GLGM.GroupID))
            ++orphans;
    return orphans;
}

OverUnder overUnderBillings(const std::function<void(size_t, size_t)>& progress)
{
    OpenedFiles files{&JCHEADER, &JCCOST};
    std::vector<JCHEADER_Record> jobs;
    JCHEADER.clear();
    JCHEADER.set();
    while (JCHEADER.next() == 0)
        jobs.push_back(JCH);
    OverUnder r;
    double under = 0, over = 0;
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (progress)
            progress(i, jobs.size());
        const JCHEADER_Record& job = jobs[i];
        if (job.Closed != 0)
            continue;
        std::vector<crv::Str<24>> masks;
        JCCOST.clear();
        JCC.JobID = job.JobID;
        JCCOST.set(JCCOST.KeyJobID, JCCOST.KeyJobID);
        while (JCCOST.next() == 0 && JCC.JobID == job.JobID)
            masks.push_back(JCC.JobEntryMask);
        double projected = 0, toDate = 0;
        for (const auto& mask : masks) {
            crvmisc::JobCostFigures f{};
            if (crvmisc::JCCALC("0", mask.view(), f, "D", 1))
                projected += f[1], toDate += f[2];
        }
        if (!job.EstimatedTotalCost.isZero())
            projected = job.EstimatedTotalCost.toDouble();
        const double profit = job.CurrentContract.toDouble() - projected;
        const double earnedProfit = projected != 0 ? toDate / projected * profit : 0;
        const double earned = toDate + earnedProfit;
        const double billed = job.Billed.toDouble();
        if (earned > billed)
            under += earned - billed;
        else
            over += billed - earned;
    }
    r.under = Money(under);
    r.over = Money(over);
    return r;
}

} // namespace crvm2::financial
