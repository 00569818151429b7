#pragma once
// The file managers of the files the invoice drill-downs read, one of each for the module (the
// record buffers behind them are each thread's own).
#include "platform/framework/data/file_manager.h"

namespace crvm2::ledgers::drill {

#define DRILL_FILES(X) \
    X(ARINV) X(ARCUST) X(ARDETAIL) X(ARINVREC) X(ARRCPT) X(ARINVC) X(PREMP) X(GLTRANS) X(JCHEADER) \
    X(APINV) X(APVENDOR) X(APVENDORALIAS) X(APDETAIL) X(APINVPMT) X(APIPALIAS) X(APINVALIAS) X(GLRECTRN) X(GLREC) \
    X(POMASTER) X(PODETAIL)
#define DRILL_DECLARE(NAME) crv::FileManager& NAME##Files();
DRILL_FILES(DRILL_DECLARE)
#undef DRILL_DECLARE

} // namespace crvm2::ledgers::drill
