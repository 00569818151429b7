#pragma once
// The receivables module's customer pick list, in the least form that other modules call:
// opened with GLOBALREQUEST 4, it leaves the chosen customer in the ARCUST buffer and answers
// GLOBALRESPONSE 1 (Cancelled otherwise).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/framework/data/file_manager.h"

namespace crvar {

void BROWSEARCUST();

// E-mails the file named in PDFFILENAME as an attachment: the user names the recipient and may
// write a text; sent with the station's mail settings. GLOBALRESPONSE 1 when sent. With
// PDFFILENAME blank it writes a message without attachment to the recipient REPORTFILTER
// names ("Email to Name <address>").
void SENDMESSAGE();
// The mail of the file cabinet's tagged documents: each line of RXQUEUE is one file's path, or a
// folder followed by "|" and each file name.
void SENDEMAILMESSAGE();
std::vector<std::string> attachmentsOfLine(const std::string& line);
crv::FileManager& arcustFiles();

// The receivables invoice batches (ARBATCH) and the receipts not yet posted (ARRCPTB): lists with
// Insert/Change/Delete through their record forms.
void BROWSEARBATCH();
void UPDATEARBATCH();
crv::FileManager& arbatchFiles();
void BROWSEARRECPT();
void UPDATEARRECPT();
crv::FileManager& arrcptbFiles();

// The receivables aging of the limits record whose id is in REPORTFILTER (a customer range, a
// LIMLIST list or every customer); REPORTFILTER keeps the id.
void PRINTARAGING();
void BROWSEARAGINGLIMITS(); // the saved aging limits, printed from the list
// Statements: of the customer in DECIMALVARIABLE when not 0, else of the customers the limits
// record in REPORTFILTER selects.
void PRINTARSTATEMENTSERVER();
void BROWSEARSTATEMENTLIMITS();
// The receipt form of the receipt whose number is in DECIMALVARIABLE.
void PRINTCASHRECEIPT();

// The job reports of the universal job report: the ARLIMITS record whose id is in REPORTFILTER.
void PRINTARHISTORY();
void PRINTARJOBSTATUS();

} // namespace crvar
