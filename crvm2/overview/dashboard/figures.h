#pragma once
// The company overview's figures, module-wide: the refresh fills them, the window shows them,
// and the graph window and report read them as the last refresh left them. Names are the
// window's controls. Every amount carries 15 digits: the narrower widths of some screen
// fields would overflow on a large company's totals.
#include "crvm2/overview/dashboard/money.h"
#include "platform/runtime/values/str.h"

namespace crvm2 {

struct OverviewFigures {
    // Receivables (always as of today)
    Money CURRENTARBALANCE, RETENTIONRECEIVABLE, TOTALRECEIVABLES;
    Money MTDRECEIPTS, MTDSALES, YTDSALES;
    Money ARAGINGCURRENT, ARAGING1, ARAGING2, ARAGING3, ARAGING4, ARAGING5;
    crv::Str<12> AGING1DESC, AGING2DESC, AGING3DESC, AGING4DESC, AGING5DESC;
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

inline OverviewFigures OvFigures;

} // namespace crvm2
