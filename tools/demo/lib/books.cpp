#include "tools/demo/lib/books.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "crvdata/files.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/transaction.h"

namespace demo {

Scale scaleOf(Size s)
{
    switch (s) {
    case Size::Small: return {14, 20, 30, 12, 8, 5, 220, 320, 1'000'000};
    case Size::Medium: return {15, 60, 120, 40, 20, 12, 700, 3'200, 1'000'000};
    case Size::Large: return {60, 5'000, 5'000, 2'400, 200, 120, 200'000, 200'000, 500'000};
    }
    return {};
}

int costTypeIndex(char type)
{
    for (size_t i = 0; i < kCostTypes.size(); ++i)
        if (kCostTypes[i] == type)
            return int(i);
    return -1;
}

CostCode* Job::code(char type)
{
    for (auto& c : codes)
        if (c.type == type)
            return &c;
    return nullptr;
}

std::string pad(const std::string& s, size_t width)
{
    std::string r = s.substr(0, width);
    r.resize(width, ' ');
    return r;
}

int agingBucket(crv::Date due, crv::Date today)
{
    const int32_t late = today - due;
    return late <= 0 ? 0 : late <= 30 ? 1 : late <= 60 ? 2 : late <= 90 ? 3 : late <= 120 ? 4 : 5;
}

std::string cat(std::initializer_list<std::string_view> parts)
{
    size_t n = 0;
    for (auto p : parts)
        n += p.size();
    std::string s;
    s.reserve(n);
    for (auto p : parts)
        s.append(p);
    return s;
}

std::string digits(int64_t n, int width)
{
    std::string s = std::to_string(n);
    return s.size() >= size_t(width) ? s : std::string(size_t(width) - s.size(), '0') + s;
}

Books::Books(Size s, uint64_t seed, crv::Date t) : size(s), scale(scaleOf(s)), rng(seed), more(seed ^ 0xd1b54a32d192ed03ull), today(t)
{
    const int y = crv::year(today), m = crv::month(today);
    int sy = y, sm = m - (scale.months - 1);
    while (sm < 1) {
        sm += 12;
        --sy;
    }
    start = crv::date(sm, 1, sy);
    // Periods run by calendar month from the first month through December of this year.
    periods = (y - sy) * 12 + (12 - sm) + 1;
    for (int i = 0, yy = sy, mm = sm; i <= periods; ++i) {
        monthStart.push_back(crv::date(mm, 1, yy));
        if (++mm > 12) {
            mm = 1;
            ++yy;
        }
    }
    currentFP = fpOf(today);
    // The last statement is reconciled about ten days after it ends.
    lastReconciled = monthOf(today) - (crv::day(today) > 10 ? 1 : 2);
    gl_ = std::make_unique<Table>(crvdata::GLTRANS);
}

Table& Books::gl() { return *gl_; }

int Books::monthOf(crv::Date d) const
{
    return (crv::year(d) - crv::year(start)) * 12 + crv::month(d) - crv::month(start);
}

std::string Books::fpLabel(int fp) const
{
    const crv::Date d = monthStart[size_t(fp - 1)];
    return digits(crv::month(d), 2) + "/" + digits(crv::year(d) % 100, 2);
}

crv::Date Books::dayIn(int month) { return dayIn(month, rng); }

crv::Date Books::dayIn(int month, Rng& from)
{
    const crv::Date first = monthStart[size_t(month)];
    crv::Date last = monthEnd(month);
    if (last > today)
        last = today;
    crv::Date d = crv::Date(int32_t(from.range(first, last)));
    const int wd = crv::weekday(d); // 0 Sunday
    if (wd == 0 && d + 1 <= last)
        d = d + 1;
    else if (wd == 6 && d - 1 >= first)
        d = d - 1;
    return d;
}

void Books::entry(const char* journal, crv::Date date)
{
    journal_ = journal;
    entryDate_ = date;
    ++journalNo_;
    lineNo_ = 0;
}

uint32_t Books::post(const Line& l)
{
    Table& t = *gl_;
    const Account& a = accounts[size_t(l.account)];
    const int fp = fpOf(entryDate_);
    const uint32_t id = ++record_;
    t.clear()
        .set("RecordID", id)
        .set("AccountNumber", a.number)
        .set("FiscalPeriod", fp)
        .set("FiscalPeriodLabel", fpLabel(fp))
        .set("JournalID", journal_)
        .set("JournalNo", journalNo_)
        .set("LineNo", ++lineNo_)
        .set("TransDate", entryDate_)
        .set("PostingDate", entryDate_)
        .set("Description", l.description)
        .set("CreditDebit", std::string(1, l.side))
        .set("Amount", money(l.cents))
        .set("UserID", "ADM")
        .set("Posted", 1);
    if (l.customer)
        t.set("CustomerID", l.customer).set("SubsidiaryCode", std::to_string(l.customer));
    if (l.vendor)
        t.set("VendorID", l.vendor).set("SubsidiaryCode", std::to_string(l.vendor));
    if (l.employee)
        t.set("EmployeeID", l.employee).set("SubsidiaryCode", std::to_string(l.employee));
    if (l.arInvoice)
        t.set("ARInvoiceID", l.arInvoice);
    if (l.apInvoice)
        t.set("APInvoiceID", l.apInvoice);
    if (!l.checkNo.empty())
        t.set("CheckNo", l.checkNo);
    if (!l.equipment.empty()) {
        t.set("EquipmentID", l.equipment).set("CostCategory", l.category);
        if (!l.job) {
            const auto id = equipmentCostIds.try_emplace({l.equipment, l.category}, uint32_t(equipmentCostIds.size() + 1));
            t.set("SubsidiaryID", "E").set("SubsidiaryCode", equipmentCostRecord(id.first->second));
            auto& v = equipmentCosts[{l.equipment, l.category}];
            v.resize(size_t(scale.months), 0);
            v[size_t(monthOf(entryDate_))] += (l.side == 'D' ? 1 : -1) * l.cents;
        }
    }
    const int64_t sign = l.side == 'D' ? 1 : -1;
    if (l.job) {
        t.set("JobID", l.job->id);
        const std::string mask = l.code ? l.code->code + l.code->type : std::string("0000000000");
        if (l.jobSubsidiary)
            t.set("SubsidiaryID", "J").set("SubsidiaryCode", pad(l.job->id, 10) + mask);
        if (l.code) {
            t.set("CostCode", l.code->code).set("CostType", std::string(1, l.code->type));
            t.set("EntryMask", mask).set("JobEntryMask", pad(l.job->id, 10) + mask);
            if (l.jobSubsidiary) {
                l.code->costToDate += sign * l.cents;
                l.code->unitsToDate += sign * l.units;
                if (crv::year(entryDate_) < crv::year(today))
                    l.job->priorYearsCost += sign * l.cents;
            }
        } else {
            t.set("CostCode", "0000000000");
            // A receipt's line names the job income code too, but is no income.
            if (l.jobSubsidiary && l.account == chart.jobIncome)
                l.job->incomeByFP[size_t(fp - 1)] -= sign * l.cents;
        }
        if (l.units)
            t.set("SubsidiaryQuantity", money(l.units)).set("SubsidiaryUnit", l.code && l.code->type == 'E' ? "HRS" : "HOURS");
    }
    // The bank clears its lines a few days later; statements up to the last reconciled one are
    // finished, so what they cleared is 'C' here and named by their clearing records.
    const bool payroll = l.account == chart.payrollCash;
    if (l.account == chart.cash || payroll) {
        const bool check = !l.checkNo.empty() || l.side == 'C';
        const bool never = check && rng.chance(2);
        const crv::Date cleared = crv::Date(entryDate_ + int32_t(check ? rng.range(2, 20) : rng.range(0, 2)));
        ClearedLine c{id, entryDate_, -1, cleared, sign * l.cents, !l.checkNo.empty(), l.checkNo, l.description};
        if (!never && cleared <= today)
            c.statement = monthOf(cleared);
        if (c.statement >= 0 && c.statement <= lastReconciled)
            t.set("ClearedStatus", "C");
        bank[payroll ? 1 : 0].push_back(std::move(c));
    }
    net[size_t(l.account)][size_t(fp - 1)] += sign * l.cents;
    int& first = firstFP[size_t(l.account)];
    if (!first || fp < first)
        first = fp;
    t.add();
    return id;
}

void Books::wrote(int64_t n)
{
    sinceCommit_ += n;
    if (sinceCommit_ < scale.commitEvery)
        return;
    sinceCommit_ = 0;
    if (crv::data::commit() || crv::data::logout(60, {}))
        throw std::runtime_error("cannot commit the records written so far: " + crv::data::errorWithCode());
}

Progress::Progress(bool on)
    : on_(on), start_(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count())
{
}

double Progress::seconds() const
{
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    return double(now - start_) / 1000.0;
}

void Progress::step(const std::string& what)
{
    if (on_)
        std::fprintf(stderr, "corvana-demo: %6.1fs %s\n", seconds(), what.c_str());
}

} // namespace demo
