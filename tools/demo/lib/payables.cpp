// Vendor invoices with their lines, payments, discounts, retention and holds; purchase orders.
#include <algorithm>
#include <map>

#include "crvdata/files.h"
#include "tools/demo/lib/books.h"

namespace demo {

namespace {

struct Detail {
    Job* job = nullptr;
    CostCode* code = nullptr;
    int account = -1; // expense account of a line without a job
    int64_t cents = 0;
    std::string equipment, category;
    uint32_t reconciledInvoice = 0; // retention billings: the invoice whose retention this bills
    std::string description;
};

struct Payment {
    crv::Date date;
    int64_t paid, discount;
};

struct Invoice {
    uint32_t id;
    const Vendor* vendor;
    Job* job = nullptr;
    crv::Date date, due;
    int64_t approved = 0, retention = 0, discount = 0, retentionBilled = 0;
    std::vector<Detail> lines;
    std::vector<Payment> payments;
    bool hold = false;
    std::string holdReason;
    uint32_t po = 0;
};

std::string entryMask(const CostCode& c) { return c.code + c.type; }

CostCode* anyCode(Rng& r, Job& j, char type)
{
    std::vector<CostCode*> of;
    for (auto& c : j.codes)
        if (c.type == type)
            of.push_back(&c);
    return of.empty() ? nullptr : of[size_t(r.range(0, int64_t(of.size()) - 1))];
}

} // namespace

void writePayables(Books& b)
{
    Rng r = b.rng.fork();
    const Chart& ch = b.chart;
    const auto& active = b.active;
    std::vector<const Vendor*> byKind[4];
    for (const Vendor& v : b.vendors)
        byKind[v.kind == 'M' ? 0 : v.kind == 'S' ? 1 : v.kind == 'E' ? 2 : 3].push_back(&v);

    std::vector<Invoice> invoices;
    invoices.reserve(size_t(b.scale.apInvoices + b.scale.apInvoices / 20));
    uint32_t nextId = 1;
    const int perMonth = std::max(1, b.scale.apInvoices / b.scale.months);
    for (int m = 0; m < b.scale.months; ++m) {
        for (int k = 0; k < perMonth; ++k) {
            Invoice inv;
            inv.id = nextId++;
            inv.date = b.dayIn(m);
            const int kind = active[size_t(m)].empty() ? 3 : int(r.pick(std::vector<int>{0, 0, 0, 1, 1, 1, 2, 3}));
            inv.vendor = r.pick(byKind[kind].empty() ? byKind[3] : byKind[kind]);
            const char vk = inv.vendor->kind;
            Detail d;
            if (vk == 'G') {
                // Overhead, equipment upkeep, or a job's general costs.
                const int what = int(r.range(0, 9));
                if (what < 3 && !active[size_t(m)].empty()) {
                    inv.job = r.pick(active[size_t(m)]);
                    d.code = anyCode(r, *inv.job, 'G');
                    d.cents = r.range(50, 2'500) * 100;
                    d.description = "Job supplies and fees";
                } else if (what < 6 && !b.equipment.empty()) {
                    d.account = ch.equipmentRepairs;
                    d.equipment = r.pick(b.equipment).id;
                    d.category = r.pick(std::vector<std::string>{"FUEL", "REPAIR", "TIRES", "INSUR"});
                    d.cents = r.range(80, 4'000) * 100;
                    d.description = d.category == "FUEL" ? "Fuel" : "Equipment service";
                } else {
                    const int acct = r.pick(std::vector<int>{ch.utilities, ch.officeSupplies, ch.insurance, ch.rent});
                    d.account = acct;
                    d.cents = acct == ch.rent ? 450'000 : r.range(60, 3'000) * 100;
                    d.description = b.accounts[size_t(acct)].description;
                }
            } else {
                inv.job = r.pick(active[size_t(m)]);
                const char type = vk == 'M' ? 'M' : vk == 'S' ? 'S' : 'E';
                d.code = anyCode(r, *inv.job, type);
                d.cents = vk == 'S' ? r.range(5, 150) * 10'000 : vk == 'M' ? r.range(100, 5'000) * 100 : r.range(300, 3'000) * 100;
                d.description = vk == 'S' ? "Progress billing" : vk == 'M' ? "Materials delivered" : "Equipment rental";
            }
            d.job = d.code ? inv.job : nullptr;
            // A second line on another code of the same type now and then.
            if (d.code && r.chance(25)) {
                Detail d2 = d;
                d2.code = anyCode(r, *inv.job, d.code->type);
                d2.cents = d.cents / 3;
                d.cents -= d2.cents;
                inv.lines.push_back(d);
                inv.lines.push_back(d2);
            } else {
                inv.lines.push_back(d);
            }
            for (auto& l : inv.lines)
                inv.approved += l.cents;
            inv.due = crv::Date(inv.date + 30);
            if (vk == 'S')
                inv.retention = inv.approved * inv.vendor->retentionPct / 100;
            if (inv.vendor->discountPct)
                inv.discount = inv.approved * inv.vendor->discountPct / 100;
            invoices.push_back(std::move(inv));
        }
    }

    // Retention billed by the subcontractors once a job's work is done.
    for (auto& j : b.jobs) {
        if (j->active || j->lastMonth + 1 >= b.scale.months)
            continue;
        std::vector<std::pair<const Vendor*, std::vector<size_t>>> held;
        for (size_t i = 0; i < invoices.size(); ++i) {
            if (invoices[i].job != j.get() || invoices[i].retention == 0)
                continue;
            auto it = std::find_if(held.begin(), held.end(), [&](auto& h) { return h.first == invoices[i].vendor; });
            if (it == held.end())
                held.push_back({invoices[i].vendor, {i}});
            else
                it->second.push_back(i);
        }
        for (auto& [vendor, of] : held) {
            Invoice inv;
            inv.id = nextId++;
            inv.vendor = vendor;
            inv.job = j.get();
            inv.date = b.dayIn(j->lastMonth + 1);
            inv.due = crv::Date(inv.date + 30);
            for (size_t i : of) {
                Detail d;
                d.job = j.get();
                d.cents = invoices[i].retention;
                d.reconciledInvoice = invoices[i].id;
                d.description = "Retention release";
                invoices[i].retentionBilled = invoices[i].retention;
                inv.approved += d.cents;
                inv.lines.push_back(d);
            }
            invoices.push_back(std::move(inv));
        }
    }

    // Payments: discounts taken when paid in time; a few invoices held or disputed.
    for (size_t i : oneOfEachBucket(invoices, b.today, [](const Invoice& v) { return v.due; }))
        if (!invoices[i].hold) {
            invoices[i].hold = true;
            invoices[i].holdReason = "Awaiting corrected invoice";
        }
    for (Invoice& inv : invoices) {
        if (inv.hold)
            continue;
        const int64_t owed = inv.approved - inv.retention;
        // Discounts are taken; most others are paid around the due date, some much later.
        crv::Date pay = crv::Date(inv.date + int32_t(inv.discount ? r.range(6, 10) : r.chance(8) ? r.range(60, 180) : r.range(18, 55)));
        // Disputes of the last year are still open; older ones were settled long ago, so that
        // nothing stays open for years.
        if (r.chance(2) && inv.date + 365 > b.today) {
            inv.hold = true;
            inv.holdReason = "Disputed - awaiting credit";
            continue;
        }
        if (pay > b.today) {
            if (inv.vendor->kind == 'S' && r.chance(20)) {
                inv.hold = true;
                inv.holdReason = "Lien waiver not received";
            }
            continue;
        }
        const int64_t discount = inv.discount && pay <= inv.date + 10 ? inv.discount : 0;
        if (r.chance(6) && owed > 100'00) {
            const int64_t first = owed / 2;
            inv.payments.push_back({pay, first, 0});
            const crv::Date second = crv::Date(pay + 30);
            if (second <= b.today)
                inv.payments.push_back({second, owed - first - discount, discount});
        } else {
            inv.payments.push_back({pay, owed - discount, discount});
        }
    }

    // Purchase orders for about half the material bought for jobs, and some still open.
    Table pom(crvdata::POMASTER), pod(crvdata::PODETAIL), porec(crvdata::APPOREC);
    uint32_t poId = 0, podId = 0;
    auto writePO = [&](const Vendor& v, Job& j, CostCode& c, crv::Date issued, int64_t amount, int64_t invoiced) {
        ++poId;
        const int status = invoiced == 0 ? 0 : invoiced >= amount ? 2 : 1;
        pom.clear()
            .set("POID", poId)
            .set("PONumber", "PO-" + digits(poId, 6))
            .set("VendorID", v.id)
            .set("IssueDate", issued)
            .set("PreparedDate", issued)
            .set("PreparedBy", "ADM")
            .set("POAmount", money(amount))
            .set("PreTaxAmount", money(amount))
            .set("AmountReconciled", money(invoiced))
            .set("Reconciled", status)
            .set("JobID", j.id)
            .set("DefaultJob", j.id)
            .set("SHIPTOTYPE", "Job")
            .set("SHIPTOJOB", j.id)
            .set("ShipToName", j.name)
            .add();
        const int64_t qty = r.range(10, 400);
        pod.clear()
            .set("POID", poId)
            .set("DetailID", ++podId)
            .set("Description", c.description)
            .set("QtyOrdered", qty)
            .set("QtyInvoiced", amount ? qty * invoiced / amount : 0)
            .set("UnitPrice", double(amount) / double(qty) / 100.0)
            .set("TotalAmount", money(amount))
            .set("AmountReconciled", money(invoiced))
            .set("CostCode", entryMask(c))
            .set("DetailType", "Job")
            .set("JobID", j.id)
            .set("Account", b.accounts[size_t(b.chart.costOpen[1])].number)
            .set("Reconciliation", status)
            .add();
        if (status < 2)
            c.committed += amount - invoiced;
        return poId;
    };
    for (Invoice& inv : invoices)
        if (inv.vendor->kind == 'M' && inv.lines.size() == 1 && inv.lines[0].code && r.chance(50)) {
            const int64_t amount = r.chance(70) ? inv.approved : inv.approved + inv.approved * r.range(10, 40) / 100;
            inv.po = writePO(*inv.vendor, *inv.job, *inv.lines[0].code, crv::Date(inv.date - int32_t(r.range(5, 20))), amount, inv.approved);
            porec.clear().set("POID", inv.po).set("InvoiceID", inv.id).set("VendorID", inv.vendor->id).add();
        }
    const int recent = std::max(0, b.scale.months - 2);
    if (!byKind[0].empty())
        for (int m = recent; m < b.scale.months; ++m)
            for (Job* j : active[size_t(m)])
                if (CostCode* c = anyCode(r, *j, 'M'); c && r.chance(60)) {
                    // Drawn in the order the books were first made in: amount, day, supplier.
                    const int64_t amount = r.range(500, 20'000) * 100;
                    const crv::Date day = b.dayIn(m);
                    writePO(*r.pick(byKind[0]), *j, *c, day, amount, 0);
                }

    Table api(crvdata::APINV), apd(crvdata::APDETAIL), apip(crvdata::APINVPMT), apdp(crvdata::APDETPMT);
    std::map<std::pair<uint32_t, int>, int64_t> paidInYear; // (vendor, year): cents
    uint32_t payId = 0, check = 10'000, detailId = 0;
    for (Invoice& inv : invoices) {
        const bool sub = inv.vendor->kind == 'S';
        const int control = sub ? b.chart.apSub : b.chart.apTrade;
        const int fp = b.fpOf(inv.date);
        b.entry("A/P", inv.date);
        const uint32_t journal = b.lastJournalNo();
        int64_t paid = 0, discount = 0;
        for (auto& p : inv.payments) {
            paid += p.paid;
            discount += p.discount;
        }
        const bool open = paid + discount + inv.retention != inv.approved || inv.retentionBilled != inv.retention;
        const std::string& firstMask = inv.lines[0].code ? entryMask(*inv.lines[0].code) : std::string();
        api.clear()
            .set("InvoiceID", inv.id)
            .set("VendorID", inv.vendor->id)
            .set("InvoiceNo", std::to_string(inv.vendor->id % 97 + 1) + "-" + digits(inv.id, 6))
            .set("InvoiceDate", inv.date)
            .set("DueDate", inv.due)
            .set("ApprovedAmount", money(inv.approved))
            .set("EntryAmount", money(inv.approved))
            .set("Retention", money(inv.retention))
            .set("RetentionBillingsApplied", money(inv.retentionBilled))
            .set("Payments", money(paid))
            .set("DiscountTaken", money(discount))
            .set("Discount", money(inv.discount))
            .set("DiscountExpires", inv.discount ? crv::Date(inv.date + 10) : crv::Date(0))
            .set("PayStatusFlag", open ? "O" : "P")
            .set("Type", sub ? "S" : "T")
            .set("JobID", inv.job ? inv.job->id : std::string())
            .set("CostCode", firstMask)
            .set("POID", inv.po)
            .set("PurchaseOrderID", inv.po ? "PO-" + digits(inv.po, 6) : std::string())
            .set("HoldPayment", inv.hold ? 1 : 0)
            .set("HoldReason", inv.holdReason)
            .set("Posted", 1)
            .set("FPPosted", fp)
            .set("FPPostedLabel", b.fpLabel(fp))
            .set("PostedJournalNo", journal)
            .set("APAccount", b.accounts[size_t(b.chart.apTrade)].number)
            .set("SubcontractAccount", b.accounts[size_t(b.chart.apSub)].number)
            .set("CheckingAccount", b.accounts[size_t(b.chart.cash)].number)
            .set("Description", inv.lines[0].description);
        if (!inv.payments.empty() && !open)
            api.set("PaidDate", inv.payments.back().date);
        api.add();

        for (const Detail& d : inv.lines) {
            const int account = d.reconciledInvoice ? b.chart.apRetention
                                : d.code               ? b.chart.costOpen[size_t(costTypeIndex(d.code->type))]
                                                       : d.account;
            apd.clear()
                .set("InvoiceID", inv.id)
                .set("DetailType", d.job ? "Job" : d.equipment.empty() ? "G/L" : "Equipment")
                .set("JobID", d.job ? d.job->id : std::string())
                .set("CostCode", d.code ? entryMask(*d.code) : std::string())
                .set("EquipmentID", d.equipment)
                .set("CostCategory", d.category)
                .set("ControlAccount", b.accounts[size_t(account)].number)
                .set("Description", d.description)
                .set("Quantity", 1)
                .set("UnitCost", money(d.cents))
                .set("Amount", money(d.cents))
                .set("TotalAmount", money(d.cents))
                .set("ReconciledInvoiceID", d.reconciledInvoice)
                .set("ReconciledAmount", money(d.reconciledInvoice ? d.cents : 0))
                .set("DetailID", ++detailId)
                .add();
            // A trade invoice's payments reach its job lines in proportion (a subcontractor's
            // count by the invoice, as paid subcontracts).
            if (!sub && d.job && inv.approved > 0)
                for (const auto& p : inv.payments)
                    if (const int64_t share = d.cents * p.paid / inv.approved)
                        apdp.clear().set("DetailID", detailId).set("AmountPaid", money(share)).set("PaymentKind", 1).add();
            Line l{account, 'D', d.cents, inv.vendor->name + " " + d.description};
            l.vendor = inv.vendor->id;
            l.apInvoice = inv.id;
            l.job = d.job;
            l.code = d.code;
            l.equipment = d.equipment;
            l.category = d.category;
            if (d.reconciledInvoice)
                l.job = nullptr; // moves retention into the payable, no job cost
            b.post(l);
        }
        Line credit{control, 'C', inv.approved - inv.retention, inv.vendor->name};
        credit.vendor = inv.vendor->id;
        credit.apInvoice = inv.id;
        b.post(credit);
        if (inv.retention) {
            Line ret{b.chart.apRetention, 'C', inv.retention, inv.vendor->name + " retention"};
            ret.vendor = inv.vendor->id;
            ret.apInvoice = inv.id;
            b.post(ret);
        }

        for (const Payment& p : inv.payments) {
            paidInYear[{inv.vendor->id, crv::year(p.date)}] += p.paid;
            const std::string checkNo = std::to_string(++check);
            const int pfp = b.fpOf(p.date);
            apip.clear()
                .set("RecordID", ++payId)
                .set("InvoiceID", inv.id)
                .set("Posted", 1)
                .set("PaidDate", p.date)
                .set("FPPaid", pfp)
                .set("FPPaidLabel", b.fpLabel(pfp))
                .set("CheckNo", checkNo)
                .set("CheckNumber", checkNo)
                .set("CheckingAccount", b.accounts[size_t(b.chart.cash)].number)
                .set("AmountPaid", money(p.paid))
                .set("DiscountTaken", money(p.discount))
                .set("RetentionPaid", money(0))
                .set("JobID", inv.job ? inv.job->id : std::string())
                .add();
            b.entry("A/P", p.date);
            Line dr{control, 'D', p.paid + p.discount, inv.vendor->name};
            dr.vendor = inv.vendor->id;
            dr.apInvoice = inv.id;
            b.post(dr);
            Line cash{b.chart.cash, 'C', p.paid, inv.vendor->name};
            cash.vendor = inv.vendor->id;
            cash.apInvoice = inv.id;
            cash.checkNo = checkNo;
            b.post(cash);
            if (p.discount) {
                Line disc{b.chart.discountsEarned, 'C', p.discount, "Discount taken"};
                disc.vendor = inv.vendor->id;
                disc.apInvoice = inv.id;
                b.post(disc);
            }
        }
    }
    // Each vendor's payment history: what its checks paid in each calendar year.
    Table hist(crvdata::APHIST);
    uint32_t histId = 0;
    for (const auto& [key, cents] : paidInYear)
        hist.clear().set("RecordID", ++histId).set("VendorID", key.first).set("Year", key.second).set("AmountPaid", money(cents)).add();
    if (b.progress)
        b.progress->step("payables: " + std::to_string(invoices.size()) + " invoices, " + std::to_string(payId) + " payments, " +
                         std::to_string(poId) + " purchase orders");
}

} // namespace demo
