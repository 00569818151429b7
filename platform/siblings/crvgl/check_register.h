#pragma once
// The ledger's check register in its least form.
#include <string>

#include "platform/runtime/values/date.h"

namespace crvgl {

// The limits window: the account (the GLMASTER buffer's when it opens) and a date range, and
// "Print", the register of the account's posted lines with a check number. The buffers stay.
void BROWSECHECKREGISTERLIMITS();
// The register itself, previewed or printed; false with the reason (an unknown account).
bool printCheckRegister(const std::string& account, crv::Date from, crv::Date to, std::string& why);

} // namespace crvgl
