#pragma once
// Values of the all-jobs overview that other windows read: whether its selection is limited,
// its height (the one-job overview opens at it), and the cost totals that the superintendent
// overview and the cost-type comparison share. One copy for the module.
#include <cstdint>

#include "crvm2/overview/jobs/job_module_values.h" // OvWindowHeight

#include "platform/runtime/values/decimal.h"

namespace crvm2 {

inline uint8_t OvJobsLimited = 0;

using JobMoney = crv::Decimal<15, 2>;
inline JobMoney TOTALJOBCONTRACTS, TOTALBILLED, TOTALJOBBUDGETS, TOTALJOBCOSTS;
inline JobMoney TOTALLABOR, TOTALMATERIALS, TOTALSUBCONTRACT, TOTALEQUIPMENT, TOTALGENERAL, TOTALBURDEN,
    GRANDTOTALCOSTS;

} // namespace crvm2
