#pragma once
// The job cost overview's module-wide values: one copy for the module, shared by every
// window of the subsystem on every runtime thread.
#include <array>
#include <cstdint>

#include "platform/runtime/values/str.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/jobs/selector.h"       // OvReportFormat
#include "crvm2/overview/jobs/sign_in_values.h" // OvManagerMode, OvSuperintendentName

namespace crvm2 {

inline crv::Str<5000> OvJobFilter;           // the job filter handed to the job-cost calculation
inline uint8_t OvFieldReportsCurrent = 0;    // "Field Reports are Current", kept between openings
inline std::array<double, 12> OvJobCalcResults{};
inline int16_t OvWindowHeight = 0;           // remembered height of the job overview windows

} // namespace crvm2
