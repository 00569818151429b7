#pragma once
// The job cost overview's module-wide values: one copy for the module, shared by every
// window of the subsystem on every runtime thread.
#include <array>
#include <cstdint>

#include "platform/runtime/values/str.h"

namespace crvm2 {

inline crv::Str<5000> OvJobFilter;           // the job filter handed to the job-cost calculation
inline uint8_t OvFieldReportsCurrent = 0;    // "Field Reports are Current", kept between openings
inline std::array<double, 12> OvJobCalcResults{};
inline crv::Str<40> OvSuperintendentName;    // not blank inside a superintendent's sign-in
inline uint8_t OvManagerMode = 0;            // 1 inside a project manager's sign-in
inline int16_t OvWindowHeight = 0;           // remembered height of the job overview windows
inline uint8_t CloseAllHidden = 0;           // 1: the chain's drill-downs hide Close All
inline uint8_t& OvHideCloseAll = CloseAllHidden; // the name the receivables and payables windows read
inline crv::Str<1> OvReportFormat;           // the analysis format the selector hands back
inline crv::Str<30> OvGraphTitle;

} // namespace crvm2
