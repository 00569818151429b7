#include "crvm2/overview/balance/ledger/period_lines.h"

#include <algorithm>

#include "crvdata/GLMASTER.h"
#include "crvdata/GLTRANS.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"

namespace crvm2::balance {

using namespace crvdata;

std::vector<PeriodLine> readPeriodLines(uint16_t period, bool salesOnly)
{
    std::vector<PeriodLine> lines;
    if (GLTRANS.open() != 0)
        return lines;
    const bool accounts = salesOnly && GLMASTER.open() == 0;
    const GLTRANS_Record saved = GLT;
    GLTRANS.clear();
    GLT.FiscalPeriod = period;
    GLTRANS.set(GLTRANS.KeyFiscalPeriod, GLTRANS.KeyFiscalPeriod);
    while (GLTRANS.next() == 0 && GLT.FiscalPeriod == crv::Number(period)) {
        if (salesOnly) {
            // A line whose account is missing is no sales line.
            GLM.AccountNumber = GLT.AccountNumber;
            if (!accounts || GLMASTER.fetch(GLMASTER.KeyAccount) != 0 || GLM.AccountType != "S")
                continue;
        }
        PeriodLine l;
        l.recordId = GLT.RecordID;
        l.fpLabel = GLT.FiscalPeriodLabel;
        l.date = GLT.TransDate;
        l.journalId = GLT.JournalID;
        l.journalNo = uint32_t(GLT.JournalNo.toDouble());
        l.account = GLT.AccountNumber;
        l.subsidiary = GLT.SubsidiaryCode.view();
        if (GLT.CreditDebit == "C")
            l.credit = GLT.Amount;
        else
            l.debit = GLT.Amount;
        l.period = uint16_t(GLT.FiscalPeriod.toDouble());
        l.checkNo = GLT.CheckNo.view().substr(0, 10);
        lines.push_back(l);
    }
    GLT = saved;
    if (accounts)
        GLMASTER.close();
    GLTRANS.close();
    return lines;
}

namespace {

int compare(const PeriodLine& a, const PeriodLine& b, int column)
{
    auto cmp = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
    auto text = [&](std::string_view x, std::string_view y) { return cmp(crv::clipView(x), crv::clipView(y)); };
    switch (column) {
    case 0: return cmp(a.recordId, b.recordId);
    case 1: return text(a.fpLabel.view(), b.fpLabel.view());
    case 2: return cmp(int64_t(a.date), int64_t(b.date));
    case 3: return text(a.journalId.view(), b.journalId.view());
    case 4: return cmp(a.journalNo, b.journalNo);
    case 5: return text(a.account.view(), b.account.view());
    case 6: return text(a.subsidiary.view(), b.subsidiary.view());
    case 7: return cmp(a.debit.raw(), b.debit.raw());
    case 8: return cmp(a.credit.raw(), b.credit.raw());
    case 9: return cmp(a.balance.raw(), b.balance.raw());
    default: {
        const int c = text(a.journalId.view(), b.journalId.view());
        return c ? c : cmp(a.journalNo, b.journalNo);
    }
    }
}

} // namespace

void sortPeriodLines(std::vector<PeriodLine>& lines, int column, bool descending)
{
    std::stable_sort(lines.begin(), lines.end(), [&](const PeriodLine& a, const PeriodLine& b) {
        const int c = compare(a, b, column);
        return descending ? c > 0 : c < 0;
    });
}

void runningBalances(std::vector<PeriodLine>& lines)
{
    Amount running;
    for (PeriodLine& l : lines) {
        running.setRaw(running.raw() + (l.credit.raw() != 0 ? -l.credit.raw() : l.debit.raw()));
        l.balance = running;
    }
}

OutOfBalance findOutOfBalancePostings(const std::vector<PeriodLine>& lines)
{
    OutOfBalance r;
    Amount net;
    std::string lineText;
    auto judge = [&] {
        if (net.raw() != 0) {
            ++r.count;
            r.text = (std::string(crv::clipView(r.text)) + "|" + std::string(crv::Str<80>(lineText).view())).substr(0, 200);
        }
        net = Amount();
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const PeriodLine& l = lines[i];
        if (i > 0 && l.journalNo != lines[i - 1].journalNo)
            judge();
        net.setRaw(net.raw() + (l.credit.raw() != 0 ? -l.credit.raw() : l.debit.raw()));
        lineText = "(" + std::to_string(l.period) + ") " + std::string(l.fpLabel.view()) + "\t" +
                   std::string(l.journalId.view()) + " " + std::to_string(l.journalNo) + "\t" +
                   crv::format(crv::Value(net), "n-15.2");
    }
    if (!lines.empty())
        judge();
    r.text = std::string(crv::clipView(r.text));
    return r;
}

} // namespace crvm2::balance
