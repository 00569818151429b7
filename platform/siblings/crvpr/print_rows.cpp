#include "platform/siblings/crvpr/print_rows.h"

#include <algorithm>
#include <map>
#include <vector>

#include "crvdata/PRCPRINT.h"
#include "crvdata/PRDED.h"
#include "crvdata/PREMP.h"
#include "crvdata/PRTDED.h"
#include "crvdata/PRTRANS.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/data/keep_buffers.h"
#include "platform/runtime/data/layout.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/values/text.h"
#include "platform/siblings/crvmisc/print_rows.h"

namespace crvpr {

using namespace crvdata;
using crv::Number;

namespace {

// One earnings line of a paycheck: hours and amount.
struct Earning {
    const char* description;
    Number hours, amount;
};

// The earnings of the paycheck in the PRTRANS buffer.
std::vector<Earning> earningsOf()
{
    return {{"Regular", PRTR.RegHours.number(), PRTR.RegEarnings.number()},
            {"Overtime", PRTR.OvtHours.number(), PRTR.OvtEarnings.number()},
            {"Premium", PRTR.PremiumHours.number(), PRTR.PremiumEarnings.number()},
            {"Vacation", PRTR.VacationHours.number(), PRTR.VacationPay.number()},
            {"Sick", PRTR.SickHours.number(), PRTR.SickPay.number()},
            {"Pension", PRTR.PensionHours.number(), PRTR.PensionPay.number()},
            {"Other Pay", Number(), PRTR.NonTaxPay.number()},
            {"Taxable Fringes", Number(), PRTR.TXFringes.number()}};
}

// The withholdings and deductions of the paycheck in the PRTRANS buffer, by description.
std::vector<std::pair<std::string, Number>> deductionsOf()
{
    std::vector<std::pair<std::string, Number>> d = {
        {"Federal Income Tax", PRTR.Federal.number()},   {"Social Security", PRTR.SSWithheld.number()},
        {"Medicare", PRTR.MCWithheld.number()},          {"State Income Tax", PRTR.State.number()},
        {"Local Tax", PRTR.Local.number()},              {"State Disability", PRTR.SDIWithheld.number()},
        {"Workers' Compensation", PRTR.WCWithheld.number()}, {"Liability Insurance", PRTR.LiabWithheld.number()},
        {"State Unemployment", PRTR.StateUnempWith.number()}, {"Tier II", PRTR.TierIIWithheld.number()}};
    const int32_t trans = PRTR.TransID;
    PRTDED.clear();
    PRTRD.TransID = trans;
    PRTDED.set(PRTDED.KeyTransID, PRTDED.KeyTransID);
    while (PRTDED.next() == 0 && PRTRD.TransID == trans) {
        PRDED.clear();
        PRD.DedNumber = PRTRD.DedNumber;
        std::string name = PRDED.fetch(PRDED.KeyDedNumber) == 0 ? crv::clip(PRD.Description.str()) : std::string();
        if (name.empty())
            name = "Deduction " + std::to_string(PRTRD.DedNumber);
        d.emplace_back(name, PRTRD.Amount.number());
    }
    return d;
}

struct Pick {
    int32_t trans;
    crv::Date date;
    std::string check;
};

std::vector<Pick> pickChecks()
{
    std::vector<Pick> picks;
    const bool latest = crvmisc::asksForLatest(DECIMALVARIABLE.number());
    const std::string wanted = latest ? std::string() : std::to_string(DECIMALVARIABLE.number().toInt());
    if (latest) {
        PRTRANS.set(crv::data::Fields{&PRTR.CheckNo, &PRTR.CheckDate, &PRTR.TransID, &PRTR.VoidTransID});
    } else {
        PRTRANS.clear();
        PRTR.CheckNo = wanted;
        PRTRANS.set(PRTRANS.KeyCheckNo, PRTRANS.KeyCheckNo);
    }
    while (PRTRANS.next() == 0) {
        const std::string number = crv::clip(PRTR.CheckNo.str());
        if (!latest && !crv::data::equalNoCase(number, wanted))
            break;
        // A voided check and the entry that voids it print no paycheck.
        if (!number.empty() && PRTR.CheckDate > 0 && PRTR.VoidTransID == 0)
            picks.push_back({PRTR.TransID, PRTR.CheckDate, number});
    }
    std::stable_sort(picks.begin(), picks.end(), [](const Pick& a, const Pick& b) {
        return a.date != b.date ? a.date > b.date : a.check > b.check;
    });
    if (picks.size() > size_t(crvmisc::LatestDocuments))
        picks.resize(size_t(crvmisc::LatestDocuments));
    return picks;
}

// Fills the lines of the row from this check's figures and the year's.
void fillLines(const std::vector<Earning>& now, const std::vector<Number>& earnYtd,
               const std::vector<std::pair<std::string, Number>>& deductions, const std::map<std::string, Number>& dedYtd)
{
    size_t n = 0, earnings = 0;
    for (size_t i = 0; i < now.size(); ++i)
        earnings += !(now[i].amount == Number() && earnYtd[i] == Number());
    // As with the deductions below: the rest summed on the last line the stub has.
    const bool moreEarnings = earnings > 8;
    Number otherHours, otherAmount, otherYtd;
    for (size_t i = 0; i < now.size(); ++i) {
        if (now[i].amount == Number() && earnYtd[i] == Number())
            continue;
        if (moreEarnings && n >= 7) {
            otherHours += now[i].hours;
            otherAmount += now[i].amount;
            otherYtd += earnYtd[i];
            continue;
        }
        PRCP.EarnDescription[n] = now[i].description;
        PRCP.EarnHours[n] = now[i].hours;
        PRCP.EarnRate[n] = now[i].hours > Number() ? now[i].amount / now[i].hours : Number();
        PRCP.EarnAmount[n] = now[i].amount;
        PRCP.EarnYTD[n] = earnYtd[i];
        ++n;
    }
    if (moreEarnings) {
        PRCP.EarnDescription[n] = "Other earnings";
        PRCP.EarnHours[n] = otherHours;
        PRCP.EarnAmount[n] = otherAmount;
        PRCP.EarnYTD[n] = otherYtd;
        ++n;
    }
    PRCP.EarnLines = uint8_t(n);
    n = 0;
    Number total;
    // More deductions than the stub has lines: the first eleven, and the rest summed on the last,
    // so the stub's deductions add up to their total.
    size_t shown = 0;
    for (const auto& [name, amount] : deductions) {
        const auto y = dedYtd.find(name);
        shown += !(amount == Number() && (y == dedYtd.end() || y->second == Number()));
    }
    const bool more = shown > 12;
    Number moreAmount, moreYtd;
    for (const auto& [name, amount] : deductions) {
        total += amount;
        const auto y = dedYtd.find(name);
        const Number ytd = y == dedYtd.end() ? Number() : y->second;
        if (amount == Number() && ytd == Number())
            continue;
        if (more && n >= 11) {
            moreAmount += amount;
            moreYtd += ytd;
            continue;
        }
        PRCP.DedDescription[n] = name;
        PRCP.DedAmount[n] = amount;
        PRCP.DedYTD[n] = ytd;
        ++n;
    }
    if (more) {
        PRCP.DedDescription[n] = "Other deductions";
        PRCP.DedAmount[n] = moreAmount;
        PRCP.DedYTD[n] = moreYtd;
        ++n;
    }
    PRCP.DedLines = uint8_t(n);
    PRCP.TotalDeductions = total;
}

int addCheck(const Pick& p, const crvmisc::CompanyLines& co)
{
    PRTRANS.clear();
    PRTR.TransID = p.trans;
    if (PRTRANS.fetch(PRTRANS.KeyTransID) != 0)
        return 0; // gone since it was picked
    PRCPRINT.clear();
    PRCP.UserID = USERID;
    PRCP.CheckNumber = p.check;
    PRCP.CheckDate = PRTR.CheckDate;
    PRCP.PeriodEndDate = PRTR.PeriodEndDate;
    PRCP.CheckingAccount = PRTR.CheckingAccount;
    PRCP.EmployeeID = PRTR.EmployeeID;
    PRCP.GrossPay = PRTR.GrossPay;
    PRCP.NetPay = PRTR.NetPay;
    PRCP.AmountWords = crvmisc::amountInWords(PRTR.NetPay.number());
    crvmisc::companyOnRow(PRCP, co);
    const std::vector<Earning> now = earningsOf();
    const std::vector<std::pair<std::string, Number>> deductions = deductionsOf();
    const uint16_t employee = PRTR.EmployeeID;
    const crv::Date date = PRTR.CheckDate;
    const int year = crv::year(date);

    // The year to date: this employee's paychecks of the calendar year up to this one.
    std::vector<Number> earnYtd(now.size());
    std::map<std::string, Number> dedYtd;
    Number ytdGross, ytdNet;
    PRTRANS.clear();
    PRTR.EmployeeID = employee;
    PRTRANS.set(PRTRANS.KeyEmployeeID, PRTRANS.KeyEmployeeID);
    while (PRTRANS.next() == 0 && PRTR.EmployeeID == employee) {
        if (PRTR.CheckDate == 0 || crv::year(PRTR.CheckDate) != year || PRTR.CheckDate > date)
            continue;
        if (PRTR.CheckDate == date && crv::clip(PRTR.CheckNo.str()) > p.check)
            continue;
        ytdGross += PRTR.GrossPay.number();
        ytdNet += PRTR.NetPay.number();
        const std::vector<Earning> e = earningsOf();
        for (size_t i = 0; i < e.size(); ++i)
            earnYtd[i] += e[i].amount;
        for (const auto& [name, amount] : deductionsOf())
            dedYtd[name] += amount;
    }
    fillLines(now, earnYtd, deductions, dedYtd);
    PRCP.YTDGross = ytdGross;
    PRCP.YTDNet = ytdNet;
    PRCP.YTDDeductions = ytdGross - ytdNet;

    PREMP.clear();
    PRE.EmployeeID = employee;
    if (PREMP.fetch(PREMP.KeyEmployeeID) == 0) {
        std::string name = crv::clip(PRE.FullName.str());
        if (name.empty())
            name = crv::clip(PRE.FirstName.str()) + " " + crv::clip(PRE.LastName.str());
        PRCP.EmployeeName = name;
        PRCP.Address1 = crv::clip(PRE.Address1.str());
        PRCP.Address2 = crv::clip(PRE.Address2.str());
        PRCP.City = crv::clip(PRE.City.str());
        PRCP.State = crv::clip(PRE.State.str());
        PRCP.Zip = crv::clip(PRE.Zip.str());
        PRCP.CityLine = crvmisc::cityLine(PRE.City.str(), PRE.State.str(), PRE.Zip.str());
        crvmisc::closeUp(PRCP.Address1, PRCP.Address2, PRCP.CityLine);
        if (PRE.SSN > 0) {
            const std::string digits = std::to_string(PRE.SSN % 10000);
            PRCP.SSN = "XXX-XX-" + std::string(4 - digits.size(), '0') + digits;
        }
    }
    return crvmisc::addRow(PRCPRINT);
}

int addSample(const crvmisc::CompanyLines& co)
{
    PRCPRINT.clear();
    PRCP.UserID = USERID;
    PRCP.Sample = 1;
    PRCP.CheckNumber = "SAMPLE";
    PRCP.CheckDate = crv::today();
    PRCP.PeriodEndDate = crv::Date(crv::today() - 2);
    crvmisc::companyOnRow(PRCP, co);
    PRCP.EmployeeName = "Sample Employee";
    PRCP.Address1 = "200 Elm Street";
    PRCP.CityLine = crvmisc::cityLine("Springfield", "WA", "98000");
    crvmisc::closeUp(PRCP.Address1, PRCP.Address2, PRCP.CityLine);
    PRCP.SSN = "XXX-XX-0000";
    PRTRANS.clear();
    PRTR.RegHours = 40;
    PRTR.RegEarnings = Number(1000);
    PRTR.OvtHours = 4;
    PRTR.OvtEarnings = Number(150);
    PRTR.Federal = Number(115);
    PRTR.SSWithheld = *Number::parse("71.30");
    PRTR.MCWithheld = *Number::parse("16.68");
    PRTR.State = *Number::parse("28.75");
    const std::vector<Earning> now = earningsOf();
    std::vector<Number> ytd;
    for (const Earning& e : now)
        ytd.push_back(e.amount * Number(12));
    std::vector<std::pair<std::string, Number>> deductions = {{"Federal Income Tax", PRTR.Federal.number()},
                                                              {"Social Security", PRTR.SSWithheld.number()},
                                                              {"Medicare", PRTR.MCWithheld.number()},
                                                              {"State Income Tax", PRTR.State.number()}};
    std::map<std::string, Number> dedYtd;
    for (const auto& [name, amount] : deductions)
        dedYtd[name] = amount * Number(12);
    fillLines(now, ytd, deductions, dedYtd);
    PRCP.GrossPay = Number(1150);
    PRCP.NetPay = PRCP.GrossPay.number() - PRCP.TotalDeductions.number();
    PRCP.AmountWords = crvmisc::amountInWords(PRCP.NetPay.number());
    PRCP.YTDGross = PRCP.GrossPay.number() * Number(12);
    PRCP.YTDNet = PRCP.NetPay.number() * Number(12);
    PRCP.YTDDeductions = PRCP.TotalDeductions.number() * Number(12);
    return crvmisc::addRow(PRCPRINT);
}

} // namespace

void CREATEPRCPRINT()
{
    crv::KeepBuffers keep(PRCP, PRTR, PRTRD, PRD, PRE);
    const crvmisc::CompanyLines co = crvmisc::companyLines();
    crvmisc::OpenedFiles files{&PRTRANS, &PRTDED, &PRDED, &PREMP};
    if (files.error()) {
        crvmisc::printRowsFailed("paychecks", files.error());
        return;
    }
    const std::vector<Pick> picks = pickChecks();
    const int e = crvmisc::replacePrintRows(PRCPRINT, "PRCP:UserID", [&] {
        for (const Pick& p : picks)
            if (int e2 = addCheck(p, co))
                return e2;
        if (picks.empty() && crvmisc::asksForLatest(DECIMALVARIABLE.number()))
            return addSample(co);
        return 0;
    });
    if (e)
        crvmisc::printRowsFailed("paychecks", e);
}

} // namespace crvpr
