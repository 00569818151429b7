#pragma once
// The receivables module's customer pick list, in the least form that other modules call:
// opened with GLOBALREQUEST 4, it leaves the chosen customer in the ARCUST buffer and answers
// GLOBALRESPONSE 1 (Cancelled otherwise).
#include "platform/framework/data/file_manager.h"

namespace crvar {

void BROWSEARCUST();

// E-mails the file named in PDFFILENAME as an attachment: the user names the recipient and may
// write a text; sent with the station's mail settings. GLOBALRESPONSE 1 when sent.
void SENDMESSAGE();
crv::FileManager& arcustFiles();

} // namespace crvar
