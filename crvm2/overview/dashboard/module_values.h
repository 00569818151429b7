#pragma once
// The overview's module-wide values: set by the company overview for the windows it opens,
// read by its graph window and report. One copy shared by every runtime thread.
#include <array>
#include <cstdint>

#include "platform/runtime/values/str.h"

namespace crvm2 {

// 0 current, 1 to 5 an aging bucket, 11 billings of the current period, 12 billings of the year.
inline uint8_t OvPeriodIndex = 0;
// "AR", "AP", "PR", "EQ", "Cash", "Credit", "Adj", "Recent", "All".
inline crv::Str<6> OvViewKind;
inline uint8_t OvAPInvFromOverview = 0;
// "AR", "AP", "JC", "EQ", "Cash", "Credit", "Profit", "PR", "PO".
inline crv::Str<10> OvGraphKind;
inline uint16_t OvGraphX = 0;
inline uint16_t OvGraphY = 0;
inline uint8_t OvPrintGraphs = 0;
// The statement layout the profit figure and its graph read.
inline uint32_t OvStatementID = 0;
// The company's receivables aging day counts as of the last refresh (bucket bounds of the
// receivables drill-downs).
inline std::array<uint8_t, 5> OvAgingPeriods{};
// Low byte of the thread whose window chain Close All closes; 0 none.
inline uint8_t CloseAllThread = 0;
// 1 while a job overview runs without its Close All button: the drill-downs it opens hide theirs
// too. The receivables and payables windows read it as OvHideCloseAll.
inline uint8_t CloseAllHidden = 0;
inline uint8_t& OvHideCloseAll = CloseAllHidden;

} // namespace crvm2
