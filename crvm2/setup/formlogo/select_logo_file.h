#pragma once
// "Selecting ... Logo": the logo and return-address block of one kind of printed form, kept as
// the kind's IMAGES record (or one record for every form when SYS:UniversalFormLogo is 1).
#include "platform/runtime/values/str.h"

namespace crvm2 {

namespace setup {
// The code of the form whose logo the window sets up, set by the caller just before it opens:
// "I" AR invoice, "S" AR statement, "P" purchase order, "O" sales order, "Q" price quote,
// "SUB" subcontract, "OCO" owner change order, "SCO" subcontract change order.
inline crv::Str<3> LogoFormCode;
} // namespace setup

void SelectLogoFile();

} // namespace crvm2
