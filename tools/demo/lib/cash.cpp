// The opening balances, credit-card charges and payments, bank charges, and the suspect postings
// a bookkeeper makes and reverses.
#include "tools/demo/lib/books.h"

namespace demo {

void writeCashAndCard(Books& b)
{
    Rng r = b.rng.fork();
    const Chart& ch = b.chart;
    b.entry("G/J", b.start);
    b.post({ch.cash, 'D', 350'000'00, "Opening balance"});
    b.post({ch.equipmentAsset, 'D', 900'000'00, "Opening balance"});
    b.post({ch.equity, 'C', 250'000'00, "Opening balance"});
    b.post({ch.retainedEarnings, 'C', 1'000'000'00, "Opening balance"});

    const auto& active = b.active;
    int64_t cardBalance = 0;
    for (int m = 0; m < b.scale.months; ++m) {
        // Last month's card statement is paid on the 20th.
        const crv::Date payDay = crv::Date(b.monthStart[size_t(m)] + 19);
        if (cardBalance && payDay <= b.today) {
            b.entry("G/J", payDay);
            b.post({ch.card, 'D', cardBalance, "Credit card payment"});
            Line cash{ch.cash, 'C', cardBalance, "Credit card payment"};
            cash.checkNo = "ACH";
            b.post(cash);
            cardBalance = 0;
        }
        int64_t charged = 0;
        for (int k = int(r.range(4, 12)); k > 0; --k) {
            const crv::Date d = b.dayIn(m);
            b.entry("G/J", d);
            const int64_t amount = r.range(15, 900) * 100;
            Line debit{ch.officeSupplies, 'D', amount, "Card purchase"};
            if (!active[size_t(m)].empty() && r.chance(50)) {
                debit.job = r.pick(active[size_t(m)]);
                debit.code = debit.job->code('G');
                debit.account = ch.costOpen[4];
                debit.description = "Card purchase - job supplies";
            }
            b.post(debit);
            b.post({ch.card, 'C', amount, "Card purchase"});
            charged += amount;
        }
        if (b.monthEnd(m) <= b.today) {
            b.entry("G/J", b.monthEnd(m));
            b.post({ch.bankCharges, 'D', 45'00, "Bank service charge"});
            b.post({ch.cash, 'C', 45'00, "Bank service charge"});
            cardBalance += charged;
        }
    }
}

void writeSuspects(Books& b)
{
    // Each mistake is posted and reversed the next day in the same period, so the control
    // accounts still agree with their ledgers while the scans have lines to find.
    const Chart& ch = b.chart;
    const int month = std::max(0, b.scale.months - 3);
    const crv::Date day = crv::Date(b.monthStart[size_t(month)] + 4);
    struct Mistake {
        int control, offset;
        int64_t cents;
        const char* what;
    };
    for (const Mistake& m : {Mistake{ch.arTrade, ch.serviceIncome, 1'250'00, "Adjust customer balance"},
                             Mistake{ch.costOpen[0], ch.officeWages, 2'180'00, "Reclass labor"},
                             Mistake{ch.apTrade, ch.officeSupplies, 640'00, "Correct vendor balance"}}) {
        for (int reversal = 0; reversal < 2; ++reversal) {
            b.entry("G/J", crv::Date(day + reversal));
            const std::string text = reversal ? std::string("Reverse: ") + m.what : std::string(m.what);
            b.post({m.control, reversal ? 'C' : 'D', m.cents, text});
            b.post({m.offset, reversal ? 'D' : 'C', m.cents, text});
        }
    }
}

} // namespace demo
