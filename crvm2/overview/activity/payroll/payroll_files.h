#pragma once
// The file managers of the files the payroll views list or update, one of each for the module.
#include "platform/framework/data/file_manager.h"

namespace crvm2::payroll {

#define PAYROLL_FILES(X) X(PRPRIORS) X(PRPRIORL) X(PRPRIORD) X(PRTRANS) X(PRDETAIL)
#define PAYROLL_DECLARE(NAME) crv::FileManager& NAME##Files();
PAYROLL_FILES(PAYROLL_DECLARE)
#undef PAYROLL_DECLARE

} // namespace crvm2::payroll
