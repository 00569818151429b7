#pragma once
// The company overview's figures. Each overview window keeps its own set, so that windows of
// other modes open beside it never change what it shows; the graph window and the report read
// the set of the window that opened them. Names are the window's controls. Every amount
// carries 15 digits: the narrower widths of some screen fields would overflow on a large
// company's totals.
#include <cstdint>
#include <vector>

#include "crvm2/overview/dashboard/money.h"
#include "platform/runtime/values/str.h"

namespace crvm2 {

struct OverviewFigures {
    // Receivables (always as of today)
    Money CURRENTARBALANCE, RETENTIONRECEIVABLE, TOTALRECEIVABLES;
    Money MTDRECEIPTS, MTDSALES, YTDSALES;
    Money ARAGINGCURRENT, ARAGING1, ARAGING2, ARAGING3, ARAGING4, ARAGING5;
    crv::Str<12> AGING1DESC, AGING2DESC, AGING3DESC, AGING4DESC, AGING5DESC;
    // Customers these figures count that no aging flag marks: those owing only retention (or
    // amounts the aging periods leave out), in file order.
    std::vector<uint32_t> OWINGUNAGED;
    // Payables (always as of today)
    Money CURRENTAPBALANCE, CURRENTRETENTION, CURRENTTOTAL, APDISCOUNT;
    Money AP1WEEK, AP2WEEKS, AP3WEEKS;
    Money APAGINGCURRENT, APAGING1, APAGING2, APAGING3, APAGING4, APAGING5;
    // Cash and credit cards (the "as of" period, or the last period on file)
    Money CASHBALANCE, CREDITCARDBALANCE;
    crv::Str<15> RATIO;
    // Profit (always to the current fiscal period)
    Money YTDPROFIT;
    crv::Str<40> PROFITPROMPT;
    // Jobs (the "as of" period)
    Money TOTALJOBCONTRACTS, TOTALBILLED, TOTALRECEIVED, RETAINEDTODATE, TOBEBILLED, TOBERECEIVED, TOTALJOBCOSTS;
    // Payroll (the year of the "as of" period)
    Money Q1PAYROLL, Q2PAYROLL, Q3PAYROLL, Q4PAYROLL, YTDPAYROLL;
    // Equipment and purchase orders (the "as of" period)
    Money EQUIPMENTCOSTS, OPENPOS;
};

// The figures of the last refresh of any window, read where no window supplies its own (a
// graph or report started on its own, tests, benchmarks).
inline OverviewFigures OvFigures;

// The set the graph window and the report of this runtime thread read: that of the overview
// window running on it, else OvFigures.
OverviewFigures& figuresInUse();

// Refills the receivables graph list (ARGraphQueue) from a set's aging figures.
void fillARGraphQueue(const OverviewFigures& f);

// Makes a set the one in use on this thread for its lifetime (an overview window's own).
class UseFigures {
public:
    explicit UseFigures(OverviewFigures& f);
    ~UseFigures();
    UseFigures(const UseFigures&) = delete;
    UseFigures& operator=(const UseFigures&) = delete;

private:
    OverviewFigures* before_;
};

} // namespace crvm2
