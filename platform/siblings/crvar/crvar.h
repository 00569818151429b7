#pragma once
// The receivables module's customer pick list, in the least form that other modules call:
// opened with GLOBALREQUEST 4, it leaves the chosen customer in the ARCUST buffer and answers
// GLOBALRESPONSE 1 (Cancelled otherwise).
#include "platform/framework/data/file_manager.h"

namespace crvar {

void BROWSEARCUST();
crv::FileManager& arcustFiles();

} // namespace crvar
