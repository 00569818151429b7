#pragma once
// The payables module's vendor pick list, in the least form that other modules call: opened
// with GLOBALREQUEST 4, it leaves the chosen vendor in the APVENDOR buffer and answers
// GLOBALRESPONSE 1 (Cancelled otherwise).
#include "platform/framework/data/file_manager.h"

namespace crvap {

void BROWSEAPVENDOR();
crv::FileManager& apvendorFiles();

// The payables invoice batches (APBATCH): a list with Insert/Change/Delete through the batch form.
void BROWSEAPBATCH();
void UPDATEAPBATCH();
crv::FileManager& apbatchFiles();

// The payables aging of the limits record whose id is in REPORTFILTER (a vendor range or every
// vendor; open invoices, and unapproved ones when the limits ask); REPORTFILTER keeps the id.
void PRINTAPAGINGSTANDARD();
void BROWSEAPAGINGLIMITS(); // the saved aging limits, printed from the list

} // namespace crvap
