#pragma once
// The module's name for the one rule of who may see pay and what is pay, which the data module
// keeps so that the sibling modules' reports follow it too.
#include "platform/crvdata/pay_rights.h"

namespace crvm2 {
using crvdata::holdsPayrollLines;
using crvdata::isPayrollFile;
using crvdata::isPayrollLine;
using crvdata::PayRights;
using crvdata::readPayRights;
using crvdata::seesLine;
} // namespace crvm2
