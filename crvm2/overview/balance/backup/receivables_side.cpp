// The receivables side of the balance back-up: open trade and retention from the invoices,
// their receipt lines, the retention billed on later invoices and the unapplied receipts.
#include <algorithm>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "crvdata/ARINV.h"
#include "crvdata/ARINVREC.h"
#include "crvdata/ARRCPT.h"
#include "crvdata/ARRETREC.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/overview/balance/backup/stages.h"
#include "crvm2/overview/dashboard/opened_files.h"
#include "platform/runtime/data/company.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/values/text.h"

namespace crvm2::balback {
namespace {

using namespace crvdata;

struct Invoice {
    bool exists = false;
    int32_t fpPosted = 0;
};

struct LineSums {
    int64_t received = 0, retention = 0;
};

struct OpenInvoice {
    uint32_t id;
    int32_t fpPosted;
    int64_t amount, retention, retentionBilled;
    crv::Str<12> account;
};

// Gives receipts without a receivable account the trade account, each through the change
// check, in one transaction: a receipt another station changed meanwhile is reported and left
// as that station wrote it.
void repairReceipts(const std::vector<int64_t>& receipts, const crv::Str<12>& tradeAccount)
{
    if (receipts.empty())
        return;
    if (crv::data::logout(5, ARRCPT) != 0) {
        BalanceBackWarning = crv::data::error() + " Updating ARRcpt";
        return;
    }
    std::string failed;
    for (int64_t at : receipts) {
        // Read again whole: what another station changed since the scan is kept, and a
        // receipt it gave an account meanwhile is left alone.
        if (ARRCPT.reget(at) != 0 || !ARR.ARAccount.blank())
            continue;
        ARR.ARAccount = tradeAccount;
        if (ARRCPT.put() != 0) {
            failed = crv::data::error() + " Updating ARRcpt (receipt " + std::to_string(ARR.ReceiptNumber) + ")";
            break;
        }
    }
    if (!failed.empty()) {
        (void)crv::data::rollback();
        BalanceBackWarning = failed;
        return;
    }
    if (crv::data::commit() != 0)
        BalanceBackWarning = crv::data::error() + " Updating ARRcpt";
}

// A receipt posted up to the period, but miscellaneous and voided ones, as stage [15] needs it.
struct ReceiptRow {
    uint32_t number;
    int64_t amount, retentionPaid, refund;
    crv::Str<12> account;
    int64_t position; // its record, for the repair of a blank account
};

std::vector<ReceiptRow> readReceipts(int32_t to)
{
    std::vector<ReceiptRow> rows;
    OpenedFiles files{&ARRCPT};
    ARRCPT.set({&ARR.ReceiptNumber, &ARR.FPPosted, &ARR.MiscReceipt, &ARR.VoidID, &ARR.Amount, &ARR.RetentionPaid,
                &ARR.RefundAmount, &ARR.RefundTransGroup, &ARR.ARAccount});
    while (ARRCPT.next() == 0) {
        if (ARR.FPPosted < 1 || ARR.FPPosted > to || ARR.MiscReceipt != 0 || ARR.VoidID != 0)
            continue;
        // A refund paid out counts as applied.
        const int64_t refund = !ARR.RefundAmount.isZero() && ARR.RefundTransGroup != 0 ? int64_t(ARR.RefundAmount.raw()) : 0;
        rows.push_back({ARR.ReceiptNumber, int64_t(ARR.Amount.raw()), int64_t(ARR.RetentionPaid.raw()), refund,
                        ARR.ARAccount, ARRCPT.position()});
    }
    return rows;
}

// The receipts read on a thread of their own, with a connection of its own, while this thread
// reads the invoices and their receipt lines: the two passes are the side's longest.
class ReceiptsBeside {
public:
    ReceiptsBeside(int32_t to) : to_(to)
    {
        // Inside a transaction this thread sees receipts another connection would not; a small
        // file costs a thread and a connection more than it saves.
        if (crv::data::inTransaction() || crv::data::currentCompany().empty() || ARRCPT.records() < ReceiptsThreadFrom)
            return;
        try {
            worker_ = std::thread([this] { rows_ = readReceipts(to_); });
        } catch (const std::system_error&) {
        }
    }
    ~ReceiptsBeside()
    {
        if (worker_.joinable())
            worker_.join();
    }
    std::vector<ReceiptRow> take()
    {
        if (!worker_.joinable())
            return readReceipts(to_);
        worker_.join();
        return std::move(rows_);
    }

private:
    int32_t to_;
    std::vector<ReceiptRow> rows_;
    std::thread worker_;
};

} // namespace

void receivablesSide(uint16_t fpTo, uint32_t currentPeriod, const Step& step)
{
    BalanceBackFigures& f = BalBack;
    OpenedFiles files{&ARINV, &ARINVREC, &ARRETREC, &ARRCPT, &GLMASTER};
    const bool rebuilt = fpTo != currentPeriod;
    const int32_t to = fpTo;
    const crv::Str<12> tradeAccount = SYS.AccountsReceivableTrade, retAccount = SYS.RetentionReceivable;
    ReceiptsBeside receiptsRead(to);

    // [13] The invoices posted up to the period (the current way leaves out paid ones), in the
    // order of their posting period, and those posted after it, whose receipt lines do not
    // count. The current way reads the unpaid ones through the status key and the later ones
    // through the period key; the rebuilt way needs every invoice's period.
    const size_t invoices = size_t(std::max<int64_t>(ARINV.records(), 0));
    std::vector<OpenInvoice> read;
    std::vector<std::pair<uint32_t, int32_t>> posted;
    uint32_t topInvoice = 0;
    const crv::data::Fields invoiceFields{&ARI.InvoiceID, &ARI.FPPosted, &ARI.PayStatusFlag, &ARI.Amount,
                                          &ARI.Retention, &ARI.RetentionBillingsApplied, &ARI.ARAccount};
    auto take = [&](bool skipPaid) {
        topInvoice = std::max(topInvoice, ARI.InvoiceID);
        if (ARI.FPPosted > to)
            posted.emplace_back(ARI.InvoiceID, ARI.FPPosted);
        else if (rebuilt)
            posted.emplace_back(ARI.InvoiceID, ARI.FPPosted);
        if (ARI.FPPosted < 1 || ARI.FPPosted > to)
            return;
        if (skipPaid && ARI.PayStatusFlag.view()[0] == 'P')
            return;
        read.push_back({ARI.InvoiceID, ARI.FPPosted, int64_t(ARI.Amount.raw()), int64_t(ARI.Retention.raw()),
                        rebuilt ? 0 : int64_t(ARI.RetentionBillingsApplied.raw()), ARI.ARAccount});
    };
    if (rebuilt) {
        posted.reserve(invoices);
        ARINV.set(invoiceFields);
        while (ARINV.next() == 0)
            take(false);
    } else {
        ARINV.clear();
        ARINV.set(ARINV.KeyPayStatusFlag, invoiceFields);
        while (ARINV.next() == 0 && crv::upper(ARI.PayStatusFlag.view()) < "P")
            take(true);
        ARI.PayStatusFlag = "Q";
        ARINV.set(ARINV.KeyPayStatusFlag, ARINV.KeyPayStatusFlag, invoiceFields);
        while (ARINV.next() == 0)
            take(true);
        ARI.FPPosted = to + 1;
        ARINV.set(ARINV.KeyFPPosted, ARINV.KeyFPPosted, {&ARI.InvoiceID, &ARI.FPPosted});
        while (ARINV.next() == 0) {
            topInvoice = std::max(topInvoice, ARI.InvoiceID);
            posted.emplace_back(ARI.InvoiceID, ARI.FPPosted);
        }
    }
    // Posting order, as the period key gives it.
    std::stable_sort(read.begin(), read.end(), [](const OpenInvoice& a, const OpenInvoice& b) {
        return a.fpPosted != b.fpPosted ? a.fpPosted < b.fpPosted : a.id < b.id;
    });
    IdTable<Invoice> invoice(topInvoice, posted.size());
    for (const auto& [id, fp] : posted)
        if (!invoice.at(id).exists)
            invoice[id] = {true, fp};
    posted = {};

    // Retention billed up to the period by later invoices (the rebuilt way).
    IdTable<int64_t> billed(topInvoice, rebuilt ? read.size() : 0);
    if (rebuilt) {
        ARRETREC.set({&ARRR.InvoiceID, &ARRR.InvoiceReconciled, &ARRR.Amount});
        while (ARRETREC.next() == 0) {
            const Invoice& by = invoice.at(ARRR.InvoiceID);
            if (by.exists && by.fpPosted <= to)
                billed[ARRR.InvoiceReconciled] += int64_t(ARRR.Amount.raw());
        }
    }

    // The receipt lines, once: per invoice those posted up to the period; per receipt those
    // whose invoice and whose own posting fall in the period.
    IdTable<LineSums> byInvoice(topInvoice, read.size());
    std::vector<std::pair<uint32_t, LineSums>> receiptLines;
    uint32_t topReceipt = 0;
    ARINVREC.set({&ARIR.InvoiceID, &ARIR.ReceiptNumber, &ARIR.FPPosted, &ARIR.AmountReceived, &ARIR.RetentionReceived});
    while (ARINVREC.next() == 0) {
        if (ARIR.FPPosted > to)
            continue;
        const LineSums l{int64_t(ARIR.AmountReceived.raw()), int64_t(ARIR.RetentionReceived.raw())};
        LineSums& s = byInvoice[ARIR.InvoiceID];
        s.received += l.received;
        s.retention += l.retention;
        const Invoice& inv = invoice.at(ARIR.InvoiceID);
        if (inv.exists && inv.fpPosted > to)
            continue;
        receiptLines.emplace_back(ARIR.ReceiptNumber, l);
        topReceipt = std::max(topReceipt, ARIR.ReceiptNumber);
    }
    step();

    // [14] The open invoices.
    int64_t arTrade = 0, arRet = 0;
    AccountSums rows;
    for (const OpenInvoice& i : read) {
        const LineSums& l = byInvoice.at(i.id);
        const int64_t start = rebuilt ? billed.at(i.id) : i.retentionBilled;
        const int64_t total = start + l.received, retn = start + l.retention;
        const int64_t openTrade = (i.amount - i.retention) - (total - retn);
        const int64_t openRet = i.retention - retn;
        if (openTrade == 0 && openRet == 0)
            continue;
        rows.add(i.account, openTrade);
        arTrade += openTrade;
        arRet += openRet;
    }
    read = {};
    step();

    // [15] The receipts posted up to the period, but miscellaneous and voided ones.
    IdTable<LineSums> byReceipt(topReceipt, receiptLines.size());
    for (const auto& [number, l] : receiptLines) {
        LineSums& s = byReceipt[number];
        s.received += l.received;
        s.retention += l.retention;
    }
    receiptLines = {};
    struct Receipt {
        int64_t amount, retentionPaid, total, retn;
        crv::Str<12> account;
    };
    std::vector<Receipt> receipts;
    std::vector<int64_t> repair; // record positions
    for (const ReceiptRow& row : receiptsRead.take()) {
        Receipt r{row.amount, row.retentionPaid, row.refund, 0, row.account};
        if (r.account.blank()) {
            r.account = tradeAccount;
            repair.push_back(row.position);
        }
        const LineSums& l = byReceipt.at(row.number);
        r.total += l.received;
        r.retn = l.retention;
        receipts.push_back(r);
    }
    repairReceipts(repair, tradeAccount);
    step();

    // [16] What the receipts leave unapplied.
    for (const Receipt& r : receipts) {
        const int64_t unapplied = (r.amount - r.retentionPaid) - (r.total - r.retn);
        const int64_t unappliedRet = r.retentionPaid - r.retn;
        if (unapplied == 0 && unappliedRet == 0)
            continue;
        rows.add(r.account, -unapplied);
        if (r.retentionPaid != 0)
            arRet -= unappliedRet;
        arTrade -= unapplied;
    }
    rows.addTo(ARQ, "Accounts Receivable");
    f.ARTRADE.setRaw(arTrade);
    f.ARRET.setRaw(arRet);
    step();

    // [17] The differences; without a separate retention account the retention sits in trade.
    if (!retAccount.blank() && retAccount != tradeAccount) {
        f.ARTRADEDIFF.setRaw(f.GLARTRADE.raw() - arTrade);
        f.ARRETDIFF.setRaw(f.GLARRET.raw() - arRet);
    } else {
        f.ARTRADEDIFF.setRaw(f.GLARTRADE.raw() - arTrade - arRet);
        f.ARRETDIFF = Money();
    }
    f.ARTOTAL.setRaw(arTrade + arRet);
    f.ARTRADEDIFF = absolute(f.ARTRADEDIFF);
    f.ARRETDIFF = absolute(f.ARRETDIFF);
    for (size_t i = 1; i <= ARQ.records(); ++i) {
        ARQ.get(i);
        ARQ.Difference.setRaw(ARQ.SubsidiaryAmount.raw() - ARQ.GLAmount.raw());
        ARQ.put();
    }
    BalBackRows.ExpandAR = ARQ.records() >= 2;
    step();
}

} // namespace crvm2::balback
