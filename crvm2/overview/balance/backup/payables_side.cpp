// The payables side of the balance back-up: open trade, subcontract and retention payables
// from the invoices, either from their stored totals or rebuilt from the payment lines.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "crvdata/APDETAIL.h"
#include "crvdata/APINV.h"
#include "crvdata/APINVPMT.h"
#include "crvdata/GLBAL.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/overview/balance/backup/stages.h"
#include "crvm2/overview/balance/backup/test_list.h"
#include "crvm2/overview/dashboard/opened_files.h"
#include "platform/runtime/values/text.h"

namespace crvm2::balback {
namespace {

using namespace crvdata;

// One invoice of the payables working list.
struct PayInvoice {
    uint32_t id;
    uint32_t vendor;
    bool trade;
    bool rebuilt;
    bool special;
    bool entered;             // the invoice was entered with an amount
    crv::Str<12> apAccount, spAccount;
    int64_t discountTaken;
    int64_t open;             // trade or subcontract, by `trade`
    int64_t retention;
    int64_t paidRetention = 0, paidDiscount = 0;     // every payment line
    int64_t paidRetentionFP = 0, paidDiscountFP = 0; // the lines that count for the period
};

// Whether a general-ledger period after the current one holds a balance already.
bool laterBalances(uint32_t currentPeriod)
{
    if (currentPeriod >= 0xFFFF)
        return false;
    GLBAL_.FiscalPeriod = uint16_t(currentPeriod + 1);
    GLBAL.set(GLBAL.KeyFiscalPeriod, GLBAL.KeyFiscalPeriod, {&GLBAL_.FiscalPeriod, &GLBAL_.Balance});
    while (GLBAL.next() == 0)
        if (!GLBAL_.Balance.isZero())
            return true;
    return false;
}

// The test list: each invoice that is open, and the vendors' sums.
void fillTestList(const std::vector<PayInvoice>& list, const std::vector<PayInvoice>& unapproved)
{
    TestQ.free();
    VendorTestQ.free();
    VendorQ.free();
    int64_t trade = 0, sub = 0, ret = 0;
    struct Sums {
        int64_t trade = 0, sub = 0, ret = 0;
    };
    std::map<uint32_t, Sums> vendors;
    for (const auto* l : {&list, &unapproved})
        for (const PayInvoice& i : *l) {
            if (i.open == 0 && i.retention == 0)
                continue;
            TestQ.TQVENDOR = i.vendor;
            TestQ.TQINVOICE = i.id;
            TestQ.TQTRADE.setRaw(i.trade ? i.open : 0);
            TestQ.TQSUB.setRaw(i.trade ? 0 : i.open);
            TestQ.TQRET.setRaw(i.retention);
            TestQ.add();
            Sums& v = vendors[i.vendor];
            (i.trade ? v.trade : v.sub) += i.open;
            v.ret += i.retention;
            (i.trade ? trade : sub) += i.open;
            ret += i.retention;
        }
    for (const auto& [id, v] : vendors) {
        VendorTestQ.VTQVENDOR = id;
        VendorTestQ.VTQTRADE.setRaw(v.trade);
        VendorTestQ.VTQSUB.setRaw(v.sub);
        VendorTestQ.VTQRET.setRaw(v.ret);
        VendorTestQ.add();
    }
    TQTOTALAMT.setRaw(trade);
    TQTOTALSUB.setRaw(sub);
    TQTOTALRET.setRaw(ret);
}

} // namespace

void payablesSide(uint16_t fpTo, uint32_t currentPeriod, const Step& step)
{
    BalanceBackFigures& f = BalBack;
    OpenedFiles files{&APINV, &APDETAIL, &APINVPMT, &GLBAL, &GLMASTER};
    const int32_t to = fpTo;
    const int32_t from = fpTo > 48 ? to - 48 : INT32_MIN; // posted after this period
    auto inWindow = [&](int32_t fp) { return fp <= to && fp > from; };

    // Every invoice once, in posting order: the working list of the way in use, each
    // invoice's period for the retention billings.
    const bool stored = fpTo == currentPeriod && !laterBalances(currentPeriod);
    const size_t count = size_t(std::max<int64_t>(APINV.records(), 0));
    std::vector<PayInvoice> list;
    std::vector<std::pair<uint32_t, int32_t>> posted;
    if (!stored)
        posted.reserve(count);
    uint32_t top = 0;
    int64_t apTrade = 0, apSub = 0, apRet = 0;
    AccountSums unapprovedTrade, unapprovedSub;
    std::vector<PayInvoice> unapproved; // for the test list only
    const crv::data::Fields fields{
        &API.InvoiceID,     &API.VendorID,  &API.FPPosted,           &API.Type,
        &API.PayStatusFlag, &API.APAccount, &API.SubcontractAccount, &API.ApprovedAmount,
        &API.Retention,     &API.Payments,  &API.DiscountTaken,      &API.RetentionBillingsApplied,
        &API.EntryAmount};
    // The stored way reads the open and unapproved invoices through the status key.
    const char* const statuses[] = {"O", "U"};
    size_t range = 0;
    auto nextInvoice = [&] {
        if (!stored)
            return APINV.next() == 0;
        for (;;) {
            if (range > 0 && APINV.next() == 0 && crv::upper(API.PayStatusFlag.view()) == statuses[range - 1])
                return true;
            if (range == 2)
                return false;
            API.PayStatusFlag = statuses[range++];
            APINV.set(APINV.KeyPayStatusFlag, APINV.KeyPayStatusFlag, fields);
        }
    };
    if (!stored)
        APINV.set(fields); // record order, sorted into posting order below: faster than the key
    std::vector<int32_t> postedOf; // the listed invoices' periods, for that sort
    while (nextInvoice()) {
        top = std::max(top, API.InvoiceID);
        const bool trade = API.Type.view()[0] == 'T';
        const int64_t approved = int64_t(API.ApprovedAmount.raw()), retention = int64_t(API.Retention.raw());
        const int64_t payments = int64_t(API.Payments.raw()), discount = int64_t(API.DiscountTaken.raw());
        const int64_t billed = int64_t(API.RetentionBillingsApplied.raw());
        if (stored) {
            const char status = API.PayStatusFlag.view()[0];
            const int64_t open = approved - (retention + payments + discount);
            if (status == 'O') {
                list.push_back({API.InvoiceID, API.VendorID, trade, false, false, false, API.APAccount,
                                API.SubcontractAccount, discount, open, retention - billed});
                (trade ? apTrade : apSub) += open;
                apRet += retention - billed;
            } else if (status == 'U' || status == 'u') {
                // Counted in the figures, and in the detail rows that exist.
                (trade ? apTrade : apSub) += open;
                if (trade)
                    unapprovedTrade.add(API.APAccount, open);
                else
                    unapprovedSub.add(API.SubcontractAccount, open);
                apRet += retention - billed;
                unapproved.push_back({API.InvoiceID, API.VendorID, trade, false, false, false, {}, {}, 0, open,
                                      retention - billed});
            }
            continue;
        }
        posted.emplace_back(API.InvoiceID, API.FPPosted);
        if (!inWindow(API.FPPosted))
            continue;
        const bool special = retention != 0 && payments == approved && billed == retention;
        postedOf.push_back(API.FPPosted);
        list.push_back({API.InvoiceID, API.VendorID, trade, true, special, !API.EntryAmount.isZero(),
                        API.APAccount, API.SubcontractAccount, discount, approved - retention, retention});
        (trade ? apTrade : apSub) += approved - retention;
        apRet += retention;
    }

    if (!stored) {
        std::vector<size_t> order(list.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return postedOf[a] != postedOf[b] ? postedOf[a] < postedOf[b] : list[a].id < list[b].id;
        });
        std::vector<PayInvoice> sorted;
        sorted.reserve(list.size());
        for (size_t i : order)
            sorted.push_back(list[i]);
        list = std::move(sorted);
    }

