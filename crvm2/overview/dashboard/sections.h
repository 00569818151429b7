#pragma once
// The refresh's sections, each run on open files; the frame (refresh.cpp) opens them.
#include <array>
#include <cstdint>
#include <vector>

#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/dashboard/refresh.h"
#include "platform/runtime/data/layout.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/values/str.h"

namespace crvm2::ov {

// The aging flags one customer or vendor should now carry, where they differ from its record.
// Customers: Aging0 to Aging5, Mtd, Ytd. Vendors: Aging0, Aging30, Aging60, Aging90,
// Aging120, AgingCurrent.
struct FlagChange {
    uint32_t id = 0;
    std::array<uint8_t, 8> flags{};
};

void receivables(OverviewFigures& f, std::vector<FlagChange>& customers);
void payables(OverviewFigures& f, std::vector<FlagChange>& vendors);
void cash(OverviewFigures& f, uint32_t asOf);
void profit(OverviewFigures& f);
void chooseStatement();
void ratio(OverviewFigures& f);
void jobs(OverviewFigures& f, uint32_t asOf);
void payroll(OverviewFigures& f, uint32_t asOf);
void equipment(OverviewFigures& f, uint32_t asOf);
void purchaseOrders(OverviewFigures& f, uint32_t asOf);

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
