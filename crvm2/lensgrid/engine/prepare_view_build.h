#pragma once
// Build preparation: the builder of the view's report type calls it once it has set
// DataSourceNo. It translates the view's filter into ViewFilterExpr and each calculated
// column's formula into UQRFORMULA, binding the fields they name.
#include <string>

namespace crvm2::lensgrid {

// "" when the build may go on, or the message that stops it (already shown to the user).
std::string PrepareViewBuild();

} // namespace crvm2::lensgrid
