#pragma once
// The equipment module's pick lists, in the least form other modules call: opened with
// GLOBALREQUEST 4 they leave the chosen record in its buffer and answer GLOBALRESPONSE 1.
namespace crveq {

void BROWSEEQHEADER(); // equipment, by id
void BROWSEEQCODE();   // cost categories, by id

} // namespace crveq
