// Completed monthly bank reconciliations of the two bank accounts, with the ledger lines each
// cleared, and the electronic statement lines of the operating account.
#include "crvdata/files.h"
#include "tools/demo/lib/books.h"

namespace demo {

void writeReconciliations(Books& b)
{
    Rng r = b.rng.fork();
    Table rec(crvdata::GLREC), trn(crvdata::GLRECTRN), det(crvdata::GLRECDET);
    const int accounts[2] = {b.chart.cash, b.chart.payrollCash};
    uint32_t recId = 0, trnId = 0, detId = 0;
    for (int a = 0; a < 2; ++a) {
        const auto& lines = b.bank[size_t(a)];
        const std::string account = b.accounts[size_t(accounts[a])].number;
        const bool electronic = a == 0;
        const int statements = b.lastReconciled + 1;
        if (statements <= 0)
            continue;
        const size_t n = size_t(statements);
        std::vector<int64_t> deposits(n, 0), checks(n, 0), openChecks(n, 0), openDeposits(n, 0);
        for (const ClearedLine& l : lines) {
            const int posted = b.monthOf(l.date);
            if (l.statement >= 0 && l.statement < statements)
                (l.signedCents > 0 ? deposits : checks)[size_t(l.statement)] += l.signedCents;
            // Outstanding at the end of every statement from its own month until it cleared.
            const int until = l.statement >= 0 ? std::min(l.statement, statements) : statements;
            for (int k = posted; k < until; ++k)
                (l.check ? openChecks : openDeposits)[size_t(k)] += l.signedCents;
        }
        const uint32_t firstRec = recId + 1;
        int64_t bankBalance = 0;
        for (int k = 0; k < statements; ++k) {
            const int64_t begin = bankBalance;
            bankBalance += deposits[size_t(k)] + checks[size_t(k)];
            const crv::Date end = b.monthEnd(k);
            rec.clear()
                .set("RecordID", ++recId)
                .set("AccountNumber", account)
                .set("StatementEndDate", end)
                .set("CutoffDate", end)
                .set("CutoffFP", k + 1)
                .set("StatementBeginningBalance", money(begin))
                .set("StatementEndingBalance", money(bankBalance))
                .set("StatementTotalChecks", money(-checks[size_t(k)]))
                .set("StatementTotalDeposits", money(deposits[size_t(k)]))
                .set("StatementTotalOther", money(0))
                .set("ClearedChecks", money(checks[size_t(k)]))
                .set("MarkedChecks", money(-checks[size_t(k)]))
                .set("ClearedDeposits", money(deposits[size_t(k)]))
                .set("MarkedDeposits", money(deposits[size_t(k)]))
                .set("OpenChecks", money(openChecks[size_t(k)]))
                .set("OpenDeposits", money(openDeposits[size_t(k)]))
                .set("EndingBalance", money(bankBalance))
                // What the worksheet proves the statement's beginning balance against: what the
                // cleared lines come to, the previous statement's ending balance.
                .set("ComputerBeginningBalance", money(begin))
                .set("CompletionDate", crv::Date(std::min<int32_t>(b.today, end + int32_t(r.range(4, 10)))))
                .set("BankAccountID", electronic ? "000123456789" : "");
            if (electronic)
                rec.set("AutoStartDate", b.monthStart[size_t(k)]).set("AutoEndDate", end).set("AutoLedgerBalance", money(bankBalance));
            rec.add();
        }
        for (const ClearedLine& l : lines)
            if (l.statement >= 0 && l.statement < statements)
                trn.clear().set("RecordID", ++trnId).set("GLTransID", l.record).set("GLRecID", firstRec + uint32_t(l.statement)).add();

        if (!electronic)
            continue;
        // The statement files: the last completed statement's lines and those the bank has
        // cleared since, plus a fee the books do not have yet.
        auto statementLine = [&](crv::Date d, int64_t cents, const std::string& checkNo, const std::string& text, int marked) {
            ++detId;
            det.clear()
                .set("RecordID", detId)
                .set("GLAccount", account)
                .set("FitID", "FIT" + std::to_string(int32_t(d)) + digits(detId, 8))
                .set("CheckNo", checkNo.empty() || checkNo == "ACH" ? std::string("n/a") : checkNo)
                .set("TransType", !checkNo.empty() && checkNo != "ACH" ? "CHECK" : cents < 0 ? "DEBIT" : "DEP")
                .set("Date", d)
                .set("Time", 120000)
                .set("Amount", money(cents))
                .set("Description", text)
                .set("Marked", marked)
                .add();
        };
        for (const ClearedLine& l : lines) {
            if (l.statement == statements - 1)
                statementLine(l.clearedOn, l.signedCents, l.checkNo, l.description, 1);
            else if (l.statement >= statements)
                statementLine(l.clearedOn, l.signedCents, l.checkNo, l.description, 0);
        }
        statementLine(b.today, -35'00, "", "Returned item fee", 0);
    }
    if (b.progress)
        b.progress->step("bank: " + std::to_string(recId) + " reconciliations, " + std::to_string(trnId) + " cleared lines, " +
                         std::to_string(detId) + " statement lines");
}

} // namespace demo
