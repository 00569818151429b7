// What the employee records keep beside the paychecks: the federal filing statuses of the tax
// table and each employee's status, the fiscal periods of the last paycheck and the last
// adjustment posted, and a history of hiring and pay changes up to the current rate.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "crvdata/PREMP.h"
#include "crvdata/PREMPHST.h"
#include "crvdata/PRTAXTBL.h"
#include "crvdata/PRTRANS.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/values/text.h"
#include "tools/demo/lib/books.h"
#include "tools/demo/lib/table.h"

namespace demo {

namespace {

struct Status {
    const char* name;
    const char* code;
    int percent; // of the employees
};
const Status kStatuses[] = {{"Single", "S", 35}, {"Married", "M", 55}, {"Head of Household", "H", 10}};

const char* statusCode(Rng& r)
{
    int roll = int(r.range(0, 99));
    for (const Status& s : kStatuses) {
        if (roll < s.percent)
            return s.code;
        roll -= s.percent;
    }
    return kStatuses[0].code;
}

// The period of the employee's last posted paycheck, from the checks themselves.
uint16_t lastPayPeriod(uint16_t id)
{
    uint16_t last = 0;
    crvdata::PRTRANS.clear();
    crvdata::PRTR.EmployeeID = id;
    if (crvdata::PRTRANS.set(crvdata::PRTRANS.KeyEmployeeID, crvdata::PRTRANS.KeyEmployeeID) == 0)
        while (crvdata::PRTRANS.next() == 0 && crvdata::PRTR.EmployeeID == id)
            last = std::max<uint16_t>(last, uint16_t(crvdata::PRTR.FPPosted));
    return last;
}

} // namespace

void writeEmployeeRecords(Books& b)
{
    Rng r = b.rng.fork();
    {
        Table tax(crvdata::PRTAXTBL);
        uint32_t id = 0;
        for (const Status& s : kStatuses)
            tax.clear().set("RecordID", ++id).set("Country", "US").set("Description", s.name).set("StatusCode", s.code).add();
    }

    if (crvdata::PREMP.open() != 0)
        throw std::runtime_error("PREMP: " + crv::data::error());
    if (crvdata::PRTRANS.open() != 0)
        throw std::runtime_error("PRTRANS: " + crv::data::error());
    Table history(crvdata::PREMPHST);
    for (const Employee& e : b.employees) {
        const uint16_t id = uint16_t(e.id);
        const uint16_t payFP = lastPayPeriod(id);
        crvdata::PREMP.clear();
        crvdata::PRE.EmployeeID = id;
        if (crvdata::PREMP.fetch(crvdata::PREMP.KeyEmployeeID) != 0)
            throw std::runtime_error("employee " + std::to_string(id) + " is not there: " + crv::data::error());
        crvdata::PRE.MaritalCode = statusCode(r);
        crvdata::PRE.LastPayFP = payFP;
        // Now and then a manual or voided check, posted in an earlier period or this one.
        crvdata::PRE.LastAdjustFP =
            r.chance(30) ? uint16_t(r.range(1, std::max(1, b.currentFP))) : uint16_t(0);
        const crv::Date hired = crvdata::PRE.HireDate;
        const std::string classification = crv::clip(crvdata::PRE.Classification);
        if (crvdata::PREMP.put() != 0)
            throw std::runtime_error("employee " + std::to_string(id) + ": " + crv::data::error());

        // Hired a little below today's rate, then a raise at each yearly review since.
        std::vector<crv::Date> reviews;
        for (int32_t d = hired + 365; d < b.today; d += 365)
            reviews.push_back(crv::Date(d));
        const int64_t steps = int64_t(reviews.size());
        int64_t rate = e.rateCents - steps * r.range(50, 150);
        rate = std::max<int64_t>(rate, e.rateCents / 2);
        history.clear()
            .set("EmployeeID", id)
            .set("Date", hired)
            .set("Type", "Hire")
            .set("NewWage", money(rate))
            .set("Description", "Hired as " + (classification.empty() ? std::string("employee") : classification))
            .add();
        for (int64_t i = 0; i < steps; ++i) {
            rate = i + 1 == steps ? e.rateCents : rate + (e.rateCents - rate) / (steps - i);
            history.clear()
                .set("EmployeeID", id)
                .set("Date", reviews[size_t(i)])
                .set("Type", "Rate Change")
                .set("NewWage", money(rate))
                .set("Description", "Yearly review")
                .add();
        }
    }
    crvdata::PRTRANS.close();
    crvdata::PREMP.close();
}

} // namespace demo
