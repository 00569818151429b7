// The payroll module's set-up: standard deductions and fringe benefits, the local tax, the
// carpenters' union with its fringe table; what the paychecks paid by union, state, city and
// deduction; and this week's timesheets, entered and not yet posted. Drawn from Books::more, so the rest of the books
// stay as they are.
#include <map>

#include "crvdata/files.h"
#include "tools/demo/lib/books.h"

namespace demo {

namespace {
constexpr uint16_t kUnion = 131;
constexpr uint16_t kFringeTable = 1;

// The field staff who belong to the union: every other one.
bool unionMember(const Employee& e) { return !e.office && e.id % 2 == 1; }

struct Fringe {
    uint32_t id;
    const char* description;
    int64_t centsPerHour;
};
const Fringe kFringes[] = {{1, "Health and Welfare", 625}, {2, "Pension", 410}, {3, "Apprenticeship", 45}};
} // namespace

void writePayrollSetup(Books& b)
{
    const Chart& ch = b.chart;
    auto account = [&](int i) { return b.accounts[size_t(i)].number; };

    // Deductions the company offers; the office staff are in the 401(k) at 0%, none other is taken.
    Table ded(crvdata::PRDED);
    struct Deduction {
        uint16_t number;
        const char *description, *abbreviation, *type;
    };
    const Deduction deductions[] = {{1, "401(k) Retirement", "401K", "Percent of Gross"},
                                    {2, "Union Dues", "DUES", "Per Hour"},
                                    {3, "Medical Insurance", "MED", "Fixed Amount"}};
    for (const Deduction& d : deductions)
        ded.clear()
            .set("DedNumber", d.number)
            .set("Description", d.description)
            .set("Abbreviation", d.abbreviation)
            .set("GLAccount", account(ch.fedWithheld))
            .set("Type", d.type)
            .set("Limit", money(0))
            .set("LimitBase", "Year")
            .set("ExemptFedTax", d.number == 1 ? 1 : 0)
            .add();

    Table fringe(crvdata::PRFRINGE);
    for (const Fringe& f : kFringes)
        fringe.clear()
            .set("FringeID", f.id)
            .set("Description", f.description)
            .set("Account", account(ch.workersComp))
            .set("PaidBy", "Employer")
            .add();

    Table local(crvdata::PRLOCAL);
    local.clear().set("LocalID", "SEA").set("LOCALNAME", "Seattle Payroll Expense").set("TaxID", "600-123-456").set("Account1", account(ch.stateWithheld)).add();

    Table uh(crvdata::PRUNHD), ut(crvdata::PRUNTABL), ud(crvdata::PRUNDET);
    uh.clear()
        .set("UnionID", kUnion)
        .set("Description", "Carpenters Local 131")
        .set("Address1", "2800 1st Avenue")
        .set("City", "Seattle")
        .set("State", "WA")
        .set("Zip", "98121")
        .set("Phone", "(206) 555-0131")
        .set("Contact", "Business Agent")
        .add();
    ut.clear().set("TableID", kFringeTable).set("Description", "Carpenters journeyman").set("UnionID", std::to_string(kUnion)).add();
    for (const Fringe& f : kFringes)
        ud.clear()
            .set("TableID", kFringeTable)
            .set("FringeID", f.id)
            .set("Type", "H")
            .set("Rate", double(f.centsPerHour) / 100.0)
            .set("OvertimeRate", double(f.centsPerHour) / 100.0)
            .set("PremiumRate", double(f.centsPerHour) / 100.0)
            .set("PaidBy", "Employer")
            .add();

    // From the paychecks: the union's fringes on each member's checks of the last three months,
    // by the hours the checks paid; each employee's state and local earnings, this month, this
    // year and by quarter of every year (the state's tax is what the checks withheld; the city's
    // is the employer's, so none is withheld); and the office's 401(k) lines, taken at the 0%
    // they elected.
    struct Earnings {
        int64_t gross[4]{}, tax[4]{};
    };
    std::map<std::pair<uint32_t, int>, Earnings> byYear; // (employee, year)
    std::map<uint32_t, std::pair<int64_t, int64_t>> month; // employee: this month's gross and tax
    {
        Table ux(crvdata::PRUNTRAN), tded(crvdata::PRTDED), checks(crvdata::PRTRANS);
        const crv::Date since = b.monthStart[size_t(std::max(0, b.scale.months - 3))];
        const crv::Date thisMonth = b.monthStart[size_t(b.scale.months - 1)];
        std::map<uint32_t, const Employee*> staff;
        for (const Employee& e : b.employees)
            staff[e.id] = &e;
        if (crvdata::PRTRANS.set(crvdata::PRTRANS.KeyTransID) == 0)
            while (crvdata::PRTRANS.next() == 0) {
                const auto& t = crvdata::PRTR;
                const auto it = staff.find(t.EmployeeID);
                if (it == staff.end())
                    continue;
                const Employee& e = *it->second;
                const int64_t gross = t.GrossPay.number().scaledTo(2), tax = t.State.number().scaledTo(2);
                Earnings& y = byYear[{e.id, crv::year(t.CheckDate)}];
                const size_t q = size_t((crv::month(t.CheckDate) - 1) / 3);
                y.gross[q] += gross;
                y.tax[q] += tax;
                if (t.CheckDate >= thisMonth) {
                    month[e.id].first += gross;
                    month[e.id].second += tax;
                }
                if (t.CheckDate < since)
                    continue;
                if (e.office)
                    tded.clear().set("TransID", t.TransID).set("DedNumber", 1).set("Amount", money(0)).set("MatchAmount", money(0)).add();
                if (!unionMember(e))
                    continue;
                const int64_t reg = t.RegHours.number().scaledTo(2), ovt = t.OvtHours.number().scaledTo(2);
                for (const Fringe& f : kFringes)
                    ux.clear()
                        .set("TransID", t.TransID)
                        .set("UnionID", kUnion)
                        .set("FringeID", std::to_string(f.id))
                        .set("PaidBy", "Employer")
                        .set("PostingDate", t.CheckDate)
                        .set("RegularHours", money(reg))
                        .set("RegularRate", double(f.centsPerHour) / 100.0)
                        .set("OvertimeHours", money(ovt))
                        .set("OvertimeRate", double(f.centsPerHour) / 100.0)
                        .set("Amount", money((reg + ovt) * f.centsPerHour / 100))
                        .add();
            }
    }
    const int thisYear = crv::year(b.today);
    Table es(crvdata::PREMPS), el(crvdata::PREMPL), ed(crvdata::PREMPD), ps(crvdata::PRPRIORS), pl(crvdata::PRPRIORL);
    for (const Employee& e : b.employees) {
        const Earnings& y = byYear[{e.id, thisYear}];
        int64_t ytdGross = 0, ytdTax = 0;
        for (int q = 0; q < 4; ++q)
            ytdGross += y.gross[q], ytdTax += y.tax[q];
        es.clear()
            .set("EmployeeID", e.id)
            .set("StateID", "WA")
            .set("MTDSTATEGROSS", money(month[e.id].first))
            .set("MTDSTATETAX", money(month[e.id].second))
            .set("Q1STATEGROSS", money(y.gross[0]))
            .set("YTDSTATEGROSS", money(ytdGross))
            .set("YTDSTATETAX", money(ytdTax))
            .add();
        el.clear()
            .set("EmployeeID", e.id)
            .set("LocalityID", "SEA")
            .set("MTDLOCALGROSS", money(month[e.id].first))
            .set("MTDLOCALTAX", money(0))
            .set("YTDLOCALGROSS", money(ytdGross))
            .set("YTDLOCALTAX", money(0))
            .add();
        if (e.office)
            ed.clear()
                .set("EmployeeID", e.id)
                .set("DedNumber", 1)
                .set("DedDescription", "401(k) Retirement")
                .set("Abbreviation", "401K")
                .set("Rate", 0.0)
                .set("Year", thisYear)
                .add();
    }
    for (const auto& [key, y] : byYear) {
        ps.clear().set("EmployeeID", key.first).set("StateID", "WA").set("EarningsYear", key.second);
        pl.clear().set("EmployeeID", key.first).set("LocalityID", "SEA").set("Year", key.second);
        int64_t gross = 0, tax = 0;
        for (int q = 0; q < 4; ++q) {
            const std::string n = std::to_string(q + 1);
            ps.set(internName("Q" + n + "StateGrossUser"), money(y.gross[q]))
                .set(internName("Q" + n + "StateTaxUser"), money(y.tax[q]))
                .set(internName("Q" + n + "UnemploymentWagesUser"), money(y.gross[q]));
            pl.set(internName("Q" + n + "LocalGrossUser"), money(y.gross[q])).set(internName("Q" + n + "LocalTaxUser"), money(0));
            gross += y.gross[q];
            tax += y.tax[q];
        }
        ps.set("YTDStateGrossUser", money(gross)).set("YTDStateTaxUser", money(tax)).set("YTDUnemploymentWagesUser", money(gross)).add();
        pl.set("YTDLocalGrossUser", money(gross)).set("YTDLocalTaxUser", money(0)).add();
    }

    // This week's timesheets of the field staff, one batch, entered from the job sites.
    Rng& r = b.more;
    Table th(crvdata::PRTIMHD), td(crvdata::PRTIMDET);
    const auto& jobs = b.active[size_t(b.scale.months - 1)];
    if (jobs.empty())
        return;
    const crv::Date monday = crv::Date(b.today - (crv::weekday(b.today) + 6) % 7);
    const std::string batch = cat({"TS", digits(crv::month(b.today), 2), digits(crv::day(b.today), 2)});
    for (const Employee& e : b.employees) {
        if (e.office)
            continue;
        const std::string sheet = cat({batch, "-", std::to_string(e.id)});
        th.clear().set("BatchID", batch).set("EmployeeID", e.id).set("TimesheetID", sheet).add();
        for (crv::Date d = monday; d <= b.today && d < monday + 5; d = crv::Date(d + 1)) {
            Job& j = *jobs[size_t(r.range(0, int64_t(jobs.size()) - 1))];
            const CostCode* labor = j.code('L');
            const int64_t hours = r.range(6, 10) * 100, reg = std::min<int64_t>(hours, 800), ovt = hours - reg;
            td.clear()
                .set("TimesheetID", sheet)
                .set("DetailType", "Job")
                .set("Date", d)
                .set("Description", labor ? labor->description : std::string("Labor"))
                .set("GLAccount", account(ch.costOpen[0]))
                .set("JobID", j.id)
                .set("CostCode", labor ? labor->code + labor->type : std::string())
                .set("RegHours", money(reg))
                .set("RegRate", double(e.rateCents) / 100.0)
                .set("RegEarnings", money(reg * e.rateCents / 100))
                .set("OvtHours", money(ovt))
                .set("OvtRate", double(e.rateCents) * 1.5 / 100.0)
                .set("OvtEarnings", money(ovt * e.rateCents * 3 / 2 / 100))
                .set("Amount", money(reg * e.rateCents / 100 + ovt * e.rateCents * 3 / 2 / 100))
                .set("State", "WA")
                .set("WCState", "WA")
                .set("FRTable", unionMember(e) ? kFringeTable : 0)
                .add();
        }
    }
}

} // namespace demo
