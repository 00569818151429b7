// Jobs: closing transfers of finished jobs, the job records with contracts, budgets, change
// orders and billing phases, written once every cost and billing has been posted.
#include <map>

#include "crvdata/files.h"
#include "tools/demo/lib/books.h"

namespace demo {

namespace {
int64_t roundTo(int64_t cents, int64_t unit) { return (cents + unit / 2) / unit * unit; }

struct ChangeOrder {
    std::string coid, number, description;
    crv::Date made;
    bool approved;
    int64_t budget; // cents
};

// The cost-code lines of a job's change orders. An approved order's budget change goes to the
// codes with the most budget left to give, so no code's original budget turns negative; the
// others name the code they would change. Returns each code's approved change, by code.
std::vector<int64_t> writeChangeOrderLines(Table& cod, const Books& b, const Job& j, const std::vector<ChangeOrder>& orders,
                                           const std::vector<int64_t>& budgets)
{
    std::vector<int64_t> changed(j.codes.size(), 0);
    if (j.codes.empty())
        return changed;
    auto roomiest = [&] {
        size_t best = 0;
        for (size_t i = 1; i < j.codes.size(); ++i)
            if (budgets[i] - changed[i] > budgets[best] - changed[best])
                best = i;
        return best;
    };
    for (const ChangeOrder& o : orders) {
        int64_t left = o.budget;
        int n = 0;
        while (left > 0) {
            const size_t i = roomiest();
            const int64_t room = budgets[i] - changed[i];
            // Past the last cent of room the change raises the code's budget.
            const int64_t amount = !o.approved || room >= left || room <= 0 ? left : room;
            const CostCode& c = j.codes[i];
            const crv::Date answered = std::min(b.today, crv::Date(o.made + 7));
            cod.clear()
                .set("JobID", j.id)
                .set("COID", o.coid)
                .set("ChangeOrderID", o.number)
                .set("CODID", o.coid + "-" + digits(++n, 2))
                .set("CostCode", c.code + c.type)
                .set("BudgetRevisionAmt", money(amount))
                .set("QuantityRevisionAmt", money(0))
                .set("UnitName", c.type == 'L' ? "HRS" : "")
                .set("SubmitDate", o.made)
                .set("ResponseDate", answered)
                .set("AcceptDate", o.approved ? answered : crv::Date(0))
                .set("VarianceReason", o.description.substr(0, 30))
                .set("Specs", o.description + " - " + c.description)
                .add();
            if (o.approved)
                changed[i] += amount;
            left -= amount;
        }
    }
    return changed;
}
} // namespace

void writeJobs(Books& b)
{
    Rng r = b.rng.fork();
    const Chart& ch = b.chart;
    const int thisYear = crv::year(b.today);

    // A closed job's income and costs move from the open-job control accounts to the closed-job
    // ones. The open side stays a job line (it names its control account correctly); the closed
    // side names the job but is no job-ledger line, so the open-job figures drop the job while its
    // own totals stay as they were.
    for (auto& jp : b.jobs) {
        Job& j = *jp;
        if (!j.closed)
            continue;
        if (j.dateClosed > b.today)
            j.dateClosed = b.today;
        j.fpClosed = b.fpOf(j.dateClosed);
        b.entry("G/J", j.dateClosed);
        int64_t income = 0;
        for (int64_t v : j.incomeByFP)
            income += v;
        if (income) {
            Line open{ch.jobIncome, 'D', income, "Close job " + j.id};
            open.job = &j;
            b.post(open);
            Line closed{ch.jobIncomeClosed, 'C', income, "Close job " + j.id};
            closed.job = &j;
            closed.jobSubsidiary = false;
            b.post(closed);
        }
        for (CostCode& c : j.codes) {
            const int64_t cost = c.costToDate, units = c.unitsToDate, prior = j.priorYearsCost;
            if (!cost)
                continue;
            const size_t t = size_t(costTypeIndex(c.type));
            Line open{ch.costOpen[t], 'C', cost, "Close job " + j.id};
            open.job = &j;
            open.code = &c;
            b.post(open);
            Line closed{ch.costClosed[t], 'D', cost, "Close job " + j.id};
            closed.job = &j;
            closed.code = &c;
            closed.jobSubsidiary = false;
            b.post(closed);
            c.costToDate = cost; // the job's history keeps its cost
            c.unitsToDate = units;
            j.priorYearsCost = prior;
        }
    }

    Table jch(crvdata::JCHEADER), jcc(crvdata::JCCOST), coh(crvdata::JCCOH), phase(crvdata::JCPHASE), cod(crvdata::JCCOD);
    int record = 0;
    uint32_t changeId = 0;
    for (auto& jp : b.jobs) {
        Job& j = *jp;
        std::vector<ChangeOrder> orders;
        // A running job's contract is what its billings so far come to over the whole job.
        const int months = j.lastMonth - j.firstMonth + 1;
        const int elapsed = std::min(j.lastMonth, b.scale.months - 1) - j.firstMonth + 1;
        int64_t contract = j.active ? std::max(j.billed, roundTo(j.billed * months / std::max(1, elapsed), 100'000)) : j.billed;
        // Change orders: the approved ones are part of the contract.
        const int changes = int(r.range(0, 4));
        for (int k = 0; k < changes; ++k) {
            const char* status = r.pick(std::vector<const char*>{"Approved", "Approved", "Pending", "Rejected"});
            const int64_t requested = roundTo(contract * r.range(1, 6) / 100, 10'000);
            const bool approved = std::string(status) == "Approved";
            if (approved)
                j.approvedChanges += requested;
            const crv::Date made = b.dayIn(std::min(j.lastMonth, b.scale.months - 1));
            ChangeOrder o{j.id + "-" + digits(k + 1, 2), digits(++changeId, 6), "", made, approved, requested * 85 / 100};
            o.description = r.pick(std::vector<std::string>{"Owner requested upgrade", "Unforeseen rock",
                                                            "Added scope - site lighting", "Design revision"});
            coh.clear()
                .set("JobID", j.id)
                .set("COID", o.coid)
                .set("ChangeOrderID", o.number)
                .set("Description", o.description)
                .set("OriginationDate", made)
                .set("Status", status)
                .set("RequestedAmt", money(requested))
                .set("ApprovedAmt", money(approved ? requested : 0))
                .set("BudgetAmt", money(o.budget))
                .add();
            orders.push_back(std::move(o));
        }
        if (j.active)
            contract += j.approvedChanges;
        const int64_t original = contract - j.approvedChanges;

        int64_t incomeBeforeYear = 0;
        for (size_t p = 0; p < j.incomeByFP.size(); ++p)
            if (crv::year(b.monthStart[p]) < thisYear)
                incomeBeforeYear += j.incomeByFP[p];
        const crv::Date started = b.monthStart[size_t(j.firstMonth)];
        jch.clear()
            .set("JobID", j.id)
            .set("RecordID", ++record)
            .set("JobName", j.name)
            .set("CustomerID", j.customer)
            .set("Closed", j.closed ? 1 : 0)
            .set("Active", j.active ? 1 : 0)
            .set("FPClosed", j.fpClosed)
            .set("DateClosed", j.dateClosed)
            .set("OriginalContract", money(original))
            .set("CurrentContract", money(contract))
            .set("Billed", money(j.billed))
            .set("Received", money(j.received))
            .set("Retained", money(j.retained))
            .set("RetainageBilled", money(j.retainageBilled))
            .set("PriorYearsCost", money(j.priorYearsCost))
            .set("PriorYearsBillings", money(incomeBeforeYear))
            .set("PriorYearsProfit", money(incomeBeforeYear - j.priorYearsCost))
            .set("BillingType", "P")
            .set("ContractDate", crv::Date(started - int32_t(r.range(10, 40))))
            .set("BeginConstDate", started)
            .set("CreationDate", crv::Date(started - int32_t(r.range(40, 60))))
            .set("EstimatedCompletionDate", b.monthEnd(std::min(j.lastMonth, b.periods - 1)))
            .set("IncomeControl", b.accounts[size_t(ch.jobIncome)].number)
            .set("Address", j.address = std::to_string(r.range(100, 9999)) + " Project Way")
            .set("City", "Seattle")
            .set("State", "WA")
            .set("ContractNo", "C-" + j.id)
            .add();

        // Budgets: what the job was expected to cost, code by code, in proportion to the
        // costs so far for a running job and equal to them for a finished one.
        const int64_t totalCost = [&] {
            int64_t t = 0;
            for (auto& c : j.codes)
                t += c.costToDate;
            return t;
        }();
        const int64_t expected = j.active ? contract * 82 / 100 : totalCost;
        std::vector<int64_t> budgets;
        for (CostCode& c : j.codes) {
            int64_t budget = totalCost > 0 ? roundTo(expected * c.costToDate / totalCost, 10'000) : 0;
            if (j.active)
                budget = std::max(budget, roundTo(c.costToDate * r.range(95, 130) / 100, 10'000));
            if (budget == 0 && j.active)
                budget = r.range(5, 50) * 100'000;
            budgets.push_back(budget);
        }
        const std::vector<int64_t> changed = writeChangeOrderLines(cod, b, j, orders, budgets);
        for (size_t i = 0; i < j.codes.size(); ++i) {
            CostCode& c = j.codes[i];
            const std::string mask = c.code + c.type;
            const int64_t changeBudget = changed[i];
            const int64_t budget = std::max(budgets[i], changeBudget);
            const int64_t unitBudget = c.type == 'L' ? roundTo(c.unitsToDate * budget / std::max<int64_t>(1, c.costToDate), 100) : 0;
            jcc.clear()
                .set("JobID", j.id)
                .set("CostCode", c.code)
                .set("CostType", std::string(1, c.type))
                .set("EntryMask", mask)
                .set("JobEntryMask", pad(j.id, 10) + mask)
                .set("Description", c.description)
                .set("OriginalBudget", money(budget - changeBudget))
                .set("ChangeOrders", money(changeBudget))
                .set("CurrentBudget", money(budget))
                .set("CostToDate", money(c.costToDate))
                .set("CommittedCosts", money(c.committed))
                .set("CurrentUnitBudget", money(unitBudget))
                .set("OriginalUnitBudget", money(unitBudget))
                .set("UnitsToDate", money(c.type == 'L' ? c.unitsToDate : 0))
                .set("UnitName", c.type == 'L' ? "HRS" : "")
                .set("PercentComplete", budget ? crv::Number::fromScaled(std::min<int64_t>(10'000, c.costToDate * 10'000 / budget), 2) : crv::Number(0))
                .set("ControlAccount", b.accounts[size_t(ch.costOpen[size_t(costTypeIndex(c.type))])].number)
                .add();
        }

        // The schedule of values the billings were made against.
        const int phases = int(r.range(3, 6));
        const char* const names[] = {"Mobilization", "Site Work", "Foundations", "Framing", "Roofing", "Finishes"};
        int64_t contractLeft = contract, billedLeft = j.billed;
        for (int p = 0; p < phases; ++p) {
            const bool last = p + 1 == phases;
            const int64_t amount = last ? contractLeft : contract / phases;
            const int64_t billed = last ? billedLeft : j.billed / phases;
            contractLeft -= amount;
            billedLeft -= billed;
            phase.clear()
                .set("JobID", j.id)
                .set("PhaseNumber", p + 1)
                .set("Description", names[p])
                .set("ContractAmount", money(amount))
                .set("EstimatedQuantity", 1)
                .set("UnitName", "LS")
                .set("UnitPrice", money(amount))
                .set("PriorBilled", money(billed))
                .set("PriorRetainage", money(billed * j.retentionPct / 100))
                .add();
        }
    }
    if (b.progress)
        b.progress->step("jobs: " + std::to_string(b.jobs.size()) + " jobs, " + std::to_string(changeId) + " change orders");
}

void writeCostDictionary(Books& b)
{
    // Every code a budget uses, once, with the control account of its cost type.
    std::map<std::string, const CostCode*> codes;
    for (const auto& j : b.jobs)
        for (const CostCode& c : j->codes)
            codes.emplace(c.code, &c);
    const char* const controls[] = {"LaborControl", "MaterialControl", "SubcontractControl", "EquipmentControl", "GeneralControl",
                                    "BurdenControl"};
    Table dictionary(crvdata::JCCODE);
    for (const auto& [code, c] : codes) {
        dictionary.clear().set("CostCode", code).set("Description", c->description);
        for (size_t t = 0; t < kCostTypes.size(); ++t)
            dictionary.set(controls[t], b.accounts[size_t(b.chart.costOpen[t])].number);
        if (c->type == 'M')
            dictionary.set("MaterialUnit", "EA");
        dictionary.add();
    }
}

} // namespace demo
