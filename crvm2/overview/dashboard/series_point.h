#pragma once
#include "crvm2/overview/dashboard/series.h"

namespace crvm2 {

// Appends one point: the next number, the value and the label (cut to the label's width).
template <class R, class N, class V, class L>
void point(crv::Queue<R>& q, N R::*number, V R::*value, L R::*label, std::string_view text, const Money& v)
{
    q.*number = uint8_t(q.records() + 1);
    q.*value = v;
    q.*label = text;
    q.add();
}

void buildARAgingSeries();
void buildAPSeries();
void buildJobSeries();
void buildEquipSeries();
void buildCashSeries(bool credit, SeriesFor use);
void buildProfitSeries(SeriesFor use);
void buildPayrollSeries();
void buildPOSeries();

} // namespace crvm2
