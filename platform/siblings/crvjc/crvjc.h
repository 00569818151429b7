#pragma once
// The job-cost module's job and cost-code pick lists, in the least form that other modules
// call: opened with GLOBALREQUEST 4, they leave the chosen record in its buffer and answer
// GLOBALRESPONSE 1 (Cancelled otherwise).
#include "platform/framework/data/file_manager.h"

namespace crvjc {

// Cost lines of the job in JCC:JobID (every job's when it is blank), in code order.
void LOOKUPJCCOST();
// Every job, by id; the list opens at the job in JCH:JobID.
void BROWSEJCHEADER();
// The utility module's job look-up: the same list.
void LOOKUPJCHEADER();

crv::FileManager& jccostFiles();
crv::FileManager& jcheaderFiles();

} // namespace crvjc

namespace crvjc {

// Cost codes, in file order: the chosen code in the JCCODE buffer, GLOBALRESPONSE 1.
void BROWSEJCCODE();
// The limits of the job cost detail listing: the JCLIMITS record in its buffer (GLOBALREQUEST
// 1 insert, 2 change); GLOBALRESPONSE 1 saved, 2 cancelled.
void UPDATEJCDETAILLIMITS();

} // namespace crvjc