    // [18] Retention billed on the invoices of the period window, by the invoice billed.
    IdTable<int64_t> billedOn(top, stored ? 0 : list.size());
    IdTable<int32_t> entry(top, stored ? 0 : list.size()); // list index + 1
    if (!stored) {
        IdTable<int32_t> period(top, posted.size()); // posting period + 1, 0 when none
        for (const auto& [id, fp] : posted)
            if (period.at(id) == 0)
                period[id] = fp + 1;
        posted = {};
        APDETAIL.set({&APD.InvoiceID, &APD.ReconciledInvoiceID, &APD.ReconciledAmount});
        while (APDETAIL.next() == 0) {
            if (APD.ReconciledInvoiceID == 0)
                continue;
            const int32_t fp = period.at(APD.InvoiceID);
            if (fp != 0 && inWindow(fp - 1))
                billedOn[APD.ReconciledInvoiceID] += int64_t(APD.ReconciledAmount.raw());
        }
        for (size_t i = 0; i < list.size(); ++i)
            entry[list[i].id] = int32_t(i + 1);
        // The payment lines of the listed invoices.
        APINVPMT.set({&APIP.InvoiceID, &APIP.Posted, &APIP.FPPaid, &APIP.EntryFlag, &APIP.AmountPaid,
                      &APIP.DiscountTaken, &APIP.RetentionPaid});
        while (APINVPMT.next() == 0) {
            const int32_t at = entry.at(APIP.InvoiceID);
            if (at == 0)
                continue;
            PayInvoice& i = list[size_t(at - 1)];
            const int64_t paid = int64_t(APIP.AmountPaid.raw()), retPaid = int64_t(APIP.RetentionPaid.raw());
            const int64_t disc = int64_t(APIP.DiscountTaken.raw());
            i.paidRetention += retPaid;
            i.paidDiscount += disc;
            if (APIP.Posted != 1 || APIP.FPPaid > to)
                continue;
            // A line entered without an amount on an invoice entered with one pays nothing.
            if (APIP.EntryFlag == 1 && paid == 0 && i.entered)
                continue;
            i.paidRetentionFP += retPaid;
            i.paidDiscountFP += disc;
            const int64_t less = i.special ? paid - retPaid : paid;
            i.open -= less;
            (i.trade ? apTrade : apSub) -= less;
        }
    }
    step();

