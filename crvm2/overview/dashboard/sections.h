#pragma once
// The refresh's sections, each run on open files; the frame (refresh.cpp) opens them.
#include <cstdint>

#include "crvm2/overview/dashboard/refresh.h"
#include "platform/runtime/data/layout.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/values/str.h"

namespace crvm2::ov {

void receivables(RefreshResult& r);
void payables(RefreshResult& r);
void cash(uint32_t asOf);
void profit();
void chooseStatement();
void ratio();
void jobs(uint32_t asOf);
void payroll(uint32_t asOf);
void equipment(uint32_t asOf);
void purchaseOrders(uint32_t asOf);

// The end date of a fiscal period (0 when it is not on file) and the highest period on file.
crv::Date periodEnd(uint32_t period);
uint32_t lastPeriod();

// Ids in keys that ignore case: the same id whatever its case, trailing blanks ignored.
template <size_t N, size_t M>
bool sameId(const crv::Str<N>& a, const crv::Str<M>& b)
{
    return crv::data::equalNoCase(a.clip(), b.clip());
}

} // namespace crvm2::ov
