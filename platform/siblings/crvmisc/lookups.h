#pragma once
// The utility module's look-ups of customers and vendors, in their least form: a select list
// over the master file by id. The chosen record is left in the file's buffer with
// GLOBALRESPONSE 1; Close leaves 2.
namespace crvmisc {

void LOOKUPARCUST();
void LOOKUPAPVENDOR();

} // namespace crvmisc
