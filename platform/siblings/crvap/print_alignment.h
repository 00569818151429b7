#pragma once
// The payables module's check alignment page, in its least form: one page of sample check
// fields laid out for the check stock of SYS:APCHECKFORMAT, printed from the SYSTEMS record
// buffer as it stands (the caller's unsaved settings included), so that lining up the stock
// needs no save.
namespace crvap {

void PRINTALIGNMENTAPCHECK();

} // namespace crvap
