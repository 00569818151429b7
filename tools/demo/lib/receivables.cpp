// Customer invoices (progress billings with retention, service invoices, retention billings),
// receipts and their applications.
#include <algorithm>
#include <map>

#include "crvdata/files.h"
#include "tools/demo/lib/books.h"

namespace demo {

namespace {

struct Invoice {
    uint32_t id;
    uint32_t customer;
    Job* job = nullptr;
    int type = 1; // 1 billing, 3 retention billing
    crv::Date date, due;
    int64_t amount = 0, retention = 0, retentionBilled = 0, received = 0;
    std::vector<int64_t> lines;
    std::vector<std::pair<uint32_t, int64_t>> billsRetentionOf; // retention billing: (invoice, amount)
    crv::Date paid = 0;
};

struct Receipt {
    crv::Date date;
    uint32_t customer;
    int64_t amount;
    std::vector<std::pair<size_t, int64_t>> applied; // (invoice index, amount received)
    bool misc = false;
    bool blankAccount = false;
    Job* job = nullptr;
};

} // namespace

void writeReceivables(Books& b)
{
    Rng r = b.rng.fork();
    const Chart& ch = b.chart;
    const auto& active = b.active;
    auto termsOf = [&](uint32_t customer) { return b.customers[customer - 1001].termsDays; };

    std::vector<Invoice> invoices;
    invoices.reserve(size_t(b.scale.arInvoices + b.scale.jobs));
    const int perMonth = std::max(1, b.scale.arInvoices / b.scale.months);
    // Jobs bill their costs with a markup: what each billing of a job comes to on average.
    {
        std::map<const Job*, double> billings;
        for (int m = 0; m < b.scale.months; ++m)
            for (Job* j : active[size_t(m)])
                billings[j] += double(perMonth) * 0.85 / double(active[size_t(m)].size());
        for (auto& jp : b.jobs) {
            Job& j = *jp;
            int64_t cost = 0;
            for (const CostCode& c : j.codes)
                cost += c.costToDate;
            const int64_t count = std::max<int64_t>(1, int64_t(billings[&j] + 0.5));
            j.billingPerInvoice = std::max<int64_t>(1'000'00, cost * r.range(112, 125) / 100 / count / 100 * 100);
        }
    }
    for (int m = 0; m < b.scale.months; ++m)
        for (int k = 0; k < perMonth; ++k) {
            Invoice inv;
            inv.id = uint32_t(invoices.size() + 1);
            inv.date = b.dayIn(m);
            if (!active[size_t(m)].empty() && r.chance(85)) {
                inv.job = r.pick(active[size_t(m)]);
                inv.customer = inv.job->customer;
                inv.amount = inv.job->billingPerInvoice * r.range(60, 140) / 100;
                inv.retention = inv.amount * inv.job->retentionPct / 100;
            } else {
                inv.customer = r.pick(b.customers).id;
                inv.amount = r.range(150, 9'000) * 100;
            }
            inv.due = crv::Date(inv.date + termsOf(inv.customer));
            if (r.chance(30)) {
                const int64_t first = inv.amount * r.range(30, 70) / 100;
                inv.lines = {first, inv.amount - first};
            } else {
                inv.lines = {inv.amount};
            }
            invoices.push_back(std::move(inv));
        }

    // Retention billed once a job's work is done.
    for (auto& j : b.jobs) {
        if (j->active || j->lastMonth + 1 >= b.scale.months)
            continue;
        Invoice bill;
        bill.id = uint32_t(invoices.size() + 1);
        bill.customer = j->customer;
        bill.job = j.get();
        bill.type = 3;
        bill.date = b.dayIn(j->lastMonth + 1);
        bill.due = crv::Date(bill.date + 30);
        for (Invoice& inv : invoices)
            if (inv.job == j.get() && inv.retention && inv.type == 1) {
                bill.billsRetentionOf.push_back({inv.id, inv.retention});
                inv.retentionBilled = inv.retention;
                bill.amount += inv.retention;
            }
        if (bill.amount) {
            bill.lines = {bill.amount};
            invoices.push_back(std::move(bill));
        }
    }

    // Receipts: most customers pay around their terms, some in two parts, a few not at all.
    std::vector<bool> unpaid(invoices.size(), false);
    for (size_t i : oneOfEachBucket(invoices, b.today, [](const Invoice& v) { return v.due; }))
        unpaid[i] = true;
    std::vector<Receipt> receipts;
    for (size_t i = 0; i < invoices.size(); ++i) {
        Invoice& inv = invoices[i];
        const int64_t owed = inv.amount - inv.retention;
        if (r.chance(3) || unpaid[i])
            continue;
        // Most pay around the due date, some customers much later.
        // Never before the invoice itself.
        const crv::Date pay = std::max(inv.date, crv::Date(inv.due + int32_t(r.chance(10) ? r.range(45, 160) : r.range(-12, 35))));
        if (pay > b.today)
            continue;
        if (r.chance(8) && owed > 1'000'00) {
            const int64_t first = owed * 6 / 10;
            receipts.push_back({pay, inv.customer, first, {{i, first}}});
            inv.received += first;
            const crv::Date second = crv::Date(pay + int32_t(r.range(20, 45)));
            if (second <= b.today) {
                receipts.push_back({second, inv.customer, owed - first, {{i, owed - first}}});
                inv.received = owed;
                inv.paid = second;
            }
        } else {
            receipts.push_back({pay, inv.customer, owed, {{i, owed}}});
            inv.received = owed;
            inv.paid = pay;
        }
        receipts.back().job = inv.job;
    }
    // Money paid ahead of billing, and receipts that are no customer's (interest, refunds).
    for (int m = 0; m < b.scale.months; ++m) {
        if (r.chance(30))
            receipts.push_back({b.dayIn(m), r.pick(b.customers).id, r.range(500, 5'000) * 100, {}});
        Receipt misc{b.dayIn(m), 0, r.range(20, 900) * 100, {}};
        misc.misc = true;
        receipts.push_back(misc);
    }
    std::stable_sort(receipts.begin(), receipts.end(), [](const Receipt& x, const Receipt& y) { return x.date < y.date; });
    // Two receipts entered without a receivable account (older entry screens left it blank).
    for (size_t i = 0, marked = 0; i < receipts.size() && marked < 2; i += std::max<size_t>(1, receipts.size() / 3))
        if (!receipts[i].misc) {
            receipts[i].blankAccount = true;
            ++marked;
        }

    Table ari(crvdata::ARINV), ard(crvdata::ARDETAIL), retrec(crvdata::ARRETREC);
    const std::string arAccount = b.accounts[size_t(ch.arTrade)].number;
    for (Invoice& inv : invoices) {
        const int fp = b.fpOf(inv.date);
        const bool paid = inv.received == inv.amount - inv.retention && inv.retentionBilled == inv.retention;
        b.entry("S/J", inv.date);
        const int incomeAccount = inv.job ? ch.jobIncome : ch.serviceIncome;
        ari.clear()
            .set("InvoiceID", inv.id)
            .set("InvoiceNo", digits(inv.id, 6))
            .set("CustomerID", inv.customer)
            .set("JobID", inv.job ? inv.job->id : std::string())
            .set("Type", inv.type)
            .set("InvoiceDate", inv.date)
            .set("DueDate", inv.due)
            .set("FPPosted", fp)
            .set("FPPostedLabel", b.fpLabel(fp))
            .set("PostedJournalNo", b.lastJournalNo())
            .set("Posted", 1)
            .set("PayStatusFlag", paid ? "P" : "O")
            .set("Amount", money(inv.amount))
            .set("Retention", money(inv.retention))
            // Retention is reconciled by what receipts pay of it (none here); billed by a
            // retention billing, it counts as reconciled in the amount, as the open amounts
            // take it. A retention billing itself holds no retention.
            .set("RetentionReconciled", money(0))
            .set("RetentionBillingsApplied", money(inv.retentionBilled))
            .set("AmountReconciled", money(inv.received + inv.retentionBilled))
            .set("ARAccount", arAccount)
            .set("INCOMEACCOUNT", b.accounts[size_t(inv.type == 3 ? ch.arRetention : incomeAccount)].number)
            .set("Terms", "Net " + std::to_string(termsOf(inv.customer)))
            .set("Description", inv.type == 3 ? "Retention billing" : inv.job ? "Progress billing - " + inv.job->name : std::string("Service call"));
        if (paid && inv.paid) {
            const int pfp = b.fpOf(inv.paid);
            ari.set("PaidDate", inv.paid).set("FPPaid", pfp).set("FPPaidLabel", b.fpLabel(pfp));
        }
        ari.add();
        for (size_t k = 0; k < inv.lines.size(); ++k)
            ard.clear()
                .set("InvoiceID", inv.id)
                .set("Description", inv.type == 3 ? "Retention on prior billings" : k == 0 ? "Work completed this period" : "Stored materials")
                .set("Quantity", 1)
                .set("UnitPrice", money(inv.lines[k]))
                .set("Amount", money(inv.lines[k]))
                .set("GLAccount", b.accounts[size_t(inv.type == 3 ? ch.arRetention : incomeAccount)].number)
                .add();
        for (const auto& [of, amount] : inv.billsRetentionOf)
            retrec.clear().set("InvoiceReconciled", of).set("InvoiceID", inv.id).set("Amount", money(amount)).add();

        const std::string name = b.customers[inv.customer - 1001].name;
        Line trade{ch.arTrade, 'D', inv.amount - inv.retention, name};
        trade.customer = inv.customer;
        trade.arInvoice = inv.id;
        b.post(trade);
        if (inv.retention) {
            Line ret{ch.arRetention, 'D', inv.retention, name + " retention"};
            ret.customer = inv.customer;
            ret.arInvoice = inv.id;
            b.post(ret);
        }
        if (inv.type == 3) {
            Line ret{ch.arRetention, 'C', inv.amount, name + " retention billed"};
            ret.customer = inv.customer;
            ret.arInvoice = inv.id;
            b.post(ret);
        } else {
            Line income{incomeAccount, 'C', inv.amount, inv.job ? inv.job->name : name};
            income.customer = inv.customer;
            income.arInvoice = inv.id;
            income.job = inv.job;
            b.post(income);
        }
        if (inv.job && inv.type == 1) {
            inv.job->billed += inv.amount;
            inv.job->retained += inv.retention;
        }
        if (inv.job && inv.type == 3)
            inv.job->retainageBilled += inv.amount;
    }

    Table arr(crvdata::ARRCPT), arir(crvdata::ARINVREC);
    uint32_t number = 0, application = 0;
    for (const Receipt& rc : receipts) {
        ++number;
        const int fp = b.fpOf(rc.date);
        b.entry("C/R", rc.date);
        const std::string name = rc.misc ? std::string("Interest and refunds") : b.customers[rc.customer - 1001].name;
        Line cash{ch.cash, 'D', rc.amount, name};
        cash.customer = rc.customer;
        // The receipt names the bank line it deposited, so the line's source detail finds it.
        const uint32_t cashLine = b.post(cash);
        arr.clear()
            .set("ReceiptNumber", number)
            .set("ReceiptDate", rc.date)
            .set("FPPosted", fp)
            .set("FPPostedLabel", b.fpLabel(fp))
            .set("PostedJournalNo", b.lastJournalNo())
            .set("Posted", 1)
            .set("Amount", money(rc.amount))
            .set("RetentionPaid", money(0))
            .set("RefundAmount", money(0))
            .set("MiscReceipt", rc.misc ? 1 : 0)
            .set("VoidID", 0)
            .set("CustomerID", rc.customer)
            .set("MiscSource", rc.misc ? "Interest and refunds" : "")
            .set("CheckNumber", rc.misc ? std::string() : std::to_string(1000 + (number * 37) % 9000))
            .set("DepositRef", cat({"D", digits(number, 6)}))
            .set("ARAccount", rc.misc || rc.blankAccount ? std::string() : arAccount)
            .set("GLAccount", b.accounts[size_t(ch.cash)].number)
            .set("JobID", rc.job ? rc.job->id : std::string())
            .set("GLTransID", cashLine)
            .add();
        if (rc.misc) {
            b.post({ch.otherIncome, 'C', rc.amount, name});
            continue;
        }
        int64_t applied = 0;
        for (const auto& [i, amount] : rc.applied) {
            Invoice& inv = invoices[i];
            arir.clear()
                .set("RecordID", ++application)
                .set("ReceiptNumber", number)
                .set("InvoiceID", inv.id)
                .set("AmountReceived", money(amount))
                .set("RetentionReceived", money(0))
                .set("FPPosted", fp)
                .set("JobID", inv.job ? inv.job->id : std::string())
                .add();
            // A job's receipt names the job on its income code, as its billing does, so that
            // the job's received to date follows the receipts period by period.
            Line credit{ch.arTrade, 'C', amount, name};
            credit.customer = rc.customer;
            credit.arInvoice = inv.id;
            credit.job = inv.job;
            b.post(credit);
            applied += amount;
            if (inv.job)
                inv.job->received += amount;
        }
        if (rc.amount > applied) {
            Line credit{ch.arTrade, 'C', rc.amount - applied, name + " on account"};
            credit.customer = rc.customer;
            b.post(credit);
        }
    }
    if (b.progress)
        b.progress->step("receivables: " + std::to_string(invoices.size()) + " invoices, " + std::to_string(number) + " receipts");
}

} // namespace demo