    // [19] The invoices' totals and the detail rows.
    AccountSums trade, sub;
    for (PayInvoice& i : list) {
        if (i.rebuilt) {
            int64_t discountFP = i.paidDiscountFP;
            if (i.paidDiscount != i.discountTaken)
                discountFP = i.discountTaken;
            i.open -= discountFP;
            (i.trade ? apTrade : apSub) -= discountFP;
            const int64_t less = i.paidRetentionFP + billedOn.at(i.id);
            i.retention -= less;
            apRet -= less;
        }
        if (i.open != 0)
            (i.trade ? trade : sub).add(i.trade ? i.apAccount : i.spAccount, i.open);
    }
    trade.addTo(APQ, "Accounts Payable");
    sub.addTo(SPQ, "Subcontracts Payable");
    unapprovedTrade.addToExisting(APQ);
    unapprovedSub.addToExisting(SPQ);
    f.APTRADE.setRaw(apTrade);
    f.APSUB.setRaw(apSub);
    f.APRET.setRaw(apRet);
    fillTestList(list, unapproved);
    step();

    // [20] The differences.
    const crv::Str<12> ap = SYS.AccountsPayable, apSubAccount = SYS.SubcontractsPayable,
                       apRetAccount = SYS.RetentionPayable;
    int64_t tradeDiff = apTrade - int64_t(f.GLAPTRADE.raw()), subDiff = 0, retDiff = 0;
    if (!apSubAccount.blank() && apSubAccount != ap)
        subDiff = apSub - int64_t(f.GLAPSUB.raw());
    else
        tradeDiff += apSub;
    if (!apRetAccount.blank() && apRetAccount != ap) {
        if (apRetAccount != apSubAccount)
            retDiff = apRet - int64_t(f.GLAPRET.raw());
        else
            subDiff += apRet;
    } else {
        tradeDiff += apRet;
    }
    f.APTOTAL.setRaw(apTrade + apRet + apSub);
    f.APTRADEDIFF.setRaw(tradeDiff < 0 ? -tradeDiff : tradeDiff);
    f.APSUBDIFF.setRaw(subDiff < 0 ? -subDiff : subDiff);
    f.APRETDIFF.setRaw(retDiff < 0 ? -retDiff : retDiff);
    for (crv::Queue<BalanceDetailRow>* q : {&APQ, &SPQ})
        for (size_t i = 1; i <= q->records(); ++i) {
            q->get(i);
            q->Difference.setRaw(q->GLAmount.raw() - q->SubsidiaryAmount.raw());
            q->put();
        }
    BalBackRows.ExpandAP = APQ.records() >= 2;
    BalBackRows.ExpandSP = SPQ.records() >= 2;
    step();
}

} // namespace crvm2::balback
