#pragma once
// The utility module's look-ups of customers, vendors and cost codes, in their least
// form: a select list over the master file. The chosen record is left in the file's buffer
// with GLOBALRESPONSE 1; Close leaves 2.
namespace crvmisc {

void LOOKUPARCUST();
void LOOKUPAPVENDOR();
// The cost-code dictionary (JCCODE) by code, with Insert, Change and Delete through a form of
// one code; BROWSECOSTCODES is the same list as the job-cost module's pick list.
void LOOKUPJCCODE();
void BROWSECOSTCODES();

} // namespace crvmisc
