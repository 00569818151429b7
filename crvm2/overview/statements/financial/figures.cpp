// The financial overview's figures. Every line of the format is evaluated in designed order into
// tables keyed by line id, so that a total finds the lines before it; the categories then look
// up their lines' values.
#include "crvm2/overview/statements/financial/figures.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "crvdata/GLBAL.h"
#include "crvdata/GLDEPMEM.h"
#include "crvdata/GLGROUP.h"
#include "crvdata/GLGRPMEM.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/dashboard/opened_files.h"
#include "crvm2/overview/statements/financial/financial_values.h"
#include "crvm2/overview/statements/financial/layout_reads.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/number.h"
#include "platform/siblings/crvmisc/jccalc/jccalc.h"

namespace crvm2::financial {

using namespace crvdata;
using crv::Number;

crv::QueueFields queueFields(Point25& r)
{
    return {{"NUMBER", crv::ref(r.NUMBER)}, {"VALUE", crv::ref(r.VALUE)}, {"LABEL", crv::ref(r.LABEL)}};
}
crv::QueueFields queueFields(Point20& r)
{
    return {{"NUMBER", crv::ref(r.NUMBER)}, {"VALUE", crv::ref(r.VALUE)}, {"LABEL", crv::ref(r.LABEL)}};
}

namespace {

struct LineTotal {
    char cd = ' ';
    Money balance, ytd;
};

struct Pass {
    uint16_t period = 0;
    std::string earnings, retention, inventory;
    Money ytdProfit, retentionSum, inventorySum;
    std::map<uint16_t, GLGROUP_Record> lines; // every line of every format, by id
    std::map<uint16_t, Money> balanceSheet;
    std::map<uint16_t, LineTotal> income;
    std::map<uint16_t, LineTotal> totals;

    bool balance(std::string_view account, Money& activity, Money& running) const
    {
        return accountBalance(account, period, activity, running);
    }

    // An account line's accounts into month and year, signed by the line's side.
    void accounts(const GLGROUP_Record& line, LineTotal& v) const
    {
        const bool credit = line.CreditDebit.clip() == "C";
        for (const GLGRPMEM_Record& m : lineMembers(line.GroupID)) {
            if (m.AccountNumber.blank())
                continue;
            Money a, r;
            balance(m.AccountNumber.clip(), a, r);
            if (credit)
                sub(v.balance, a), sub(v.ytd, r);
            else
                add(v.balance, a), add(v.ytd, r);
        }
    }
    // A member line already evaluated, added when it is a credit line, subtracted otherwise.
    void signedMember(uint16_t id, LineTotal& v) const
    {
        const auto t = totals.find(id);
        if (t == totals.end())
            return;
        if (t->second.cd == 'C')
            add(v.balance, t->second.balance), add(v.ytd, t->second.ytd);
        else
            sub(v.balance, t->second.balance), sub(v.ytd, t->second.ytd);
    }
    static void negate(LineTotal& v)
    {
        v.balance.setRaw(-v.balance.raw());
        v.ytd.setRaw(-v.ytd.raw());
    }

    Money balanceSheetLine(const GLGROUP_Record& line)
    {
        Money value;
        const char type = line.Type[0];
        if (type == 'M' || type == 'S') {
            for (const GLGRPMEM_Record& m : lineMembers(line.GroupID)) {
                if (m.AccountNumber.blank())
                    continue;
                const std::string account(m.AccountNumber.clip());
                if (!earnings.empty() && account == earnings) {
                    sub(value, ytdProfit);
                    continue;
                }
                Money a, r;
                balance(account, a, r);
                add(value, r);
                if (account == retention)
                    add(retentionSum, r);
                if (account == inventory)
                    add(inventorySum, r);
            }
        } else if (type == 'T') {
            for (const GLGRPMEM_Record& m : lineMembers(line.GroupID))
                if (const auto t = totals.find(m.MemberGroupID); t != totals.end())
                    add(value, t->second.balance);
        }
        return value;
    }

