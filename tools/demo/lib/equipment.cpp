// Equipment charged to jobs by the hour, the cost records by category and year, and the
// income the usage earns by year and period and in total.
#include <map>
#include <stdexcept>

#include "crvdata/EQHEADER.h"
#include "crvdata/files.h"
#include "platform/runtime/data/errors.h"
#include "tools/demo/lib/books.h"

namespace demo {

namespace {

// Internal usage as its income lines post it: units and income of one month.
struct Earned {
    int64_t units = 0, income = 0;
};

// The income history: each piece's month (EQPRIORM) and year (EQPRIOR) records, keyed by the
// calendar year of the period's last day, and the cumulative figures on the piece itself.
// Only internal usage is charged, so the rental figures stay zero.
void writeEquipmentIncome(Books& b, const std::map<std::string, std::map<int, Earned>>& earned)
{
    using namespace crvdata;
    Table yearly(EQPRIOR), monthly(EQPRIORM), head(EQHEADER);
    for (const auto& [id, months] : earned) {
        std::map<int, Earned> byYear;
        Earned total;
        for (const auto& [m, e] : months) {
            const int year = crv::year(b.monthEnd(m));
            monthly.clear()
                .set("EquipmentID", id)
                .set("Year", year)
                .set("FiscalPeriod", m + 1)
                .set("Units", money(e.units))
                .set("InternalUnits", money(e.units))
                .set("InternalIncome", money(e.income))
                .add();
            byYear[year].units += e.units;
            byYear[year].income += e.income;
            total.units += e.units;
            total.income += e.income;
        }
        for (const auto& [year, e] : byYear)
            yearly.clear()
                .set("EquipmentID", id)
                .set("Year", year)
                .set("Units", money(e.units))
                .set("InternalUnits", money(e.units))
                .set("InternalIncome", money(e.income))
                .add();
        EQHEADER.clear();
        EQH.EquipmentID = id;
        if (EQHEADER.fetch(EQHEADER.KeyEquipmentID) != 0)
            throw std::runtime_error("EQHEADER: equipment " + id + " not found: " + crv::data::errorWithCode());
        EQH.CumulativeUnits = money(total.units);
        EQH.CumulativeInternalUnits = money(total.units);
        EQH.CumulativeInternalIncome = money(total.income);
        if (EQHEADER.put() != 0)
            throw std::runtime_error("EQHEADER: equipment " + id + " not updated: " + crv::data::errorWithCode());
    }
}

} // namespace

void writeEquipmentUse(Books& b)
{
    Rng r = b.rng.fork();
    Table log(crvdata::EQLOG), cost(crvdata::EQCOST), yearly(crvdata::EQPRIORC), monthly(crvdata::EQPRIORCM);
    const auto& active = b.active;

    std::map<std::string, int64_t> unitsUsed;
    std::map<std::string, std::map<int, Earned>> earned;
    uint32_t logId = 0;
    crv::Date monday = b.start;
    while (crv::weekday(monday) != 1)
        monday = crv::Date(monday + 1);
    for (; monday <= b.today; monday = crv::Date(monday + 7)) {
        const auto& jobs = active[size_t(b.monthOf(monday))];
        if (jobs.empty())
            continue;
        for (const Equipment& e : b.equipment) {
            if (!r.chance(55))
                continue;
            Job* job = r.pick(jobs);
            CostCode* code = job->code('E');
            const int64_t units = r.range(4, 40) * 100;
            const int64_t amount = units * e.rateCents / 100;
            b.entry("E/Q", monday);
            log.clear()
                .set("LOGID", ++logId)
                .set("JournalNumber", b.lastJournalNo())
                .set("EquipmentID", e.id)
                .set("Date", monday)
                .set("Units", money(units))
                .set("GrossAmount", money(amount))
                .set("AdjustedAmount", money(amount))
                .set("DetailType", "Job")
                .set("JobID", job->id)
                .set("CostCode", code->code + code->type)
                .set("Category", "USAGE")
                .set("ChargeType", "I")
                .set("Type", "J")
                .add();
            Line charge{b.chart.costOpen[3], 'D', amount, e.description + " usage"};
            charge.job = job;
            charge.code = code;
            charge.units = units;
            charge.equipment = e.id;
            charge.category = "USAGE";
            b.post(charge);
            Line income{b.chart.equipmentIncome, 'C', amount, e.description + " usage"};
            income.equipment = e.id;
            income.category = "USAGE";
            b.post(income);
            unitsUsed[e.id] += units;
            Earned& m = earned[e.id][b.monthOf(monday)];
            m.units += units;
            m.income += amount;
        }
    }

    // Cost records: the costs the ledger lines name, by equipment and category, in total, by year
    // and by fiscal period.
    uint32_t record = uint32_t(b.equipmentCostIds.size());
    auto recordOf = [&](const std::pair<std::string, std::string>& key) {
        auto it = b.equipmentCostIds.find(key);
        return it != b.equipmentCostIds.end() ? it->second : ++record;
    };
    for (const auto& [key, months] : b.equipmentCosts) {
        if (key.second == "USAGE")
            continue;
        int64_t total = 0;
        std::map<int, int64_t> byYear;
        for (size_t m = 0; m < months.size(); ++m) {
            if (!months[m])
                continue;
            total += months[m];
            const int year = crv::year(b.monthStart[m]);
            byYear[year] += months[m];
            monthly.clear()
                .set("EquipmentID", key.first)
                .set("Category", key.second)
                .set("Year", year)
                .set("FiscalPeriod", int(m + 1))
                .set("Amount", money(months[m]))
                .add();
        }
        for (const auto& [year, amount] : byYear)
            yearly.clear().set("EquipmentID", key.first).set("Category", key.second).set("Year", year).set("Amount", money(amount)).add();
        cost.clear()
            .set("EquipmentID", key.first)
            .set("CostCategory", key.second)
            .set("RecordID", equipmentCostRecord(recordOf(key)))
            .set("CumulativeAmount", money(total))
            .set("Account1", b.accounts[size_t(b.chart.equipmentRepairs)].number)
            .add();
    }
    for (const auto& [id, units] : unitsUsed)
        cost.clear()
            .set("EquipmentID", id)
            .set("CostCategory", "USAGE")
            .set("RecordID", equipmentCostRecord(recordOf({id, "USAGE"})))
            .set("CumulativeUnitUsed", money(units))
            .set("UnitName", "HRS")
            .add();
    writeEquipmentIncome(b, earned);
    if (b.progress)
        b.progress->step("equipment: " + std::to_string(logId) + " usage entries");
}

} // namespace demo
