// Weekly paychecks with their job lines, the employer's burden, tax deposits and the yearly
// history records.
#include <map>

#include "crvdata/files.h"
#include "tools/demo/lib/books.h"

namespace demo {

namespace {
// Rates in tenths of a percent.
constexpr int64_t kSS = 62, kMC = 145, kFUTA = 6, kSUTA = 12, kFederal = 100, kState = 5;
int64_t part(int64_t cents, int64_t tenthsPercent) { return cents * tenthsPercent / 1000; }
int64_t partHundredths(int64_t cents, int64_t hundredthsPercent) { return cents * hundredthsPercent / 10000; }

struct Quarterly {
    int64_t gross[4]{}, regHours[4]{}, ovtHours[4]{}, federal[4]{}, ss[4]{}, mc[4]{};
};
} // namespace

void writePayroll(Books& b)
{
    Rng r = b.rng.fork();
    const Chart& ch = b.chart;
    Table trans(crvdata::PRTRANS), det(crvdata::PRDETAIL);
    const auto& active = b.active;

    std::map<std::pair<uint32_t, int>, Quarterly> history; // (employee, year)
    uint32_t transId = 0, detailId = 0, check = 50'000;
    // Liabilities of the month, deposited by the 15th of the next.
    int64_t owed[5]{}; // federal, fica, state, unemployment, workers' comp
    int depositMonth = 0;
    auto deposit = [&](crv::Date date) {
        if (owed[0] + owed[1] + owed[2] + owed[3] + owed[4] == 0)
            return;
        b.entry("G/J", date);
        const int accounts[5] = {ch.fedWithheld, ch.fica, ch.stateWithheld, ch.unemployment, ch.workersComp};
        int64_t total = 0;
        for (int i = 0; i < 5; ++i)
            if (owed[i]) {
                b.post({accounts[i], 'D', owed[i], "Payroll tax deposit"});
                total += owed[i];
                owed[i] = 0;
            }
        b.post({ch.cash, 'C', total, "Payroll tax deposit"});
    };

    // Paydays are the Fridays from the first week on.
    crv::Date payday = b.start;
    while (crv::weekday(payday) != 5)
        payday = crv::Date(payday + 1);
    for (; payday <= b.today; payday = crv::Date(payday + 7)) {
        const int month = b.monthOf(payday);
        if (month != depositMonth) {
            deposit(crv::Date(std::min<int32_t>(b.today, b.monthStart[size_t(month)] + 14)));
            depositMonth = month;
        }
        const int fp = b.fpOf(payday);
        int64_t weekNet = 0;
        for (const Employee& e : b.employees) {
            const auto& jobs = active[size_t(month)];
            const bool office = e.office || jobs.empty();
            const int64_t hours = office ? 4000 : r.range(30, 46) * 100; // hundredths
            const int64_t reg = std::min<int64_t>(hours, 4000), ovt = hours - reg;
            const int64_t ovtRate = e.rateCents * 3 / 2;
            // Split the week over up to three jobs.
            const int pieces = office ? 1 : int(r.range(1, std::min<int64_t>(3, int64_t(jobs.size()))));
            int64_t grossTotal = 0, ssEr = 0, mcEr = 0, futa = 0, suta = 0, wc = 0;
            ++transId;
            const std::string checkNo = std::to_string(++check);
            b.entry("P/R", payday);
            const uint32_t journal = b.lastJournalNo();
            b.paychecks.push_back({payday, e.id, journal});
            int64_t regLeft = reg, ovtLeft = ovt;
            for (int p = 0; p < pieces; ++p) {
                const int64_t rh = p + 1 == pieces ? regLeft : reg / pieces, oh = p + 1 == pieces ? ovtLeft : ovt / pieces;
                regLeft -= rh;
                ovtLeft -= oh;
                const int64_t regPay = rh * e.rateCents / 100, ovtPay = oh * ovtRate / 100, amount = regPay + ovtPay;
                const int64_t lss = part(amount, kSS), lmc = partHundredths(amount, kMC), lfuta = part(amount, kFUTA),
                              lsuta = part(amount, kSUTA), lwc = office ? part(amount, 2) : part(amount, 35);
                const int64_t burden = lss + lmc + lfuta + lsuta + lwc;
                Job* job = office ? nullptr : r.pick(jobs);
                CostCode* labor = nullptr;
                if (job) {
                    std::vector<CostCode*> codes;
                    for (auto& c : job->codes)
                        if (c.type == 'L')
                            codes.push_back(&c);
                    labor = r.pick(codes);
                }
                det.clear()
                    .set("TransID", transId)
                    .set("DetailID", ++detailId)
                    .set("RecordType", 1)
                    .set("Date", payday)
                    .set("Description", job ? labor->description : std::string("Office"))
                    .set("DetailType", job ? "Job" : "G/L")
                    .set("GLAccount", b.accounts[size_t(job ? ch.costOpen[0] : ch.officeWages)].number)
                    .set("JobID", job ? job->id : std::string())
                    .set("CostCode", labor ? labor->code + labor->type : std::string())
                    .set("RegHours", money(rh))
                    .set("RegRate", double(e.rateCents) / 100.0)
                    .set("RegEarnings", money(regPay))
                    .set("OvtHours", money(oh))
                    .set("OvtRate", double(ovtRate) / 100.0)
                    .set("OvtEarnings", money(ovtPay))
                    .set("Amount", money(amount))
                    .set("SSAccrual", money(lss))
                    .set("MCAccrual", money(lmc))
                    .set("FedUnempAccr", money(lfuta))
                    .set("StateUnempAccr", money(lsuta))
                    .set("WCEmplr", money(lwc))
                    .set("State", "WA")
                    .set("WCState", "WA")
                    .set("Paid", 1)
                    .add();
                Line wage{job ? ch.costOpen[0] : ch.officeWages, 'D', amount, e.name};
                wage.employee = e.id;
                wage.job = job;
                wage.code = labor;
                wage.units = rh + oh;
                b.post(wage);
                Line tax{job ? ch.costOpen[5] : ch.payrollTaxes, 'D', burden, e.name + " burden"};
                tax.employee = e.id;
                tax.job = job;
                tax.code = job ? job->code('B') : nullptr;
                b.post(tax);
                grossTotal += amount;
                ssEr += lss;
                mcEr += lmc;
                futa += lfuta;
                suta += lsuta;
                wc += lwc;
            }
            const int64_t fed = part(grossTotal, kFederal), ss = part(grossTotal, kSS), mc = partHundredths(grossTotal, kMC),
                          st = part(grossTotal, kState);
            const int64_t netPay = grossTotal - fed - ss - mc - st;
            Line pay{ch.payrollCash, 'C', netPay, e.name};
            pay.employee = e.id;
            pay.checkNo = checkNo;
            b.post(pay);
            const std::pair<int, int64_t> credits[] = {{ch.fedWithheld, fed},
                                                       {ch.fica, ss + mc + ssEr + mcEr},
                                                       {ch.stateWithheld, st},
                                                       {ch.unemployment, futa + suta},
                                                       {ch.workersComp, wc}};
            for (int i = 0; i < 5; ++i) {
                Line l{credits[i].first, 'C', credits[i].second, e.name + " withholding"};
                l.employee = e.id;
                b.post(l);
                owed[i] += credits[i].second;
            }
            weekNet += netPay;
            trans.clear()
                .set("TransID", transId)
                .set("EmployeeID", e.id)
                .set("PeriodEndDate", crv::Date(payday - 2))
                .set("CheckDate", payday)
                .set("CheckNo", checkNo)
                .set("CheckingAccount", b.accounts[size_t(ch.payrollCash)].number)
                .set("Paid", 1)
                .set("FPPosted", fp)
                .set("FPPostedLabel", b.fpLabel(fp))
                .set("FPPaid", fp)
                .set("FPPaidLabel", b.fpLabel(fp))
                .set("PostedJournalNo", journal)
                .set("PaidJournalNo", journal)
                .set("GrossPay", money(grossTotal))
                .set("RegHours", money(reg))
                .set("OvtHours", money(ovt))
                .set("RegEarnings", money(reg * e.rateCents / 100))
                .set("OvtEarnings", money(grossTotal - reg * e.rateCents / 100))
                .set("Federal", money(fed))
                .set("SSWithheld", money(ss))
                .set("MCWithheld", money(mc))
                .set("State", money(st))
                .set("NetPay", money(netPay))
                .set("SSAccrued", money(ssEr))
                .set("MCAccrued", money(mcEr))
                .set("FedUnemp", money(futa))
                .set("StateUnempAccr", money(suta))
                .set("WCAccrued", money(wc))
                .set("SSWages", money(grossTotal))
                .set("MCWages", money(grossTotal))
                .set("FUTAWages", money(grossTotal))
                .add();
            Quarterly& q = history[{e.id, crv::year(payday)}];
            const int qi = (crv::month(payday) - 1) / 3;
            q.gross[qi] += grossTotal;
            q.regHours[qi] += reg;
            q.ovtHours[qi] += ovt;
            q.federal[qi] += fed;
            q.ss[qi] += ss;
            q.mc[qi] += mc;
        }
        b.entry("G/J", payday);
        b.post({ch.payrollCash, 'D', weekNet, "Payroll funding"});
        b.post({ch.cash, 'C', weekNet, "Payroll funding"});
    }

    Table prior(crvdata::PRPRIOR);
    for (const auto& [key, q] : history) {
        prior.clear().set("EmployeeID", key.first).set("EarningsYear", key.second);
        int64_t ytd[6]{};
        const std::pair<const char*, const int64_t*> series[] = {{"FedGross", q.gross}, {"RegHours", q.regHours},
                                                                  {"OvertimeHours", q.ovtHours}, {"FedTax", q.federal},
                                                                  {"SocialSecurity", q.ss}, {"Medicare", q.mc}};
        for (int s = 0; s < 6; ++s) {
            for (int i = 0; i < 4; ++i) {
                const std::string f = cat({"Q", std::to_string(i + 1), series[s].first, "User"});
                prior.set(internName(f), money(series[s].second[i]));
                ytd[s] += series[s].second[i];
            }
            prior.set(internName(std::string("YTD") + series[s].first + "User"), money(ytd[s]));
        }
        for (int i = 1; i <= 4; ++i)
            prior.set(internName(cat({"Q", std::to_string(i), "OtherPayUser"})), money(0));
        prior.set("YTDOtherPayUser", money(0));
        prior.add();
    }
    if (b.progress)
        b.progress->step("payroll: " + std::to_string(transId) + " paychecks, " + std::to_string(detailId) + " lines");
}

} // namespace demo