    LineTotal incomeLine(const GLGROUP_Record& line)
    {
        LineTotal v;
        const char type = line.Type[0];
        if (line.DepartmentID.clip() != "CON") {
            if (type == 'M' || type == 'S') {
                accounts(line, v);
            } else if (type == 'T') {
                for (const GLGRPMEM_Record& m : lineMembers(line.GroupID))
                    signedMember(m.MemberGroupID, v);
                if (line.CreditDebit.clip() == "D")
                    negate(v);
            }
            return v;
        }
        if (type == 'H')
            return v;
        bool containsTotal = false;
        for (uint16_t id : departmentMembers(line.GroupID)) {
            const auto found = lines.find(id);
            if (found == lines.end())
                continue; // a member line that cannot be read adds nothing
            const GLGROUP_Record& member = found->second;
            const char mt = member.Type[0];
            if (mt == 'M' || mt == 'S') {
                accounts(member, v);
            } else if (mt == 'T') {
                containsTotal = true;
                if (member.DepartmentID.clip() != "CON") {
                    for (const GLGRPMEM_Record& m : lineMembers(member.GroupID))
                        signedMember(m.MemberGroupID, v);
                } else {
                    for (uint16_t inner : departmentMembers(member.GroupID))
                        signedMember(inner, v);
                }
            }
        }
        if (containsTotal && line.CreditDebit.clip() == "D")
            negate(v);
        return v;
    }
};

// A department id read as a number: blank and non-numeric ids are 0.
long departmentNumber(std::string_view id)
{
    if (id.empty())
        return 0;
    long n = 0;
    for (char c : id) {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
        if (n > 99999)
            break;
    }
    return n;
}

// a / b x scale into a two-place ratio, 0 for a zero divisor; beyond what the field holds it
// stops at the largest value of its sign.
Ratio ratio(const Number& a, const Number& b, int scale = 1)
{
    if (b == Number(0))
        return Ratio();
    Number r = a / b * Number(scale);
    const Number limit = *Number::parse("999.99");
    if (r > limit)
        r = limit;
    else if (r < -limit)
        r = -limit;
    return Ratio(r);
}

template <class Q>
void point(Q& q, uint8_t number, const Money& value, std::string_view label)
{
    q.buffer() = {};
    q.NUMBER = number;
    q.VALUE = value;
    q.LABEL = label;
    q.add();
}

Money neg(const Money& m)
{
    Money r;
    r.setRaw(-m.raw());
    return r;
}

} // namespace

void clearBalanceSheet()
{
    Figures& F = MOD;
    for (Money* m : {&F.CURRENTASSETS, &F.FIXEDASSETS, &F.TOTALASSETS, &F.CURRENTLIABILITIES,
                     &F.LONGTERMLIABILITIES, &F.TOTALLIABILITIES, &F.EQUITY, &F.LIABILITIESANDEQUITY})
        *m = Money();
}

void computeFigures(uint16_t format, const Block& formatBlock)
{
    OpenedFiles files{&SYSTEMS, &GLGROUP, &GLGRPMEM, &GLDEPMEM, &GLBAL, &JCHEADER, &JCCOST};
    Figures& F = MOD;
    F = Figures{};

    SYSTEMS.clear();
    SYSTEMS.set();
    if (SYSTEMS.next() != 0)
        SYSTEMS.clear();
    if (SYS.MULTIPLESTATEMENTS)
        setBlock(SYS, formatBlock);
    const Block block = blockOf(SYS);

    Pass p;
    p.period = uint16_t(CURRENTFISCALPERIOD);
    p.earnings = SYS.CurrentEarnings.clip();
    p.retention = SYS.RetentionReceivable.clip();
    p.inventory = SYS.InventoryControl.clip();

    // The format's lines in designed order; every line by id for the consolidation members.
    std::vector<GLGROUP_Record> ordered;
    GLGROUP.clear();
    GLGROUP.set(GLGROUP.KeySortID);
    while (GLGROUP.next() == 0) {
        p.lines[GLG.GroupID] = GLG;
        if (GLG.StatementID == format)
            ordered.push_back(GLG);
    }

    // Current-year earnings: minus the year-end balances of the income section's accounts.
    {
        bool income = false;
        for (const GLGROUP_Record& line : ordered) {
            income = income || line.StatementStart;
            if (!income || (line.Type[0] != 'M' && line.Type[0] != 'S'))
                continue;
            for (const GLGRPMEM_Record& m : lineMembers(line.GroupID)) {
                if (m.AccountNumber.blank())
                    continue;
                Money a, r;
                p.balance(m.AccountNumber.clip(), a, r);
                sub(p.ytdProfit, r);
            }
        }
    }
    OvFigures.YTDPROFIT = p.ytdProfit;

    bool income = false;
    for (const GLGROUP_Record& line : ordered) {
        income = income || line.StatementStart;
        if (!income) {
            const Money v = p.balanceSheetLine(line);
            p.balanceSheet[line.GroupID] = v;
            p.totals[line.GroupID] = {line.CreditDebit[0], v, Money()};
            continue;
        }
        const LineTotal v = p.incomeLine(line);
        p.totals[line.GroupID] = {line.CreditDebit[0], v.balance, v.ytd};
        if (SYS.IncomeStatementDepartments == 1 && !line.AllDepartments &&
            departmentNumber(line.DepartmentID.clip()) != 0)
            continue;
        p.income[line.GroupID] = v;
    }

    auto bs = [&](int word) {
        const auto f = block[word] ? p.balanceSheet.find(block[word]) : p.balanceSheet.end();
        return f == p.balanceSheet.end() ? Money() : f->second;
    };
    auto pl = [&](int word) {
        const auto f = block[word] ? p.income.find(block[word]) : p.income.end();
        return f == p.income.end() ? Money() : f->second.ytd;
    };
    F.CURRENTASSETS = bs(CurrentAssets);
    F.TOTALASSETS = bs(TotalAssets);
    F.CURRENTLIABILITIES = neg(bs(CurrentLiabilities));
    F.EQUITY = neg(bs(Equity));
    F.LIABILITIESANDEQUITY = neg(bs(TotalEquity));
    F.SALES = pl(Sales);
    F.COSTS = pl(Costs);
    F.INDIRECTCOSTS = pl(IndirectCosts);
    F.GENADMIN = pl(GenAdmin);
    F.OTHERINCOME = pl(OtherIncome);
    F.OTHEREXPENSE = pl(OtherExpense);
    F.PRETAXPROFIT = pl(PreTaxProfit);
    F.NETPROFIT = pl(NetProfit);
    F.YTDLABOR = pl(Labor);
    F.YTDMATERIAL = pl(Material);
    F.YTDSUBCONTRACT = pl(Subcontract);
    F.YTDEQUIPMENT = pl(Equipment);
    F.YTDGENERAL = pl(General);
    F.YTDBURDEN = pl(Burden);

    // Balance sheet and ratios.
    F.FIXEDASSETS = minus(F.TOTALASSETS, F.CURRENTASSETS);
    F.LONGTERMLIABILITIES = minus(minus(F.LIABILITIESANDEQUITY, F.CURRENTLIABILITIES), F.EQUITY);
    F.TOTALLIABILITIES = plus(F.CURRENTLIABILITIES, F.LONGTERMLIABILITIES);
    F.LIQUID1 = ratio(F.CURRENTASSETS, F.CURRENTLIABILITIES);
    F.LIQUID2 = ratio(minus(minus(F.CURRENTASSETS, p.retentionSum), p.inventorySum), F.CURRENTLIABILITIES);
    F.CL_EQUITY = ratio(F.CURRENTLIABILITIES, F.EQUITY);
    F.LTL_EQUITY = ratio(F.LONGTERMLIABILITIES, F.EQUITY);
    F.TL_EQUITY = ratio(F.TOTALLIABILITIES, F.EQUITY);

    // Income statement.
    F.GROSSPROFIT = minus(minus(F.SALES, F.COSTS), F.INDIRECTCOSTS);
    F.OPERATINGPROFIT = minus(minus(F.GROSSPROFIT, F.GENADMIN), F.MISCELLANEOUS);
    if (block[PreTaxProfit] != 0)
        F.TAX = minus(F.NETPROFIT, F.PRETAXPROFIT);
    else
        F.PRETAXPROFIT = plus(minus(F.OPERATINGPROFIT, F.OTHEREXPENSE), F.OTHERINCOME);
    const Number sales = F.SALES;
    F.COSTPERCENT = ratio(F.COSTS, sales, 100);
    F.INDIRECTCOSTSPERCENT = ratio(F.INDIRECTCOSTS, sales, 100);
    F.GROSSPROFITPERCENT = ratio(F.GROSSPROFIT, sales, 100);
    F.MISCELLANEOUSPERCENT = ratio(F.MISCELLANEOUS, sales, 100);
    F.GENADMINPERCENT = ratio(F.GENADMIN, sales, 100);
    F.OPERATINGPROFITPERCENT = ratio(F.OPERATINGPROFIT, sales, 100);
    F.OTHERINCOMEPERCENT = ratio(F.OTHERINCOME, sales, 100);
    F.OTHEREXPENSEPERCENT = ratio(F.OTHEREXPENSE, sales, 100);
    F.PRETAXPROFITPERCENT = ratio(F.PRETAXPROFIT, sales, 100);
    F.TAXPERCENT = ratio(F.TAX, sales, 100);
    F.NETPROFITPERCENT = ratio(F.NETPROFIT, sales, 100);

    AQ.free(), LQ.free(), PLQ.free(), RPQ.free();
    point(AQ, 1, F.CURRENTASSETS, "Current Assets");
    point(AQ, 2, F.FIXEDASSETS, "Fixed Assets");
    point(LQ, 1, F.CURRENTLIABILITIES, "Current Liab.");
    point(LQ, 2, F.LONGTERMLIABILITIES, "Long Term Liab.");
    point(LQ, 4, F.EQUITY, "Equity");
    point(PLQ, 1, F.SALES, "Revenue");
    point(PLQ, 2, plus(F.COSTS, F.INDIRECTCOSTS), "Total Costs");
    point(PLQ, 3, F.GENADMIN, "Gen & Admin");
    point(PLQ, 4, plus(plus(F.OTHERINCOME, F.OTHEREXPENSE), F.TAX), "Other");
    point(PLQ, 5, F.NETPROFIT, "Net Profit");
    point(RPQ, 1, F.COSTS, "Costs");
    point(RPQ, 2, F.INDIRECTCOSTS, "Indirect Costs");
    point(RPQ, 3, F.MISCELLANEOUS, "Miscellaneous");
    point(RPQ, 4, F.GENADMIN, "Gen & Admin");
    point(RPQ, 5, F.OTHEREXPENSE, "Other Expense");
    point(RPQ, 6, F.TAX, "Taxes");
    point(RPQ, 7, F.NETPROFIT, "Net Profit");

    // Active jobs.
    struct CostLine {
        crv::Str<24> mask;
        char type;
        Money cost;
    };
    JCHEADER.clear();
    JCHEADER.set();
    std::vector<JCHEADER_Record> jobs;
    while (JCHEADER.next() == 0)
        if (JCH.Active == 1 && JCH.Closed == 0)
            jobs.push_back(JCH);
    for (const JCHEADER_Record& job : jobs) {
        add(F.TOTALJOBORIGINALCONTRACTS, job.OriginalContract);
        add(F.TOTALJOBCONTRACTS, job.CurrentContract);
        add(F.TOTALBILLED, job.Billed);
        add(F.TOTALRECEIVED, job.Received);
        F.TOTALRETAINED += job.Retained;
        std::vector<CostLine> lines;
        JCCOST.clear();
        JCC.JobID = job.JobID;
        JCCOST.set(JCCOST.KeyJobID, JCCOST.KeyJobID);
        while (JCCOST.next() == 0 && JCC.JobID == job.JobID)
            lines.push_back({JCC.JobEntryMask, JCC.CostType[0], JCC.CostToDate});
        for (const CostLine& l : lines) {
            add(F.TOTALJOBCOSTS, l.cost);
            switch (l.type) {
            case 'L': add(F.TOTALLABOR, l.cost); break;
            case 'M': add(F.TOTALMATERIALS, l.cost); break;
            case 'S': add(F.TOTALSUBCONTRACT, l.cost); break;
            case 'E': add(F.TOTALEQUIPMENT, l.cost); break;
            case 'G': add(F.TOTALGENERAL, l.cost); break;
            case 'B': add(F.TOTALBURDEN, l.cost); break;
            default: break;
            }
            crvmisc::JobCostFigures result{};
            if (crvmisc::JCCALC("0", l.mask.view(), result, "D", 1))
                F.TOTALPROJECTEDCOST += Number::fromDouble(result[1]);
        }
    }
    F.TOBEBILLED = minus(F.TOTALJOBCONTRACTS, F.TOTALBILLED);
    F.TOBERECEIVED = minus(F.TOTALJOBCONTRACTS, F.TOTALRECEIVED);
    F.TOTALCHANGEORDERS = minus(F.TOTALJOBCONTRACTS, F.TOTALJOBORIGINALCONTRACTS);
    F.TOTALPROJECTEDPROFIT = minus(F.TOTALJOBCONTRACTS, F.TOTALPROJECTEDCOST);
    F.TOTALPERCENTCOMPLETE = ratio(F.TOTALJOBCOSTS, F.TOTALPROJECTEDCOST, 100);
    F.TOTALPROFITTODATE = F.TOTALPROJECTEDPROFIT * Number(F.TOTALPERCENTCOMPLETE) / Number(100);
    F.TOTALPROFITRATE = ratio(F.TOTALPROFITTODATE, F.TOTALJOBCONTRACTS, 100);

    // The company overview shows the same job totals and earnings: the last computation decides.
    OverviewFigures& shared = OvFigures;
    shared.TOTALJOBCONTRACTS = F.TOTALJOBCONTRACTS;
    shared.TOTALBILLED = F.TOTALBILLED;
    shared.TOTALRECEIVED = F.TOTALRECEIVED;
    shared.RETAINEDTODATE = F.TOTALRETAINED;
    shared.TOBEBILLED = F.TOBEBILLED;
    shared.TOBERECEIVED = F.TOBERECEIVED;
    shared.TOTALJOBCOSTS = F.TOTALJOBCOSTS;

    JPQ.free(), TQ.free();
    point(JPQ, 1, F.TOTALPROJECTEDCOST, "Anticipated Costs");
    point(JPQ, 2, F.TOTALPROJECTEDPROFIT, "Anticipated Profit");
    point(TQ, 1, F.TOTALLABOR, "Labor");
    point(TQ, 2, F.TOTALMATERIALS, "Material");
    point(TQ, 3, F.TOTALSUBCONTRACT, "Subcontract");
    point(TQ, 4, F.TOTALEQUIPMENT, "Equipment");
    point(TQ, 5, F.TOTALGENERAL, "General");
    point(TQ, 6, F.TOTALBURDEN, UDCOSTTYPE.clip());

    // Burden: general and administrative and indirect costs over each cost type.
    struct Burden {
        const Money& ytd;
        Ratio &ga, &ind;
    };
    const Burden burdens[] = {{F.YTDLABOR, F.GALABOR, F.ILABOR},
                              {F.YTDMATERIAL, F.GAMATERIAL, F.IMATERIAL},
                              {F.YTDSUBCONTRACT, F.GASUBCONTRACT, F.ISUBCONTRACT},
                              {F.YTDEQUIPMENT, F.GAEQUIPMENT, F.IEQUIPMENT},
                              {F.YTDGENERAL, F.GAGENERAL, F.IGENERAL},
                              {F.YTDBURDEN, F.GABURDEN, F.IBURDEN}};
    for (const Burden& b : burdens) {
        b.ga = ratio(F.GENADMIN, b.ytd, 100);
        b.ind = ratio(F.INDIRECTCOSTS, b.ytd, 100);
        add(F.YTDTOTALCOSTS, b.ytd);
    }
    F.GATOTAL = ratio(F.GENADMIN, F.YTDTOTALCOSTS, 100);
    F.ITOTAL = ratio(F.INDIRECTCOSTS, F.YTDTOTALCOSTS, 100);
}

} // namespace crvm2::financial
