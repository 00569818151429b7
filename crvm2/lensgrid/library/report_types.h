#pragma once
// The report types the library offers, grouped by accounting module, and which access flag of
// the user's record guards each of them.
#include <string>
#include <string_view>
#include <vector>

namespace crvm2::lensgrid {

struct ModuleReportTypes {
    const char* module;
    std::vector<const char*> types;
};

// The twelve modules of the view tree with their report types, in tree order.
const std::vector<ModuleReportTypes>& viewTreeLayout();
// The eight modules the data-set import lists; withEmployeeListing for the current views' list.
std::vector<ModuleReportTypes> importLayout(bool withEmployeeListing);
bool isTreeReportType(std::string_view type);

// The USERFILE field that guards the report type, or "" when every user may work with it.
std::string accessFlagOf(std::string_view reportType);

// Whether the signed-on user (USERID) may work with views of the report type: reads the user's
// USERFILE record; a guarded type is closed when its flag is 0 or the user has no record.
bool CheckReportTypeAccess(std::string_view reportType);

// The refusal every command shows to a user without the report type's right.
void refuseReportTypeAccess();

} // namespace crvm2::lensgrid
