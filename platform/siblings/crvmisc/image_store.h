#pragma once
// The utility module's document store in its least form: an attached document is kept as a copy
// in the company's "Attachments" folder under its IMAGES record id, so it can be shown after the
// original has moved. Each call works on the IMAGES record in its buffer.
#include <string>

namespace crvmisc {

// Copies the file at IMG:Filename into the store under IMG:RecordID. False, with the reason in
// error, when the copy cannot be made.
bool STOREIMAGEFILE(std::string* error = nullptr);
// PDFFILENAME = the stored copy's path, blank when there is none.
void EXTRACTIMAGEFILE();
// Removes the stored copy; true when none is left (also when there was none).
bool REMOVEIMAGEFILE(std::string* error = nullptr);
// Where the copy of a record id is kept.
std::string storedImagePath(long recordId);

} // namespace crvmisc
