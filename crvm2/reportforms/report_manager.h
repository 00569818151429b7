#pragma once
// The form manager: the custom forms of the data folder in a tree by report type, printed,
// designed, deleted, reinstated from the standards and added to the favourite reports.
#include <string>

namespace crvm2 {

void ReportManager();
void ReportManagerChecksOnly();
void RecoverStandards();
void GetNewName();

namespace reportforms {
// Exchanged between the form manager, RecoverStandards and GetNewName.
inline std::string FormReinstateMode; // "Checks" or "Reports"
inline std::string FormReinstateName; // the form's base name; GetNewName's answer
} // namespace reportforms

} // namespace crvm2
